/*
 * Holds HTTP requests in a queue and keeps what the sender shows, so a test decides when each
 * answer comes. Get only stores the callback; Reply and Fail both go through Finish, which runs it
 * synchronously. The tab answers the sender's questions from public fields that the test sets
 * beforehand.
 */
#pragma once
// Doubles for the live-results sender: an HTTP client whose requests wait until the test answers them, and a
// live-results tab that records what the sender shows on it.

#include "core/exchange/LiveResultsSender.h"
#include "core/seams/HttpClient.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

class PendingHttp : public HttpClient {
public:
    struct Pending {
        std::string Url;
        Done OnDone;
    };
    void Get(const std::string& Url, int, Done OnDone) override {
        Urls.push_back(Url);
        Open.push_back({Url, std::move(OnDone)});
    }
    // Answers the oldest open request.
    void Reply(const std::string& Body) {
        HttpReply reply;
        reply.Ok = true;
        reply.Status = 200;
        reply.Body = Body;
        Finish(reply);
    }
    void Fail() { Finish(HttpReply{false, 0, "", "refused"}); }
    // Newest open request, while Reply and Fail answer the oldest: with A and B waiting, this
    // gives B and Reply answers A. At least one request must be open.
    const std::string& LastUrl() const { return Open.back().Url; }

    std::vector<std::string> Urls; // every request, in order
    std::deque<Pending> Open;

private:
    void Finish(const HttpReply& reply) {
        // Taken out of the queue before the callback runs, so a callback that calls Get again
        // appends to a consistent queue.
        Pending p = std::move(Open.front());
        Open.pop_front();
        p.OnDone(reply);
    }
};

class RecordingLiveResultsTab : public LiveResultsWindow {
public:
    bool LTSendChecked() override { return Checked; }
    bool RaceNotToBeSent() override { return NotToBeSent; }
    LTHeaderSource HeaderSource() override { return Source; }
    LTOnCourseLists OnCourseLists() override { return Lists; }
    void ShowRegistration(int32_t LTID) override { Registered = LTID; }
    void ShowCallsLeft(int Pending) override { CallsLeft.push_back(Pending); }
    void ShowServiceState(const std::string& Text) override { State = Text; }
    bool LogVisible() override { return LogShown; }
    void AddLogLine(const std::string& Line) override { Log.push_back(Line); }

    bool Checked = true;
    bool NotToBeSent = false;
    LTHeaderSource Source;
    LTOnCourseLists Lists;
    // Stays -1 until the sender shows a registration.
    int32_t Registered = -1;
    std::vector<int> CallsLeft;
    std::string State;
    bool LogShown = false;
    std::vector<std::string> Log;
};
