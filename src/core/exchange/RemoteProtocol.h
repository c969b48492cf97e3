#pragma once
// The text protocol of the remote registration stations: tagged lines ended by CR, a station's message
// wrapped in a FromRemote element, every answer wrapped in "<ToRemote>" .. "</ToRemote>" CR LF. This unit
// reads one message and answers it; how the bytes travel is the station hub's business.

#include "core/race/Race.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One line of a message: "<Tag>value</Tag>" gives Tag and value, "<Block>" gives the tag alone, "</Block>"
// gives "/Block". A line without '<' has an empty tag.
struct TagLine {
    std::string Tag;
    std::string Value;
    int32_t Number = 0; // the value as a whole number, 0 when it is none
};

// Takes the first CR-ended line off Message. When no CR is left the rest is dropped and the line is empty.
TagLine NextTagLine(std::string_view& Message);

// What the protocol reads and changes beside the race and the racer database: the program fills it from
// the main window's header page, its competitor grid and its team lists.
class RemoteStationHost {
public:
    virtual ~RemoteStationHost() = default;
    virtual RaceType& StationRace() = 0;
    // The header page's race date (yyyymmdd), description and default price as the page shows it.
    virtual int32_t RaceDate() = 0;
    virtual std::string RaceDescription() = 0;
    virtual std::string DefaultPriceText() = 0;
    // The text of the competitor grid's last column (the "Use for VLM Points Column" choice).
    virtual std::string ExtraColumnText(int CompIndex) = 0;
    // List 1 series/league, 2 resort, 3 ski club.
    virtual std::vector<std::string> TeamList(int List) = 0;
    // Removes a competitor as the main window's delete does.
    virtual void DeleteCompetitor(int CompIndex) = 0;
    // A station added, changed or deleted competitors.
    virtual void CompetitorsChanged() = 0;
    // Shows a station's message modally; true, with the typed reply, when it was closed with OK.
    virtual bool ShowStationMessage(const std::string& StationName, const std::string& Text, std::string& Reply) = 0;
    // Asks for the hub's ShowPendingMessages soon, outside the handler of the bytes being read, so that no
    // window opens while a link is delivering.
    virtual void ShowMessagesLater() = 0;
};

// Where the answers go and how a station's free-text message reaches the operator; the hub implements it.
class RemoteAnswerSink {
public:
    virtual ~RemoteAnswerSink() = default;
    // Connection names the network connection of station 3; 0 for the serial stations.
    virtual void SendToRemote(int Station, const std::string& Text, int Connection) = 0;
    // A "Message" request: shown to the operator once no other station message is showing.
    virtual void StationMessage(int Station, const std::string& Text, int Connection) = 0;
};

// Handles one message of a station (1 or 2 serial, 3 network).
void ProcessRemoteMessage(RemoteStationHost& Host, RemoteAnswerSink& Sink, int Station, std::string_view Text,
                          int Connection);

// ---- The messages this program sends ----

// "<ToRemote>" CR, each line followed by CR, "</ToRemote>" CR LF.
std::string ToRemoteMessage(const std::vector<std::string>& Lines);
// "<Tag>" + value + "</Tag>".
std::string Element(const std::string& Tag, const std::string& Value);
// The race's date, description and default price.
std::string RaceStatusMessage(RemoteStationHost& Host);
// The competitors in messages of ten.
std::vector<std::string> CompListMessages(RemoteStationHost& Host);
// The answer to "CheckBibExists".
std::string CheckBibAnswer(const RaceType& race, const std::string& Bib);
// The competitor data of the first competitor with exactly that bib.
std::string EditDataMessage(RaceType& race, const std::string& Bib);
// The answer to "RequestNameLookup".
std::string NameMatchMessage(const std::string& Text);
// The answer to "CheckChipIDExists", for a race on RaceDate.
std::string ChipAnswer(const std::string& ChipID, int32_t RaceDate);
// The answer to "RequestTeams".
std::string TeamsMessage(RemoteStationHost& Host);

// "3/7/05": month and day without leading zeros, two-digit year.
std::string ShortDate(int32_t Date);
