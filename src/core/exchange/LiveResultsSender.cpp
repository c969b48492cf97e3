/*
 * Compares the race's records with the texts last acknowledged and sends what differs to the
 * live-results service, along with the queued messages and report lines. An empty sent mark means
 * the record is due: LTTimer2Timer and ResendAll clear marks, SendBatch collects the due records,
 * and Apply fills the marks once the reply is accepted. LTTimerTimer picks one step per tick, and
 * LTSend or SendNextLTQueueEntry starts the request. RecordReply or QueueReply then passes a
 * current reply to Succeeded or Failed, which set when and where the next tick begins. Generation
 * numbers stamped into each request let a late reply be dropped.
 */
#include "core/exchange/LiveResultsSender.h"

#include "core/exchange/LiveResultsQueue.h"
#include "core/race/Random.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Clock.h"

#include <algorithm>
#include <cstring>

namespace {

// Queue entries wait while the records are due, but never for more requests in a row than this.
constexpr int QueueTurnAfter = 10;

// "&", "#" and "%" are not in the list, so they are encoded and cannot end or split the value of a
// query field. The test for 0 is needed because strchr also finds the closing zero of its string.
bool QueryChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr("-._~!$'()*+,;=:@/?", c) != nullptr;
}

std::string TrimSpace(const std::string& S) {
    const char* space = " \t\r\n";
    const std::size_t first = S.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return S.substr(first, S.find_last_not_of(space) - first + 1);
}

std::string TrimRight(const std::string& S) {
    const std::size_t last = S.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : S.substr(0, last + 1);
}

// The waits are 2000, 4000 and 8000 ms; the fourth failure gives 16000, which is cut to
// LTMaxRetryMs. Stopping the shift at 8 keeps it in range however long the service stays silent.
int64_t RetryWaitMs(int Failures) {
    return std::min<int64_t>(int64_t{1000} << std::min(Failures, 8), LTMaxRetryMs);
}

// The queue is a ring counted from 1, so LTQueueSize is followed by 1 and not by 0.
int NextQueueIndex(int Index) {
    return Index >= LTQueueSize ? 1 : Index + 1;
}

} // namespace

std::string LTQueryText(const std::string& Data) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(Data.size());
    for (char c : Data) {
        // Without the cast, a character above 127 could be negative and would index outside the
        // hex digits. "{" is 0x7B and becomes "%7B".
        const auto code = static_cast<unsigned char>(c);
        if (QueryChar(code)) {
            out += c;
        } else {
            out += '%';
            out += hex[code >> 4];
            out += hex[code & 15];
        }
    }
    return out;
}

// With the default factor 7 and offset 13, number 5 is acknowledged by 48, so "48~1234" is
// accepted and gives race id 1234. RaceID is written only when the acknowledgement fits; a reply
// without the separator or with nothing before it is refused.
bool LTAcknowledged(const std::string& Reply, char Separator, int32_t Number, int32_t* RaceID) {
    const std::size_t at = Reply.find(Separator);
    if (at == std::string::npos) return false;
    const std::string ack = TrimSpace(Reply.substr(0, at));
    if (ack.empty() || StrToIntSafe(ack) != LTAcknowledgement(Number)) return false;
    if (RaceID) *RaceID = StrToIntSafe(TrimSpace(Reply.substr(at + 1, 99)));
    return true;
}

LiveResultsLink::LiveResultsLink(RaceType& race, LiveResultsWindow& window) : race_(race), window_(window) {}

LiveResultsLink::~LiveResultsLink() {
    *alive_ = false;
}

std::string LiveResultsLink::Url(const std::string& path) const {
    std::string base = LiveResultsSite.BaseAddress;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + path;
}

void LiveResultsLink::Log(const std::string& line) {
    if (window_.LogVisible()) window_.AddLogLine(line);
}

