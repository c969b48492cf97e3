#pragma once
// Keeps the live-results service in step with the race: a fast change check looks at one competitor per tick
// and clears the sent mark of a competitor or result that changed, and a slow sender makes at most one request
// per tick, by a fixed order of priority: header, deletions, competitors, results, who is on course, then the
// queue of messages and report lines. The window's timers drive both; every request is asynchronous and only
// one is ever in flight. A reply that comes after the timers were switched off, or after the race in memory
// was replaced, changes nothing. While the service does not answer, the sender waits longer and longer
// between requests, up to LTMaxRetryMs, and says so.

#include "core/exchange/LiveResultsRecords.h"
#include "core/race/Race.h"
#include "core/seams/HttpClient.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// What the sender asks of the window that runs it (the main window's live-results tab).
class LiveResultsWindow {
public:
    virtual ~LiveResultsWindow() = default;
    // LTSendCheckBox: live results are on for the race.
    virtual bool LTSendChecked() = 0;
    // StatusRadioGroup item 1: the race is not to be sent anywhere.
    virtual bool RaceNotToBeSent() = 0;
    virtual LTHeaderSource HeaderSource() = 0;
    virtual LTOnCourseLists OnCourseLists() = 0;
    // The links and buttons that depend on the race being registered (LTID not 0).
    virtual void ShowRegistration(int32_t LTID) = 0;
    // LTReportProgressLabel's count of queue entries still to send.
    virtual void ShowCallsLeft(int Pending) = 0;
    // Why nothing gets through, or '' while the service answers.
    virtual void ShowServiceState(const std::string& Text) = 0;
    // The request log (LTMemo): requests are logged only while it is visible.
    virtual bool LogVisible() = 0;
    virtual void AddLogLine(const std::string& Line) = 0;
};

// Batch limits: records per request, and characters of records with their separators.
constexpr int LTBatchRecords = 50;
constexpr std::size_t LTBatchChars = 230;
constexpr int LTMemoLines = 20;
// The wait before the next request after the n-th failure in a row: 2 s, 4 s, 8 s, then this.
constexpr int64_t LTMaxRetryMs = 10000;

class LiveResultsLink {
public:
    LiveResultsLink(RaceType& race, LiveResultsWindow& window);
    ~LiveResultsLink();
    LiveResultsLink(const LiveResultsLink&) = delete;
    LiveResultsLink& operator=(const LiveResultsLink&) = delete;

    // LTTimer, every second: at most one request.
    void LTTimerTimer();
    // LTTimer2, every 20 ms: one competitor of the change check.
    void LTTimer2Timer();
    // Sends the entry at the head of the queue; false when nothing was started.
    bool SendNextLTQueueEntry();
    void ShowLTCallsLeft();

    // LTTimer was switched off: the reply of the request in flight is not applied when it comes.
    void TimersStopped();
    // The race was removed from the service: the request in flight cannot register it again.
    void ForgetRequestInFlight();
    // The header, every competitor and every result go again.
    static void ResendAll(RaceType& race);

    bool LTSending = false;      // a record request is in flight
    bool LTQueueSending = false; // a queue request is in flight
    int32_t LTNextCompToCheck = 1;

    bool InFlight() const { return LTSending || LTQueueSending; }
    int ConsecutiveFailures() const { return failures_; }
    int64_t RequestsStarted() const { return requests_; }
    // '' while the service answers.
    std::string ServiceStateText() const;

private:
    enum class Step { Header, Deletions, Comps, Results, OnCourse, Queue };
    struct Batched {
        std::string LTID;
        std::string Record;
    };
    struct Request {
        Step What = Step::Header;
        uint64_t Generation = 0;
        uint64_t RaceGeneration = 0;
        int32_t Ack = 0;
        int32_t QueueIndex = 0;
        std::string Text; // the header record, the deletions sent or the on-course content
        std::vector<Batched> Batch;
    };

    bool TrySend(Step step);
    bool SendHeader();
    bool SendDeletions();
    bool SendBatch(Step step);
    bool SendOnCourse();
    // LTSend: one record request; false when its gates keep it back.
    bool LTSend(const std::string& Data, Request request);
    void RecordReply(const Request& request, const HttpReply& reply);
    void QueueReply(const Request& request, const HttpReply& reply);
    void Apply(const Request& request);
    bool Stale(const Request& request) const;
    void Succeeded();
    void Failed(Step step);
    void Log(const std::string& line);
    std::string Url(const std::string& path) const;

    RaceType& race_;
    LiveResultsWindow& window_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    uint64_t generation_ = 0;
    Step resumeAt_ = Step::Header; // a step that failed lets the next tick begin after it
    int failures_ = 0;
    int64_t nextRequestAt_ = 0;
    int64_t requests_ = 0;
    int requestsWhileQueued_ = 0; // requests made while queue entries waited
    int shownCallsLeft_ = -1;
    std::string shownState_;
    std::set<std::string> refused_; // records too long to send, until they change
};

// Percent-encodes what may not stand in a URL's query as it is (the braces of the escapes, "|", "%", ...);
// the service's decoding gives back the text as built.
std::string LTQueryText(const std::string& Data);
// The number before the first Separator when it is the acknowledgement of Number; RaceID the number after it.
bool LTAcknowledged(const std::string& Reply, char Separator, int32_t Number, int32_t* RaceID = nullptr);
