/*
 * Moves bytes between the station links and the code that answers their messages. Received pieces
 * collect in a buffer per link until Feed returns whole messages, which Process passes to
 * ProcessRemoteMessage; answers come back through SendToRemote into the link's outbox, and Pump
 * writes what the link has room for. A network connection is known by its id and looked up again
 * at each step, because it can close in between; a serial station is known by its number. Messages
 * for the operator queue until ShowPendingMessages runs.
 */
#include "core/exchange/RemoteStationHub.h"

#include "core/race/TextAndTime.h"
#include "core/timing/SingleCourseActions.h"

#include <algorithm>
#include <exception>

namespace {

constexpr std::string_view ClosingTag = "</FromRemote>";

// Blanks and control characters around the tag are ignored, so the line feed that a CR LF pair
// leaves at the start of the next line does no harm. The tag must match exactly, case included.
bool IsClosingLine(std::string_view line) {
    std::size_t b = 0, e = line.size();
    while (b < e && static_cast<unsigned char>(line[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(line[e - 1]) <= ' ')
        --e;
    return line.substr(b, e - b) == ClosingTag;
}

} // namespace

// ---- RemoteReceiveBuffer ----

std::vector<std::string> RemoteReceiveBuffer::Feed(std::string_view bytes) {
    std::vector<std::string> messages;
    // Bytes of earlier calls were already examined, so the scan begins at the new ones; lineStart_
    // remembers where the unfinished line began.
    std::size_t scan = text_.size();
    text_.append(bytes);
    std::size_t start = 0; // of the message being collected
    for (std::size_t i = scan; i < text_.size(); ++i) {
        const char c = text_[i];
        if (c == '\n' && lineFeedEnds_) {
            // A line feed straight after a closing CR finds i == start, so a CR LF ending does not
            // yield an empty second message.
            if (i > start) messages.push_back(text_.substr(start, i - start));
            start = lineStart_ = i + 1;
        } else if (c == '\r') {
            if (IsClosingLine(std::string_view(text_).substr(lineStart_, i - lineStart_))) {
                messages.push_back(text_.substr(start, i + 1 - start));
                start = i + 1;
            }
            lineStart_ = i + 1;
        }
    }
    text_.erase(0, start);
    // Wherever start moves, lineStart_ moves to the same index, and later only further on, so this
    // cannot wrap below zero.
    lineStart_ -= start;
    // Measured after the whole messages were taken out: a large piece full of complete messages is
    // kept, and just an unfinished rest above 65536 bytes is dropped.
    if (text_.size() > Capacity) Clear();
    return messages;
}

void RemoteReceiveBuffer::Clear() {
    text_.clear();
    lineStart_ = 0;
}

// ---- RemoteOutbox ----

bool RemoteOutbox::Add(std::string text) {
    if (text.empty()) return true;
    // waiting_ counts unwritten bytes, so the part of the front text already sent does not use up
    // Limit. A text that does not fit is refused whole.
    if (waiting_ + text.size() > Limit) return false;
    waiting_ += text.size();
    queue_.push_back(std::move(text));
    return true;
}

// What finds no room waits for the next call. With 100 bytes free and a front text of 250, the
// first pass writes 100 and sets offset_ to 100; the next pass asks for the free space again.
void RemoteOutbox::Pump(ByteLink& link) {
    while (!queue_.empty()) {
        if (!link.IsOpen()) {
            Clear();
            return;
        }
        const int64_t free = link.OutputFree();
        if (free <= 0) return;
        const std::string& front = queue_.front();
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(free), front.size() - offset_);
        // After a failed write the whole queue goes, so the tail of a half-sent text cannot turn
        // up later on its own.
        if (!link.Write(std::string_view(front).substr(offset_, n))) {
            Clear();
            return;
        }
        offset_ += n;
        waiting_ -= n;
        if (offset_ == front.size()) {
            queue_.pop_front();
            offset_ = 0;
        }
    }
}

void RemoteOutbox::Clear() {
    queue_.clear();
    offset_ = 0;
    waiting_ = 0;
}

// ---- RemoteStationHub ----

RemoteStationHub::RemoteStationHub(RemoteStationHost& host) : host_(host) {}

// The callbacks capture this, so they are taken off the links before the hub's members are
// destroyed.
RemoteStationHub::~RemoteStationHub() {
    for (int station = FirstSerialStation; station <= LastSerialStation; ++station)
        AttachSerial(station, nullptr);
    for (auto& [id, c] : connections_) {
        c.Link->OnReceive(nullptr);
        c.Link->OnWritten(nullptr);
    }
}

RemoteStationHub::SerialStation& RemoteStationHub::Serial(int Station) {
    return serial_[Station == LastSerialStation ? 1 : 0];
}

void RemoteStationHub::AttachSerial(int Station, ByteLink* Link) {
    SerialStation& s = Serial(Station);
    if (s.Link) {
        s.Link->OnReceive(nullptr);
        s.Link->OnWritten(nullptr);
    }
    s.Link = Link;
    // Half a message or answer of the previous link must not join the bytes of the new one.
    SerialPortChanged(Station);
    if (!Link) return;
    Link->OnReceive([this, Station](std::string_view bytes) { SerialReceived(Station, bytes); });
    Link->OnWritten([this, Station] { Pump(Station, 0); });
}

void RemoteStationHub::SerialPortChanged(int Station) {
    SerialStation& s = Serial(Station);
    s.Buffer.Clear();
    s.Outbox.Clear();
    RemoteSystems[Station].RxBuffer.clear();
}

bool RemoteStationHub::SerialOpen(int Station) const {
    const SerialStation& s = serial_[Station == LastSerialStation ? 1 : 0];
    return s.Link && s.Link->IsOpen();
}

void RemoteStationHub::Process(int Station, const std::string& Message, int Connection) {
    // A message that breaks a check of the race is not handled; the race and the links carry on.
    try {
        ProcessRemoteMessage(host_, *this, Station, Message, Connection);
    } catch (const std::exception&) {
        ++failed_;
    }
}

void RemoteStationHub::SerialReceived(int Station, std::string_view Bytes) {
    // Feed returns a vector of its own, so a handler that clears the buffer does not disturb this
    // loop. Connection 0 means no network connection.
    for (const std::string& message : Serial(Station).Buffer.Feed(Bytes))
        Process(Station, message, 0);
}

int RemoteStationHub::ConnectionOpened(const std::string& Address, ByteLink& Link) {
    if (!AddressAllowed(access_, Address)) {
        // The log keeps the newest MaxRefusedLog addresses; the oldest makes room.
        if (refused_.size() >= MaxRefusedLog) refused_.erase(refused_.begin());
        refused_.push_back(Address);
        return 0;
    }
    // Ids start at 1 and count up, so 0 is free to mean refused, and a callback with an old id
    // finds nothing instead of another station's connection.
    const int id = nextId_++;
    NetworkLink& c = connections_[id];
    c.Address = Address;
    c.Link = &Link;
    Link.OnReceive([this, id](std::string_view bytes) { ConnectionReceived(id, bytes); });
    Link.OnWritten([this, id] { Pump(NetworkStation, id); });
    return id;
}

// The address keeps its row, because station selectors count rows, and loses just its connection.
// Its unread messages go too, as a reply could no longer reach it.
void RemoteStationHub::ConnectionClosed(int Id) {
    auto it = connections_.find(Id);
    if (it == connections_.end()) return;
    it->second.Link->OnReceive(nullptr);
    it->second.Link->OnWritten(nullptr);
    connections_.erase(it);
    for (LANConnection& entry : listed_)
        if (entry.IPSocket == Id) entry.IPSocket = 0;
    pending_.erase(
        std::remove_if(pending_.begin(), pending_.end(), [Id](const PendingMessage& m) { return m.Connection == Id; }),
        pending_.end());
}

std::vector<int> RemoteStationHub::ConnectionsNotAllowed() const {
    std::vector<int> ids;
    for (const auto& [id, c] : connections_)
        if (!AddressAllowed(access_, c.Address)) ids.push_back(id);
    return ids;
}

void RemoteStationHub::ConnectionReceived(int Id, std::string_view Bytes) {
    auto it = connections_.find(Id);
    if (it == connections_.end()) return;
    const std::vector<std::string> messages = it->second.Buffer.Feed(Bytes);
    // An address is listed once it has sent a whole message, not for connecting or sending
    // fragments.
    if (messages.empty()) return;
    ListAddress(it->second.Address, Id);
    for (const std::string& message : messages) {
        // Handling the previous message may have closed this connection; the rest of its messages
        // are then dropped.
        if (connections_.find(Id) == connections_.end()) return;
        Process(NetworkStation, message, Id);
    }
}

void RemoteStationHub::ListAddress(const std::string& Address, int Id) {
    for (LANConnection& entry : listed_) {
        if (entry.IP == Address) {
            // With several connections from one address, the row follows the one that last
            // completed a message.
            entry.IPSocket = Id;
            return;
        }
    }
    // Further addresses are not listed; their messages are still answered.
    if (LANCount() < MaxListed) listed_.push_back({Address, Id});
}

void RemoteStationHub::SendToRemote(int Station, const std::string& Text, int Connection) {
    if (Station == NetworkStation) {
        auto it = connections_.find(Connection);
        if (it == connections_.end()) return;
        it->second.Outbox.Add(Text);
    } else {
        SerialStation& s = Serial(Station);
        if (!s.Link || !s.Link->IsOpen()) return;
        s.Outbox.Add(Text);
    }
    Pump(Station, Connection);
}

void RemoteStationHub::Pump(int Station, int Connection) {
    if (Station == NetworkStation) {
        auto it = connections_.find(Connection);
        if (it != connections_.end()) it->second.Outbox.Pump(*it->second.Link);
        return;
    }
    SerialStation& s = Serial(Station);
    if (s.Link) s.Outbox.Pump(*s.Link);
}

void RemoteStationHub::StatusTick() {
    for (int station = FirstSerialStation; station <= LastSerialStation; ++station) {
        SerialStation& s = Serial(station);
        if (!s.Link || !s.Link->IsOpen()) continue;
        // Older output goes first. The status follows when both the outbox and the link's own
        // output are empty, so a slow line skips a status instead of collecting them.
        Pump(station, 0);
        if (s.Outbox.Empty() && s.Link->OutputWaiting() == 0) SendToRemote(station, RaceStatusMessage(host_), 0);
    }
}

void RemoteStationHub::StationMessage(int Station, const std::string& Text, int Connection) {
    // A station that keeps sending messages while the operator reads one does not pile up windows.
    if (pending_.size() >= MaxPendingMessages) return;
    pending_.push_back({Station, Connection, Text});
    host_.ShowMessagesLater();
}

void RemoteStationHub::ShowPendingMessages() {
    // A call made while a window is open returns at once; the outer loop checks the queue again
    // and shows what arrived meanwhile.
    if (showing_) return;
    showing_ = true;
    try {
        while (!pending_.empty()) {
            // Copied and removed before the window opens, because the queue can change while the
            // operator reads.
            const PendingMessage m = pending_.front();
            pending_.pop_front();
            std::string reply;
            if (!host_.ShowStationMessage(RemoteSystems[m.Station].Name, m.Text, reply)) continue;
            reply = TrimBlanks(reply);
            if (!reply.empty()) SendToRemote(m.Station, RemoteMessageFrame(reply), m.Connection);
        }
    } catch (...) {
        // Without this reset, one exception would block the showing of all later messages.
        showing_ = false;
        throw;
    }
    showing_ = false;
}

bool RemoteStationHub::Reachable(int n) const {
    if (n == FirstSerialStation || n == LastSerialStation) return SerialOpen(n);
    // Selector 3 is row 0 of listed_: with two addresses listed, 3 and 4 are valid and 5 is not.
    if (n < NetworkStation || n - 2 > LANCount()) return false;
    const int id = listed_[static_cast<std::size_t>(n - 3)].IPSocket;
    return id != 0 && connections_.count(id) != 0;
}

bool RemoteStationHub::SendTypedMessage(int n, const std::string& Text) {
    if (!Reachable(n)) return false;
    if (n < NetworkStation)
        SendToRemote(n, RemoteMessageFrame(Text), 0);
    else
        SendToRemote(NetworkStation, RemoteMessageFrame(Text), listed_[static_cast<std::size_t>(n - 3)].IPSocket);
    return true;
}

bool RemoteStationHub::AnyReachable() const {
    return SerialOpen(FirstSerialStation) || SerialOpen(LastSerialStation) || !connections_.empty();
}

int RemoteStationHub::SendTypedMessageToAll(const std::string& Text) {
    int sent = 0;
    const std::string frame = RemoteMessageFrame(Text);
    for (int station = FirstSerialStation; station <= LastSerialStation; ++station) {
        if (!SerialOpen(station)) continue;
        SendToRemote(station, frame, 0);
        ++sent;
    }
    // The ids are collected first, so a connection that closes during a send cannot invalidate the
    // iteration.
    std::vector<int> ids;
    for (const auto& [id, c] : connections_)
        ids.push_back(id);
    for (int id : ids) {
        SendToRemote(NetworkStation, frame, id);
        ++sent;
    }
    return sent;
}
