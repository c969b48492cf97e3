/*
 * Turns race totals, the clock and remote-station records into the strings that the main window's
 * panels show. The two RemotePanel functions combine the installed RemoteLinkState's answer with a
 * station's LastContact and pass both to the formatters, which share ActivityMark for the dots.
 * Ages are plain differences in milliseconds, so nowMonotonicMs has to come from the clock that
 * also stamped LastContact and TimeSaved.
 */
#include "core/program/MainStatus.h"

#include "core/files/ProgramIdentity.h"
#include "core/files/RemoteStations.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/Places.h"
#include "core/race/TextAndTime.h"

#include <algorithm>
#include <cstdlib>

namespace {
const char* const MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int64_t AutosaveIntervalMs = 60000;
} // namespace

// The date is a decimal yyyymmdd: 20151220 / 100 % 100 gives month 12, % 100 day 20 and / 10000
// year 2015. A time of 36005000 ms becomes 36005 s and so 10:00:05. A month outside 1 to 12 leaves
// the name blank instead of indexing past MonthNames.
std::string ClockPanelText(int32_t date, int32_t timeOfDayMs) {
    int month = date / 100 % 100;
    std::string name = month >= 1 && month <= 12 ? MonthNames[month - 1] : "";
    int32_t seconds = timeOfDayMs / 1000;
    return name + " " + std::to_string(date % 100) + ", " + std::to_string(date / 10000) + "  " +
           IntToStrZero(seconds / 3600, 2) + ":" + IntToStrZero(seconds / 60 % 60, 2) + ":" +
           IntToStrZero(seconds % 60, 2);
}

std::string SelectionPanelText(int selectedRows) {
    if (selectedRows <= 1) return MakerPanelText;
    return "     " + std::to_string(selectedRows) + " competitors selected";
}

std::string CompCountText(const RaceType& race) {
    int runs = 0;
    // Every status other than RunFree counts as a time, whether or not the run has finished well.
    for (const RunType& run : race.Runs)
        if (run.Status != RunFree) ++runs;
    return std::to_string(race.NumComps) + Plural(" Competitor", race.NumComps) + ",    " + std::to_string(runs) +
           Plural(" Time", runs);
}

std::string MedalsText(RaceType& race) {
    int platinum = 0, gold = 0, silver = 0, bronze = 0;
    for (int i = 1; i <= race.NumComps; ++i) {
        int course = 0;
        int32_t time = 0, handicap = 0;
        // Declared inside the loop, so a medal of the previous competitor cannot be counted again
        // when BestRun finds none for this one.
        char medal = 0;
        BestRun(race, race.Comps[i], course, time, handicap, medal);
        // The highest medal's letter is 'D' (its name, DBD) as often as 'P': both count as platinum.
        platinum += medal == 'P' || medal == 'D';
        gold += medal == 'G';
        silver += medal == 'S';
        bronze += medal == 'B';
    }
    return "Medals awarded: " + std::to_string(platinum) + " Platinum,  " + std::to_string(gold) + " Gold,  " +
           std::to_string(silver) + " Silver,  " + std::to_string(bronze) + " Bronze";
}

std::string PaidText(const RaceType& race) {
    int64_t sum = 0;
    int unpaid = 0;
    for (int i = 1; i <= race.NumComps; ++i) {
        sum += race.Comps[i].Paid;
        unpaid += race.Comps[i].Paid == 0;
    }
    // The sum of 1,500 amounts can pass what one amount holds; the counter shows it whole.
    std::string dollars = std::to_string(std::llabs(sum) / 100);
    // The sign is written on its own because integer division would lose it for small sums: -50
    // gives 0 dollars and 50 cents, shown as "$-0.50". A single cent digit gets a leading zero, so
    // 4505 reads "45.05".
    std::string cents = std::to_string(std::llabs(sum) % 100);
    if (cents.size() < 2) cents.insert(0, 1, '0');
    return "Total Paid: $" + std::string(sum < 0 ? "-" : "") + dollars + "." + cents +
           "  Comps: " + std::to_string(unpaid);
}

std::string ActivityMark(bool active, int64_t msSinceContact) {
    // Contact 0 ms ago gives ten dots, 1000 ms five, and from 1900 ms on the mark is " n/a". A
    // contact time ahead of now counts as 0 ms, which keeps the mark at ten dots or fewer.
    if (!active) return " invalid port";
    // n = 10 - 5 x seconds, rounded half to even, counted in thousandths so that halves are exact.
    int64_t v = 10000 - 5 * std::max<int64_t>(msSinceContact, 0);
    // Rounds down for negative values too, so that rest stays within 0 to 999 and the half test
    // below holds for both signs.
    int64_t n = v >= 0 ? v / 1000 : -((-v + 999) / 1000);
    int64_t rest = v - n * 1000;
    // An exact half goes to the even neighbour: 100 ms gives 9500 and ten dots, 300 ms gives 8500
    // and eight.
    if (rest > 500 || (rest == 500 && n % 2 != 0)) ++n;
    if (n <= 0) return " n/a";
    return std::string(static_cast<std::size_t>(n), '.');
}

std::string SerialStationPanelText(const std::string& name, int port, bool open, int64_t msSinceContact) {
    // Port 0 is tested before the open state, so an unused station never shows " invalid port".
    if (port == 0) return name + ": not used";
    return name + " [" + std::to_string(port) + "] " + ActivityMark(open, msSinceContact);
}

std::string NetworkStationPanelText(bool listening, int64_t msSinceContact) {
    return "Remote via LAN : " + ActivityMark(listening, msSinceContact);
}

namespace {

class NoRemoteLinks : public RemoteLinkState {
public:
    bool SerialPortOpen() override {
        ReportMissingSeam("remote-station unit", "serial port state");
        return false;
    }
    bool ListenerActive() override {
        ReportMissingSeam("remote-station unit", "listener state");
        return false;
    }
};

} // namespace

template <> RemoteLinkState& NullSeam<RemoteLinkState>() {
    static NoRemoteLinks none;
    return none;
}

std::string RemotePanel1Text(int64_t nowMonotonicMs) {
    const RemoteRegistrationType& station = RemoteSystems[FirstSerialStation];
    const bool open = Installed<RemoteLinkState>::Get().SerialPortOpen();
    return SerialStationPanelText(station.Name, station.Port, open, nowMonotonicMs - station.LastContact);
}

std::string RemotePanel2Text(int64_t nowMonotonicMs) {
    const bool listening = Installed<RemoteLinkState>::Get().ListenerActive();
    return NetworkStationPanelText(listening, nowMonotonicMs - RemoteSystems[NetworkStation].LastContact);
}

std::string MainCaption(const std::string& skiAreaName, const std::string& raceFileName) {
    return std::string(ProgramName) + " " + ProgramVersion + " rev 1 - " + SeasonFirstYear + "/" + SeasonSecondYear +
           " - " + skiAreaName + " - " + raceFileName;
}

bool AutosaveDue(int64_t nowMonotonicMs) {
    // Strictly more than the interval: at exactly 60000 ms the save is not yet due.
    return nowMonotonicMs - TimeSaved > AutosaveIntervalMs;
}