// A single failure is not reported. From the second in a row the text names the current wait, 4
// seconds at first and 10 from the fourth on.
std::string LiveResultsLink::ServiceStateText() const {
    if (failures_ < 2) return "";
    return LiveResultsSite.ServiceName + " does not answer: asked again every " +
           std::to_string(RetryWaitMs(failures_) / 1000) +
           " seconds. Nothing is lost: everything waiting is sent once it answers.";
}

void LiveResultsLink::ShowLTCallsLeft() {
    const int pending = LTQueuePending(race_.Header);
    // shownCallsLeft_ starts at -1, so a first count of 0 is still shown.
    if (pending == shownCallsLeft_) return;
    shownCallsLeft_ = pending;
    window_.ShowCallsLeft(pending);
}

// The flag of the request in flight stays set until its reply or failure comes, so switching the
// timers on again cannot start a second request beside it.
void LiveResultsLink::TimersStopped() {
    ++generation_;
}

void LiveResultsLink::ForgetRequestInFlight() {
    ++generation_;
    resumeAt_ = Step::Header;
}

// Clears marks only; the records go out over the following ticks as SendBatch finds them empty.
// The race id, the deletions and the queue stay as they are.
void LiveResultsLink::ResendAll(RaceType& race) {
    race.Header.LTsent.clear();
    for (int i = 1; i <= race.NumComps; ++i) {
        race.Comps[i].LTSent.clear();
        race.Comps[i].LTRSent.clear();
    }
}

// ---- The change check ----

void LiveResultsLink::LTTimer2Timer() {
    if (window_.RaceNotToBeSent() || race_.NumComps <= 0) return;
    // Competitors are counted from 1. The check also starts over when the list has become shorter
    // than the position reached. At 20 ms a tick, 100 competitors take about 2 seconds to go
    // round.
    if (LTNextCompToCheck > race_.NumComps || LTNextCompToCheck < 1) LTNextCompToCheck = 1;
    CompType& comp = race_.Comps[LTNextCompToCheck];
    // An empty mark is already due, so a record is built for comparison only where one was sent.
    if (!comp.LTSent.empty() && comp.LTSent != LTCompRecord(comp)) comp.LTSent.clear();
    if (!comp.LTRSent.empty()) {
        const LTHeaderSource source = window_.HeaderSource();
        if (comp.LTRSent != LTResultRecord(race_, comp, source.Course1Name, source.Course2Name)) comp.LTRSent.clear();
    }
    ++LTNextCompToCheck;
}

// ---- The sender ----

void LiveResultsLink::LTTimerTimer() {
    // Registration and service state are shown before the gates below, so they stay current while
    // sending is off or a request is out.
    window_.ShowRegistration(race_.Header.LTID);
    const std::string state = ServiceStateText();
    if (state != shownState_) {
        shownState_ = state;
        window_.ShowServiceState(state);
    }
    if (!window_.LTSendChecked() || InFlight()) return;
    // A race without competitors still has something to send while deletions wait.
    if (race_.NumComps <= 0 && race_.Header.LTDeleted.empty()) return;
    // A race not to be sent is neither sent nor compared; nothing at all leaves for it.
    if (window_.RaceNotToBeSent()) return;
    if (SystemClock().MonotonicMs() < nextRequestAt_) return;

    // Queue entries count as waiting only once the race has its id, since they cannot be sent
    // before that.
    const bool queueWaits = race_.Header.LTID != 0 && LTQueuePending(race_.Header) > 0;
    // After ten record requests made while entries waited, one entry goes ahead of the records. If
    // it cannot be started, the usual order follows.
    if (queueWaits && requestsWhileQueued_ >= QueueTurnAfter && SendNextLTQueueEntry()) return;
    const Step order[] = {Step::Header, Step::Deletions, Step::Comps, Step::Results, Step::OnCourse, Step::Queue};
    for (Step step : order) {
        // The comparison relies on the enum listing the steps in the same order as the array
        // above.
        if (step < resumeAt_) continue;
        if (TrySend(step)) {
            if (queueWaits && step != Step::Queue) ++requestsWhileQueued_;
            return;
        }
    }
    // Nothing was due from resumeAt_ onwards. The next tick starts at the header again, so steps
    // passed over after a failure get their turn.
    resumeAt_ = Step::Header;
}

