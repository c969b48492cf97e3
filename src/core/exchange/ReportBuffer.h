#pragma once
// The report buffer behind the print preview: every report is fixed-width text cut into pages of 55
// counted lines, each page closed by a footer and the page marker, the title block repeated at the top of
// every further page. Printing, saving and attaching find page ends only through the marker line.

#include "core/race/Race.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Ends every page of the preview; exactly 80 characters.
extern const std::string PageMarker;

constexpr int ReportLinesPerPage = 55;

// The web addresses printed in every page footer.
struct ReportAddressesType {
    std::string ResultsSite = "www.velmora.com";
    std::string LiveResults = "live.velmora.com";
};
extern ReportAddressesType ReportAddresses;

class ReportBuffer {
public:
    std::vector<std::string> Lines; // the report as the preview shows it

    int32_t PageCount = 1;
    int32_t LineCount = 0; // counted lines of the current page; footers are not counted
    int32_t ReportType = 0;
    int32_t TeamCount = 0;
    int32_t MinimumTeamSize = 0;
    int32_t MinimumMales = 0;
    int32_t MinimumFemales = 0;
    int32_t PreviousTeamTotal = 0;
    // Wide: a race's payments together overflow 32 bits.
    int64_t FinancialTotal = 0;
    int64_t FinancialSubTotal = 0;
    int32_t FinancialSubCount = 0;

    // The target-times report names its course in the title and widens its columns for both courses.
    std::string TargetTimesCourse = "Both Courses";
    bool TargetTimesBothCourses = true;

    // What every report entry point does first: an empty preview and all counters reset.
    void Clear(int32_t RType);

    void AddLine(const std::string& S);
    void AddBlankLines(int N);
    void PageFooter();
    // The title block of ReportType; it also opens the first age group or team of Start..Fini.
    void ReportHeader(const RaceType& race, int Start, int Fini, int TeamNum);
    void ColumnHeader();
    void TeamHeader(const std::string& TeamName, int32_t TeamTotal, int32_t TeamPlace, bool TeamTied);
    // Before a new group: when more than Limit lines are on the page, the group starts on the next page.
    void StartGroupOnFreshPage(int Limit = 49);
    // Pads the last page to full height and closes it, as the preview does when it is shown.
    void FinishReport();

    int TitleBlockLines() const { return titleLines_; }

private:
    int titleLines_ = 0; // lines 1..n of the report that every further page repeats
};

// The report the print preview shows.
extern ReportBuffer PreviewReport;

// A time that is never cut: Width when it fits, wider when it does not.
std::string ReportTime(int32_t Ms, int Width);

// ---- Printing ----

struct PrintPage {
    int Number = 0;
    std::string Title;              // the print job's name
    std::vector<std::string> Lines; // top margin, then each report line indented
};

int CountPageMarkers(const std::vector<std::string>& Lines);
// The pages to print; FromPage 0 means every page, else FromPage..ToPage.
std::vector<PrintPage> PrintPages(const std::vector<std::string>& Lines, int FromPage, int ToPage);

// One print job: its name and the pages it prints, in order (indexes into the pages to print).
struct PrintJob {
    std::string Title;
    std::vector<int> Pages;
};
// A printer gets one job per page. A file (PDF) gets one job holding every page, since each job would
// replace the file. Copies are the copies this program draws itself (1 when the spooler makes them).
std::vector<PrintJob> PlanPrintJobs(const std::vector<PrintPage>& Pages, bool OneJob, int Copies, bool Collate);

// ---- Saving ----

// Filter index of the save dialog.
constexpr int SaveAsText = 1;
constexpr int SaveAsRichText = 2;
extern const std::string ReportSaveTitle;
extern const std::string ReportSaveFilter;

// The file bytes: Windows-1252, every line ended by CR LF.
std::string ReportTextFile(const std::vector<std::string>& Lines);
std::string ReportRichTextFile(const std::vector<std::string>& Lines);

// The whole save command: the save choice ("Save as . . ." through the prompter), the extension rules, the
// overwrite question and the write. A text file is for people to read in any editor: the window layer gives
// the recoding of its bytes into UTF-8 (without it they stay Windows-1252). A Word file names its own code page.
void SaveReportToFile(const std::vector<std::string>& Lines,
                      const std::function<std::string(const std::string&)>& TextForPeople = {});
