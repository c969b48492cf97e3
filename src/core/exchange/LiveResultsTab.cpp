/*
 * Builds the service's page addresses, takes its text replies apart and words the questions and
 * notices of the live-results tab; it makes no request itself. QueueMessage and AttachToLT put
 * entries into the race's queue, which the sender empties later, and ForgetLiveResults clears the
 * registration and the sent marks held in the race. The base address and the service name are read
 * from LiveResultsSite on each call, so a changed setting shows in the next text.
 */
#include "core/exchange/LiveResultsTab.h"

#include "core/exchange/LiveResultsRecords.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

namespace {

const std::string& Service() {
    return LiveResultsSite.ServiceName;
}

} // namespace

std::string LTServicePage(const std::string& Path) {
    std::string base = LiveResultsSite.BaseAddress;
    // The paths passed in begin with "/", so a base address ending in one would give two in a row.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + Path;
}

std::string LTRacePage(int32_t LTID) {
    return LTServicePage("/race2.php?r=" + std::to_string(LTID));
}

std::string LTLogoListUrl() {
    return LTServicePage("/rtlogos.php");
}

std::string LTAttachedReportsUrl(int32_t LTID) {
    return LTServicePage("/rtattachedreports.php?R=" + std::to_string(LTID));
}

std::string LTAttachedReportUrl(int32_t LTID, int32_t ReportID) {
    return LTAttachedReportsUrl(LTID) + "&rp=" + std::to_string(ReportID);
}

// The report addresses build on one another: race 5 and report 3 end in "?R=5&rp=3&delete=Y". Only
// the last field sets this one apart from the address that shows the report.
std::string LTDeleteReportUrl(int32_t LTID, int32_t ReportID) {
    return LTAttachedReportUrl(LTID, ReportID) + "&delete=Y";
}

std::string LTDeleteRaceUrl(int32_t LTID) {
    return LTServicePage("/rtdelete.php/?R=" + std::to_string(LTID));
}

// "a, b,,c" gives "a", "b", "" and "c": an empty name between commas is kept, while a comma at the
// end adds none. Names beyond MaxLogos are dropped.
std::vector<std::string> SplitLogoList(const std::string& Reply) {
    std::vector<std::string> names;
    std::string rest = TrimBlanks(Reply);
    while (!rest.empty() && static_cast<int>(names.size()) < MaxLogos) {
        const std::size_t comma = rest.find(',');
        names.push_back(TrimBlanks(rest.substr(0, comma)));
        rest = comma == std::string::npos ? std::string() : TrimBlanks(rest.substr(comma + 1));
    }
    return names;
}

std::string LogoCountText(int Count) {
    return Count > 1 ? "(" + std::to_string(Count) + " available)" : std::string();
}

// Each line is split at its first comma only, so "12,Slalom, run 2" gives "12" and "Slalom, run
// 2". Lines without a comma are skipped, the second part is cut to 99 characters, and a line
// counts only when a line feed ends it.
std::vector<AttachedReportRow> AttachedReportRows(const std::string& ReportList) {
    std::vector<AttachedReportRow> rows;
    std::size_t at = 0;
    for (std::size_t end; (end = ReportList.find('\n', at)) != std::string::npos; at = end + 1) {
        std::string line = ReportList.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos) continue;
        rows.push_back({line.substr(0, comma), line.substr(comma + 1, 99)});
    }
    return rows;
}