bool LiveResultsLink::TrySend(Step step) {
    switch (step) {
    case Step::Header:
        return SendHeader();
    case Step::Deletions:
        return SendDeletions();
    case Step::Comps:
    case Step::Results:
        return SendBatch(step);
    case Step::OnCourse:
        return SendOnCourse();
    case Step::Queue:
        return SendNextLTQueueEntry();
    }
    return false;
}

bool LiveResultsLink::SendHeader() {
    const std::string header = LTHeaderRecord(race_, window_.HeaderSource());
    // Without a race id the header goes out even if its text is unchanged, because the reply is
    // what brings the id.
    if (race_.Header.LTID != 0 && header == race_.Header.LTsent) return false;
    Request request;
    request.What = Step::Header;
    request.Text = header;
    return LTSend(header, std::move(request));
}

bool LiveResultsLink::SendDeletions() {
    if (race_.Header.LTDeleted.empty()) return false;
    Request request;
    request.What = Step::Deletions;
    // The list is kept as it was sent, so that Apply can remove just this part from a list that
    // has grown since.
    request.Text = race_.Header.LTDeleted;
    return LTSend(LTDeletionRecord(race_.Header), std::move(request));
}

// Due records are taken in list order until one no longer fits; the rest keep their empty marks
// and go in later requests. Marks are not set here, so a failed batch is simply collected again.
bool LiveResultsLink::SendBatch(Step step) {
    const bool comps = step == Step::Comps;
    const LTHeaderSource source = comps ? LTHeaderSource{} : window_.HeaderSource();
    Request request;
    request.What = step;
    std::string text;
    for (int i = 1; i <= race_.NumComps; ++i) {
        CompType& comp = race_.Comps[i];
        if (!(comps ? comp.LTSent : comp.LTRSent).empty()) continue;
        // The record is built before comp.LTID is read below, because building it may be what
        // gives the competitor his id.
        std::string record =
            comps ? LTCompRecord(comp) : LTResultRecord(race_, comp, source.Course1Name, source.Course2Name);
        if (record.size() > LiveResultsSite.MaxRecordChars) {
            // Said once; the record is tried again only once it changes.
            if (refused_.insert(comp.LTID + record).second)
                window_.AddLogLine("Not sent (" + std::to_string(record.size()) +
                                   " characters, more than the service takes): " + record.substr(0, 40));
            continue;
        }
        // The first record skips this test, otherwise one above the limit could never go. The new
        // separator is not counted: 130 characters plus a record of 100 make 230 and pass, and the
        // text becomes 231. That is why the test after adding allows LTBatchChars + 1.
        if (!request.Batch.empty() &&
            (static_cast<int>(request.Batch.size()) >= LTBatchRecords || text.size() + record.size() > LTBatchChars))
            break;
        text += "~" + record;
        request.Batch.push_back({comp.LTID, std::move(record)});
        // A record longer than the batch limit goes alone.
        if (text.size() > LTBatchChars + 1) break;
    }
    if (request.Batch.empty()) return false;
    return LTSend(text, std::move(request));
}

bool LiveResultsLink::SendOnCourse() {
    const LTHeaderSource source = window_.HeaderSource();
    std::string content, text;
    LTOnCourseRecord(race_, window_.OnCourseLists(), source.Course1Name, source.Course2Name, content, text);
    // Only the ids are compared. With the running times included, the text would differ on nearly
    // every tick and cause a request each time.
    if (content == race_.Header.LTOnCourseSent) return false;
    Request request;
    request.What = Step::OnCourse;
    request.Text = content;
    return LTSend(text, std::move(request));
}

