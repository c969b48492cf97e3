/*
 * Passes ready-made frame bytes to whichever line the scoreboard uses at that moment.
 * SendToScoreboard asks Link for the line on each call: text for the library is written at once,
 * past the queue, while a frame for a port joins queue_ and Flush hands over as many as fit.
 * Frames that did not fit wait until the next send or an outside call to Flush.
 */
#include "core/timing/ScoreboardSender.h"

#include "core/race/TextAndTime.h"
#include "core/timing/ScoreboardTypes.h"
#include "core/timing/TimerPorts.h"

#include <algorithm>

namespace {

constexpr std::size_t LibraryLineWidth = 23;

} // namespace

ByteLink* ScoreboardSender::Link(bool& library) const {
    library = false;
    const TimingSetupControls& c = ports_.C;
    if (c.SBPort != c.TimerPort) {
        ByteLink* sb = ports_.SBSerial();
        return sb && sb->IsOpen() ? sb : nullptr;
    }
    const int timerType = dev_.TimingData.Index;
    if (timerType != TimerPTBLibrary && timerType != TimerKeyPads) {
        ByteLink* timer = ports_.TimerSerial();
        return timer && timer->IsOpen() ? timer : nullptr;
    }
    // With key pads on a shared line this stays false, so the caller gets neither a port nor the
    // library and sends nothing.
    library = timerType == TimerPTBLibrary && dev_.PTBOpen && dev_.PTB;
    return nullptr;
}

void ScoreboardSender::WriteToLibrary(const std::string& text) {
    // The library takes a NUL-ended line: a NUL in a frame would end it early, so it is left out.
    std::string line;
    for (char ch : text)
        if (ch != '\0') line += ch;
    line = PadRight(line, static_cast<int>(LibraryLineWidth));
    PTBTextType bytes{};
    bytes[0] = '\n';
    std::copy(line.begin(), line.end(), bytes.begin() + 1);
    dev_.PTB->PTB_WriteToLine(dev_.PTBHandle, bytes);
}

void ScoreboardSender::MakeRoom() {
    // Gives up one frame at most. With 32 results waiting none goes, and the new frame makes 33.
    for (FrameKind kind : {FrameKind::Clock, FrameKind::Other}) {
        auto it = std::find_if(queue_.begin(), queue_.end(), [kind](const Pending& p) { return p.Kind == kind; });
        if (it == queue_.end()) continue;
        queue_.erase(it);
        ++(kind == FrameKind::Clock ? DroppedClockFrames : DroppedOtherFrames);
        return;
    }
    // Only results wait: they all stay.
}

void ScoreboardSender::SendToScoreboard(const std::string& text, FrameKind kind) {
    if (text.empty() || dev_.TimingData.SBIndex == ScoreboardNone) return;
    bool library = false;
    ByteLink* link = Link(library);
    if (library) {
        WriteToLibrary(text);
        return;
    }
    if (!link) return;
    if (link != queuedFor_) {
        // Frames for a port given up since have nowhere to go.
        queue_.clear();
        queuedFor_ = link;
    }
    if (queue_.size() >= QueueLimit) MakeRoom();
    queue_.push_back({text, kind});
    Flush();
}

void ScoreboardSender::Flush() {
    if (queue_.empty()) return;
    bool library = false;
    ByteLink* link = Link(library);
    if (link != queuedFor_ || !link) {
        queue_.clear();
        return;
    }
    // The comparison is strict: a 40-byte frame waits until 41 bytes are free. A failed write
    // leaves the frame at the front, so the order holds and the next Flush tries it again.
    while (!queue_.empty() && link->OutputFree() > static_cast<int64_t>(queue_.front().Bytes.size())) {
        if (!link->Write(queue_.front().Bytes)) break;
        queue_.pop_front();
    }
}
