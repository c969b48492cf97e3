#pragma once
// What the main window's clock timer shows and does: the clock panel, the competitor, medal and money
// counters, the remote-station panels, the caption and the one-minute autosave.

#include "core/race/Race.h"
#include "core/seams/Installed.h"

#include <cstdint>
#include <string>

// "Dec 20, 2015  10:00:05".
std::string ClockPanelText(int32_t date, int32_t timeOfDayMs);
// "3 Competitors,    5 Times": the competitors and the runs in use.
std::string CompCountText(const RaceType& race);
// "Medals awarded: 1 Platinum,  2 Gold,  0 Silver,  0 Bronze" over the competitors' best runs.
std::string MedalsText(RaceType& race);
// "Total Paid: $45.00  Comps: 2": the money paid and the competitors who paid nothing.
std::string PaidText(const RaceType& race);

// The activity mark of a remote station: one dot for every fifth of the ten seconds that count down from
// its last contact, " n/a" once they have run out, " invalid port" while its port or listener is closed.
std::string ActivityMark(bool active, int64_t msSinceContact);
// Status panel 1: the first serial station. Port 0 means the station is not used.
std::string SerialStationPanelText(const std::string& name, int port, bool open, int64_t msSinceContact);
// Status panel 2: the stations on the network.
std::string NetworkStationPanelText(bool listening, int64_t msSinceContact);

// Whether the links of the remote stations are up; the remote-station unit answers. Without it: down.
class RemoteLinkState {
public:
    virtual ~RemoteLinkState() = default;
    virtual bool SerialPortOpen() = 0; // the first serial station's port
    virtual bool ListenerActive() = 0; // the network listener
};
template <> RemoteLinkState& NullSeam<RemoteLinkState>();
// Status panels 1 and 2 from the stations' records, at the monotonic time now.
std::string RemotePanel1Text(int64_t nowMonotonicMs);
std::string RemotePanel2Text(int64_t nowMonotonicMs);

// Status panel 0: the maker's line, one text wherever it is shown.
inline constexpr const char* MakerPanelText = "     Velmora by: Halvexa";
// Status panel 0 after the mouse moved over the competitor grid: the number of selected rows when more than
// one is selected, else the maker's line.
std::string SelectionPanelText(int selectedRows);

// "Velmora 1.01 rev 1 - 2015/16 - " + ski area + " - " + race file name.
std::string MainCaption(const std::string& skiAreaName, const std::string& raceFileName);

// The autosave is due once more than a minute has passed on the monotonic clock since the last save.
bool AutosaveDue(int64_t nowMonotonicMs);