bool LiveResultsLink::LTSend(const std::string& Data, Request request) {
    if (!window_.LTSendChecked() || InFlight()) return false;
    if (race_.NumComps <= 0 && race_.Header.LTDeleted.empty()) return false;
    if (window_.RaceNotToBeSent()) return false;
    // The number goes out as r and is kept in Ack; RecordReply accepts only a reply whose number
    // is derived from it.
    const int32_t r = 1 + RandomInt(99);
    request.Ack = r;
    request.Generation = generation_;
    request.RaceGeneration = RaceGeneration;
    const std::string url =
        Url("/VLM.php?r=" + std::to_string(r) + "&id=" + std::to_string(race_.Header.LTID) + "&s=" + LTQueryText(Data));
    Log("1 " + url);
    // Set before Get, so that a callback that ran at once would not have its clearing of the flag
    // overwritten.
    LTSending = true;
    ++requests_;
    // The weak pointer expires with the link, so a reply that comes later returns before it
    // touches any member.
    std::weak_ptr<bool> alive = alive_;
    Http().Get(url, LiveResultsSite.TimeoutMs, [this, alive, request = std::move(request)](const HttpReply& reply) {
        if (alive.expired()) return;
        RecordReply(request, reply);
    });
    return true;
}

bool LiveResultsLink::Stale(const Request& request) const {
    return request.Generation != generation_ || request.RaceGeneration != RaceGeneration;
}

void LiveResultsLink::RecordReply(const Request& request, const HttpReply& reply) {
    // Cleared before the stale test; otherwise a dropped reply would leave the flag set and block
    // all further requests. A stale reply counts neither as success nor as failure.
    LTSending = false;
    if (Stale(request)) return;
    int32_t raceID = 0;
    bool acked = reply.Ok && LTAcknowledged(reply.Body, '~', request.Ack, &raceID);
    // A reply without a readable race id cannot register the race; taken as one, the race would register
    // again on every tick.
    if (acked && race_.Header.LTID == 0 && raceID <= 0) acked = false;
    if (!acked) {
        Failed(request.What);
        return;
    }
    // Whichever record request is acknowledged first registers the race, not just the header. An
    // id already held is not replaced.
    if (race_.Header.LTID == 0) race_.Header.LTID = raceID;
    Succeeded();
    Apply(request);
}

void LiveResultsLink::Apply(const Request& request) {
    HeaderType& header = race_.Header;
    switch (request.What) {
    case Step::Header:
        // The text that was sent is stored, not the present one, so a change made while the
        // request was out still shows as a difference.
        header.LTsent = request.Text;
        break;
    // With "|12" sent, a list that is now "|12|15" keeps "|15". A list that is now "|123" is not
    // cut, because no "|" follows the matching part.
    case Step::Deletions:
        // Deletions made while the request was out stay for the next one; a list that was replaced meanwhile
        // (all competitors deleted) stays whole.
        if (header.LTDeleted.compare(0, request.Text.size(), request.Text) == 0 &&
            (header.LTDeleted.size() == request.Text.size() || header.LTDeleted[request.Text.size()] == '|'))
            header.LTDeleted.erase(0, request.Text.size());
        break;
    case Step::Comps:
    case Step::Results:
        // Found by id: the competitors may have been sorted or deleted while the request was out.
        for (const Batched& sent : request.Batch) {
            for (int i = 1; i <= race_.NumComps; ++i) {
                CompType& comp = race_.Comps[i];
                // A competitor deleted meanwhile matches nothing, and his record is passed over.
                if (comp.LTID != sent.LTID) continue;
                (request.What == Step::Comps ? comp.LTSent : comp.LTRSent) = sent.Record;
                break;
            }
        }
        break;
    case Step::OnCourse:
        header.LTOnCourseSent = request.Text;
        break;
    case Step::Queue:
        break;
    }
}

