#pragma once
// A host for the remote-station protocol that works on a given race and records what the protocol asked
// of the program, and a link whose output buffer drains only when the test says so.

#include "core/competitors/CompCommands.h"
#include "core/exchange/RemoteProtocol.h"
#include "core/seams/ByteLink.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class FakeRemoteHost : public RemoteStationHost {
public:
    explicit FakeRemoteHost(RaceType& race) : race_(race) {}

    RaceType& StationRace() override { return race_; }
    int32_t RaceDate() override { return Date; }
    std::string RaceDescription() override { return Description; }
    std::string DefaultPriceText() override { return Price; }
    std::string ExtraColumnText(int) override { return Extra; }
    std::vector<std::string> TeamList(int List) override { return Teams[List - 1]; }
    void DeleteCompetitor(int CompIndex) override { DeleteComp(race_, CompIndex); }
    void CompetitorsChanged() override { ++Changes; }
    bool ShowStationMessage(const std::string& StationName, const std::string& Text, std::string& Reply) override {
        Shown.push_back(StationName + ": " + Text);
        if (OnShow) OnShow();
        Reply = NextReply;
        return ReplyOK;
    }
    void ShowMessagesLater() override { ++Schedules; }

    int32_t Date = 20151220;
    std::string Description = "Sunday Race";
    std::string Price = "$15.00";
    std::string Extra;
    std::vector<std::string> Teams[3];
    int Changes = 0;
    int Schedules = 0;
    std::vector<std::string> Shown;
    std::string NextReply;
    bool ReplyOK = true;
    std::function<void()> OnShow;

private:
    RaceType& race_;
};

// A link with an output buffer of Capacity bytes that empties only through Drain.
class PacedLink : public ByteLink {
public:
    explicit PacedLink(int64_t capacity = 4096) : Capacity(capacity) {}
    bool IsOpen() const override { return Open; }
    bool Write(std::string_view bytes) override {
        if (!Open) return false;
        if (static_cast<int64_t>(bytes.size()) > OutputFree()) Overrun = true;
        Buffered += bytes;
        return true;
    }
    int64_t OutputFree() const override { return std::max<int64_t>(0, Capacity - int64_t(Buffered.size())); }
    int64_t OutputWaiting() const override { return static_cast<int64_t>(Buffered.size()); }
    // The line carries n bytes (all when n < 0), then says so.
    void Drain(int64_t n = -1) {
        const std::size_t k = n < 0 ? Buffered.size() : std::min<std::size_t>(Buffered.size(), std::size_t(n));
        Sent += Buffered.substr(0, k);
        Buffered.erase(0, k);
        Written();
    }
    void Arrive(std::string_view bytes) { Received(bytes); }

    int64_t Capacity;
    bool Open = true;
    bool Overrun = false;
    std::string Buffered;
    std::string Sent;
};
