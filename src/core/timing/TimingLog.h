#pragma once
// The paged timing log of the race: the paper-tape record of every impulse and timing decision. Lines form
// pages of 55; full pages go to the page file "TempLogFile.txt" in the data folder, the page being filled
// stays in memory. One log exists; it belongs to the race that is open. The log window binds to this model.

#include "core/race/Race.h"
#include "core/race/TimingLogPages.h"
#include "core/seams/Installed.h"

#include <cstdio>
#include <string>
#include <vector>

constexpr int LogRecordSize = LogPageLines * (LogLineWidth + 1); // 4455 bytes a page
inline const std::string LogFileName = "TempLogFile.txt";

// The header and credit lines of a printed page.
inline const std::string LogPrintHeading = "Timing Log for Tamsel Version 1.01";
inline const std::string LogCreditText = "Timing and Scoring Software by ";
// The maker's addresses named in the credit lines: one for the page printed when it is full, one for the
// print command.
inline std::string AutoPrintCreditAddress = "www.velmora.example";
inline std::string PrintCreditAddress = "www.velmora.example";

// What the log needs from the window layer to print a full page by itself.
class TimingLogPrinter {
public:
    virtual ~TimingLogPrinter() = default;
    virtual std::string Caption() = 0;   // the main window's caption
    virtual std::string PrintedAt() = 0; // the current date and time, long date and long time
    // One print job of the given lines, titled Title.
    virtual void PrintPage(const std::vector<std::string>& lines, const std::string& title) = 0;
};
template <> TimingLogPrinter& NullSeam<TimingLogPrinter>();

// The serial copy of the log (a printer or another computer): the log's serial window, which has no room
// while its port is closed.
class TimingLogSerialCopy {
public:
    virtual ~TimingLogSerialCopy() = default;
    virtual int FreeOutputSpace() = 0;
    virtual void Write(const std::string& bytes) = 0;
};
template <> TimingLogSerialCopy& NullSeam<TimingLogSerialCopy>();

// The window that shows the log, told after every change of what it shows (lines, page, counters).
class TimingLogView {
public:
    virtual ~TimingLogView() = default;
    virtual void LogChanged() = 0;
};
template <> TimingLogView& NullSeam<TimingLogView>();

// One print job of the print command: its title and the lines of its page.
struct TimingLogPrintJob {
    int Page = 0;
    std::string Title;
    std::vector<std::string> Lines;
};

// The timing log of a race: it fills the race's log pages, keeps each full page in the page file as well,
// prints full pages when the race asks for it, copies lines to the serial copy and shows a page.
class TimingLogType {
public:
    explicit TimingLogType(RaceType& race) : race_(&race) {}
    ~TimingLogType();
    TimingLogType(const TimingLogType&) = delete;
    TimingLogType& operator=(const TimingLogType&) = delete;

    // Pages, counting the page being filled.
    int NumberPages() const { return race_->TimingLogPages.NumberPages(); }
    // The lines of the page being filled (page NumberPages).
    const std::vector<std::string>& CurrentPageMemo() const { return race_->TimingLogPages.CurrentPageMemo; }
    int CurrentPage = 1;           // the page shown
    std::vector<std::string> Memo; // the lines of the page shown

    // Empties the log and creates the page file in Folder anew; "Error with log file" when it cannot.
    // Without a folder the log is emptied and its full pages are kept in memory only.
    void ClearLog(const std::string& folder);
    // The race's pages were replaced (a new race, a race read): the page file is created anew in Folder from
    // them and the last page is shown.
    void PagesReplaced(const std::string& folder);
    // Appends text. Line breaks split it into several lines, and a line too long for a page line goes on
    // over the next ones, so nothing is cut; the serial copy gets the same lines. OKToPrint False (lines of a
    // race being loaded) is neither printed nor copied.
    void AddToLog(const std::string& s, bool OKToPrint);
    // Shows page PageNum (1..NumberPages) in Memo; CurrentPage is not changed.
    void LoadPage(int PageNum);
    // The lines of page PageNum: 55 lines of 80 characters for a stored page, the lines so far for the last.
    std::vector<std::string> PageLines(int PageNum) const;

    std::string PageLabel() const;
    bool PreviousPageEnabled() const { return CurrentPage > 1; }
    bool NextPageEnabled() const { return CurrentPage < NumberPages(); }
    void PreviousPage();
    void NextPage();

    // Asks for a bib and shows every line that names it.
    void FindButtonClick();
    // The lines that name bib B ("bib " or "Bib ", the bib and a blank), each trimmed; B is upper-cased.
    std::vector<std::string> FindBib(const std::string& bib) const;

    // The print jobs of the print command: every selected page once per copy, copy after copy. With
    // Collate the operator is asked first and No gives no jobs.
    std::vector<TimingLogPrintJob> PrintJobs(int copies, bool collate, bool allPages, int fromPage, int toPage,
                                             const std::string& caption, const std::string& printedAt);

    // The path of the page file, '' before it was created.
    const std::string& PageFilePath() const { return path_; }
    bool PageFileOpen() const { return file_ != nullptr; }

private:
    void AddLine(const std::string& line, bool OKToPrint);
    void SendToSerialCopy(const std::string& bytes);
    void PageFull(bool OKToPrint);
    void WritePage(int pageNum, const std::vector<std::string>& record);
    void OpenPageFile(const std::string& folder);
    void Notify();

    // The race holds the pages; the file is their record on disk, and a page file that cannot be written
    // loses nothing.
    RaceType* race_;
    std::FILE* file_ = nullptr;
    std::string path_;
    bool writeFailed_ = false;
};

extern TimingLogType TimingLog;
// The printer of full pages is Installed<TimingLogPrinter> (the log window's); without it they are not
// printed. The serial copy is Installed<TimingLogSerialCopy>.

// The text of one printed page: heading, caption, "Printed ..." line, the page's lines and the credit line.
std::vector<std::string> TimingLogPrintText(const std::string& caption, const std::string& printedLine,
                                            const std::vector<std::string>& pageLines,
                                            const std::string& creditAddress);

// The entry points of the timing screens and the device layer.
void AddToLog(const std::string& s, bool OKToPrint = true);
// Empties the log for a new race (the page file in the data folder is created anew).
void ClearTimingLog();
// The main window's Timing > Timing Log > Clear: asks first, then empties the log and the raw timer data.
void ClearTimingLogCommand();