void LiveResultsLink::Succeeded() {
    failures_ = 0;
    nextRequestAt_ = 0;
    resumeAt_ = Step::Header;
}

// The count is raised first, so the first failure already waits 2 seconds. Succeeded sets the time
// back to 0, which lets the next tick send at once.
void LiveResultsLink::Failed(Step step) {
    ++failures_;
    nextRequestAt_ = SystemClock().MonotonicMs() + RetryWaitMs(failures_);
    // As when one tick tried the steps in turn: the next request goes to what follows the failed one.
    switch (step) {
    case Step::Header:
        resumeAt_ = Step::Deletions;
        break;
    case Step::Deletions:
        resumeAt_ = Step::Comps;
        break;
    case Step::OnCourse:
        resumeAt_ = Step::Queue;
        break;
    default:
        resumeAt_ = Step::Header;
    }
}

// ---- The queue ----

bool LiveResultsLink::SendNextLTQueueEntry() {
    ShowLTCallsLeft();
    HeaderType& header = race_.Header;
    if (LTQueuePending(header) == 0 || InFlight()) return false;
    // An entry sent for a race the service does not know yet would be lost.
    if (header.LTID == 0 || window_.RaceNotToBeSent()) return false;
    LTQueueType& entry = header.LTQueue[header.LTQueueHead];
    if (entry.LTX == 0) entry.LTX = 1 + RandomInt(5000);
    std::string url = "/rtcomp.php?R=" + std::to_string(header.LTID) + "&X=" + std::to_string(entry.LTX) +
                      "&T=" + LTEscape(std::string(1, entry.LTTask));
    // Texts are escaped for the service first and for the URL second: ";" becomes "{59}" and then
    // "%7B59%7D". A report line is trimmed only on the right, since its leading blanks hold the
    // columns in place.
    if (entry.LTTask == 'M')
        url += "&min=" + std::to_string(entry.LTWho) + "&mess=" + LTQueryText(LTText(entry.LTToSend));
    else if (entry.LTWho == 2)
        url += "&w=2&h=" + LTQueryText(LTText(entry.LTReport.LTName)) +
               "&l=" + LTQueryText(LTEscape(TrimRight(entry.LTReport.LTLine)));
    else
        url += "&w=" + std::to_string(entry.LTWho) + "&h=" + LTQueryText(LTText(entry.LTReport.LTName));
    url = Url(url);
    Log("2 " + url);
    Request request;
    request.What = Step::Queue;
    request.Ack = entry.LTX;
    request.Generation = generation_;
    request.RaceGeneration = RaceGeneration;
    request.QueueIndex = header.LTQueueHead;
    LTQueueSending = true;
    ++requests_;
    requestsWhileQueued_ = 0;
    std::weak_ptr<bool> alive = alive_;
    Http().Get(url, LiveResultsSite.TimeoutMs, [this, alive, request = std::move(request)](const HttpReply& reply) {
        if (alive.expired()) return;
        QueueReply(request, reply);
    });
    return true;
}

// Queue replies use "*" as separator and carry no race id that is read here. With the default
// factor and offset, token 100 is confirmed by "713*".
void LiveResultsLink::QueueReply(const Request& request, const HttpReply& reply) {
    LTQueueSending = false;
    if (Stale(request)) return;
    HeaderType& header = race_.Header;
    // The entry keeps its token: a lost acknowledgement sends the same entry again, which the service knows.
    if (!reply.Ok || !LTAcknowledged(reply.Body, '*', request.Ack) || header.LTQueueHead != request.QueueIndex) {
        Failed(Step::Queue);
        return;
    }
    Succeeded();
    // The head moves only after the acknowledgement, so entries arrive in their order and a failed
    // one is tried again.
    header.LTQueueHead = NextQueueIndex(header.LTQueueHead);
    ShowLTCallsLeft();
}
