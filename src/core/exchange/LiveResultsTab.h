#pragma once
// What the live-results tab, the message window and the attached-reports window decide: the service's pages,
// the replies they read (logo list, attached-report list, a report's text, the race's removal), the texts
// they show and the queue entries they make. The windows run the requests and show the answers as plain text.

#include "core/exchange/LiveResultsQueue.h"
#include "core/race/Race.h"

#include <cstdint>
#include <string>
#include <vector>

// Pages of the service, on its base address.
std::string LTServicePage(const std::string& Path);
std::string LTRacePage(int32_t LTID);
std::string LTLogoListUrl();
std::string LTAttachedReportsUrl(int32_t LTID);
std::string LTAttachedReportUrl(int32_t LTID, int32_t ReportID);
std::string LTDeleteReportUrl(int32_t LTID, int32_t ReportID);
std::string LTDeleteRaceUrl(int32_t LTID);

// The logo names of the service's list: up to 5000, each trimmed, split at ",".
constexpr int MaxLogos = 5000;
std::vector<std::string> SplitLogoList(const std::string& Reply);
// "(n available)" for more than one logo, else ''.
std::string LogoCountText(int Count);

struct AttachedReportRow {
    std::string ID;
    std::string Name; // up to 99 characters
};
// The rows of an attached-report list: each line (ended by a line feed) holding a ",".
std::vector<AttachedReportRow> AttachedReportRows(const std::string& ReportList);
// A report as the service gives it back: a line at every line feed and at every "^^^".
std::vector<std::string> AttachedReportLines(const std::string& Reply);
// The list of attached reports is a reply holding "**"; a deletion succeeded with the same mark.
bool HoldsReportMark(const std::string& Reply);

enum class RaceRemoval { Refused, Removed, NotRemoved };
// A reply without "*" is the service's refusal (shown as it is); one holding "deleted" removed the race.
RaceRemoval RaceRemovalReply(const std::string& Reply);
// The race is new to the service again: no id, nothing sent.
void ForgetLiveResults(RaceType& race);

// The message window's send: "Send Message and then erase after" gives the minutes, every other choice 0.
bool QueueMessage(HeaderType& Header, const std::string& Text, bool EraseAfterMinutes, int32_t Minutes);
// Attach to live results: asks the report's name, queues the whole report, then says what happens next.
// False when cancelled or when the queue has no room for it.
bool AttachToLT(HeaderType& Header, const std::vector<std::string>& PreviewLines);

std::string ServiceTitle();
std::string AttachToLTCaption();
std::string AttachToLTHelpText();
std::string RaceRegisteredNote(int32_t LTID);
std::string AttachedReportsQuestion();
std::string ViewReportQuestion(const std::string& Name);
std::string DeleteReportQuestion(const std::string& Name);
std::string RemoveRaceQuestion();
std::string RaceRemovedMessage();
std::string ResendMessage();
inline constexpr const char* ConnectErrorMessage = "Error connecting to site";
inline constexpr const char* NoAttachedReportsMessage = "No Attached Reports found for this race";
inline constexpr const char* ReportDeletedMessage = "Report successfully deleted";
inline constexpr const char* RaceNotRemovedMessage = "Unable to delete the race listing";
inline constexpr const char* NotRegisteredNote =
    "Note: The race will automatically be registered once there's at least one competitor with a result.";