// Both a line feed and "^^^" end a line, so "a^^^b\r\nc" gives "a", "b" and "c". Empty lines
// inside the report are kept, which preserves its layout.
std::vector<std::string> AttachedReportLines(const std::string& Reply) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < Reply.size(); ++i) {
        if (Reply[i] == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else if (Reply.compare(i, 3, "^^^") == 0) {
            lines.push_back(line);
            line.clear();
            // Together with the loop's own step this passes all three characters of the mark.
            i += 2;
        } else {
            line += Reply[i];
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool HoldsReportMark(const std::string& Reply) {
    return Reply.find("**") != std::string::npos;
}

// The "*" is tested first: "deleted" without it is still Refused, and "*" without "deleted" is
// NotRemoved.
RaceRemoval RaceRemovalReply(const std::string& Reply) {
    if (Reply.find('*') == std::string::npos) return RaceRemoval::Refused;
    return Reply.find("deleted") != std::string::npos ? RaceRemoval::Removed : RaceRemoval::NotRemoved;
}

// With the id at 0 and the marks empty, the sender would register the race anew and send
// everything again. A reply still on its way could also bring an id back, so the link's
// ForgetRequestInFlight belongs with this call. Queue entries stay and wait for a new id.
void ForgetLiveResults(RaceType& race) {
    HeaderType& h = race.Header;
    h.LTID = 0;
    h.LTsent.clear();
    h.LTOnCourseSent.clear();
    h.LTDeleted.clear();
    for (int i = 1; i <= race.NumComps; ++i) {
        race.Comps[i].LTSent.clear();
        race.Comps[i].LTRSent.clear();
    }
}

// Minutes is ignored and 0 queued unless the message is to be erased.
bool QueueMessage(HeaderType& Header, const std::string& Text, bool EraseAfterMinutes, int32_t Minutes) {
    return LTQueueAdd(Header, 'M', EraseAfterMinutes ? Minutes : 0, Text, "", "");
}

// False means that the prompt was cancelled or the queue did not take the report; the notice
// appears only after the lines are queued.
bool AttachToLT(HeaderType& Header, const std::vector<std::string>& PreviewLines) {
    std::string name;
    if (!InputQueryEx("Name for Report", "Name (max 20 characters)", name, 20)) return false;
    // Keeps the limit of 20 even if the prompt returned more.
    name = name.substr(0, 20);
    if (!LTQueueAddAll(Header, AttachedReportItems(PreviewLines, name))) return false;
    ShowInformation("Attach to \"" + Service() + "\" - " + name + "\r\r" +
                    "The report has been queued for sending to " + Service() + ".\r\r" +
                    "This may take some time to send. Progress may be monitored by the\r" +
                    "'items left to send' at the bottom of the " + Service() + " page.\r\r" +
                    "The report will not be visible online until the whole report has been\rsent.\r\r" +
                    "The report will start to be sent once the Print Preview screen is\rclosed.\r\r" +
                    "Do not exit the software or load a new race until the whole report\rhas been sent.");
    return true;
}

std::string ServiceTitle() {
    return Service();
}

std::string AttachToLTCaption() {
    return "Attach to \"" + Service() + "\"";
}

std::string AttachToLTHelpText() {
    return "Attach to \"" + Service() + "\"\r\rWith this option reports can be sent to " + Service() +
           "\rso they can be viewed along with the other results.\r\r" +
           "You can send any number of reports each with a different name\r" +
           "(you'll be prompted for a name) and they can be removed if needed\r" +
           "with 'Manage Attached Reports' on the " + Service() + " tab.";
}

// Without an id there is no race page to name, so the fixed note takes its place.
std::string RaceRegisteredNote(int32_t LTID) {
    return LTID == 0 ? NotRegisteredNote : "to see this race on " + Service() + " (" + LTRacePage(LTID) + ")";
}

std::string AttachedReportsQuestion() {
    return "The names of any reports attached to this race are first fetched from " + Service() +
           ".\rThis may take a few seconds.\r\rContinue?";
}

std::string ViewReportQuestion(const std::string& Name) {
    return "'" + Name + "'" + "\r\r" + "It may take a few seconds to retrieve the report." + "\r\r" + "Continue?";
}

std::string DeleteReportQuestion(const std::string& Name) {
    return "'" + Name + "'" + "\r\r" + "This deletes the report from " + Service() + "." + "\r\r" + "Continue?";
}

std::string RemoveRaceQuestion() {
    return "This removes the race from " + Service() + " and may take a few seconds.\r\rContinue?";
}

std::string RaceRemovedMessage() {
    return "The race has been removed from " + Service() + ".";
}

std::string ResendMessage() {
    return "All data is being resent to " + Service();
}
