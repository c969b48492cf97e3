/*
 * Appends lines to the race's log pages, records each full page in the page file, and serves
 * paging, bib search and print jobs from the pages in memory. AddToLog splits the text and AddLine
 * stores each piece; when a page fills, PageFull prints it if asked, closes it and has WritePage
 * store it. The file is written but not read back here, and it is opened only by ClearLog or
 * PagesReplaced. CurrentPage and Memo describe the page shown, which follows the end of the log
 * only while the last page is showing.
 */
#include "core/timing/TimingLog.h"
#include "core/files/SetDataPath.h"

#include "core/race/HeaderPage.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

#include <algorithm>
#include <array>
#include <cctype>

// Only the address of Race is taken here, so it does not matter which of the two globals is
// constructed first.
TimingLogType TimingLog(Race);

namespace {

class NoLogPrinter : public TimingLogPrinter {
public:
    std::string Caption() override { return ""; }
    std::string PrintedAt() override { return ""; }
    void PrintPage(const std::vector<std::string>&, const std::string&) override {
        ReportMissingSeam("timing-log printer", "full page");
    }
};

// The copy exists only while its port is open: without it there is no room, which is no fault.
class NoSerialCopy : public TimingLogSerialCopy {
public:
    int FreeOutputSpace() override { return 0; }
    void Write(const std::string&) override {}
};

// A log that no window shows is still kept; nobody needs telling.
class NoLogView : public TimingLogView {
public:
    void LogChanged() override {}
};

std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The blank after the bib keeps a search for 1 from finding "bib 12 ". The bib must already be in
// upper case.
bool NamesBib(const std::string& line, const std::string& bib) {
    return line.find("bib " + bib + " ") != std::string::npos || line.find("Bib " + bib + " ") != std::string::npos;
}

// The folder must not be empty, since back() needs a character; OpenPageFile returns before this
// for an empty one.
std::string JoinFolder(const std::string& folder, const std::string& name) {
    char last = folder.back();
    return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

} // namespace

template <> TimingLogPrinter& NullSeam<TimingLogPrinter>() {
    static NoLogPrinter none;
    return none;
}

template <> TimingLogSerialCopy& NullSeam<TimingLogSerialCopy>() {
    static NoSerialCopy none;
    return none;
}

template <> TimingLogView& NullSeam<TimingLogView>() {
    static NoLogView none;
    return none;
}

TimingLogType::~TimingLogType() {
    if (file_) std::fclose(file_);
}

void TimingLogType::Notify() {
    Installed<TimingLogView>::Get().LogChanged();
}

void TimingLogType::OpenPageFile(const std::string& folder) {
    // A new file gets a fresh chance: writing is tried again and a new failure is reported again.
    writeFailed_ = false;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    path_.clear();
    if (folder.empty()) return;
    path_ = JoinFolder(folder, LogFileName);
    // Mode "wb" empties an existing file and keeps the bytes untranslated, which the fixed record
    // positions in WritePage rely on. If opening fails, path_ still holds the name; PageFileOpen
    // tells the difference.
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) ShowError("Error with log file");
}

void TimingLogType::ClearLog(const std::string& folder) {
    Memo.clear();
    ClearTimingLogPages(race_->TimingLogPages);
    CurrentPage = 1;
    OpenPageFile(folder);
    Notify();
}

void TimingLogType::PagesReplaced(const std::string& folder) {
    OpenPageFile(folder);
    const TimingLogPagesType& pages = race_->TimingLogPages;
    // Page numbers start at 1. With three full pages, records 1 to 3 are written and page 4, the
    // one being filled, is shown.
    for (std::size_t p = 0; p < pages.FullPages.size(); ++p)
        WritePage(static_cast<int>(p) + 1, pages.FullPages[p]);
    CurrentPage = NumberPages();
    Memo = CurrentPageMemo();
    Notify();
}

void TimingLogType::AddToLog(const std::string& s, bool OKToPrint) {
    for (const std::string& line : SplitLogText(s)) {
        // The serial copy gets the page lines of the line, without their blank, so that a printer on it
        // prints what the pages hold.
        std::string copy;
        for (const std::string& piece : LogLinesOf(line)) {
            AddLine(piece, OKToPrint);
            copy += piece + "\r\n";
        }
        // Lines of a race being loaded went out when they were logged.
        if (OKToPrint) SendToSerialCopy(copy);
    }
    // An operator reading an earlier page keeps it undisturbed. If the last page was showing when
    // it filled, PageFull has already moved CurrentPage on.
    if (CurrentPage == NumberPages()) Memo = CurrentPageMemo();
    Notify();
}

void TimingLogType::SendToSerialCopy(const std::string& bytes) {
    // A port that is busy skips the line, whole: nothing waits for it and nothing is queued.
    TimingLogSerialCopy& copy = Installed<TimingLogSerialCopy>::Get();
    const int free = copy.FreeOutputSpace();
    // Both tests must hold: 200 free bytes refuse even a short line, and 300 take a line of 300
    // but not of 301. Testing against 200 first also keeps a negative count from turning into a
    // huge one in the cast.
    if (free > 200 && static_cast<std::size_t>(free) >= bytes.size()) copy.Write(bytes);
}

void TimingLogType::AddLine(const std::string& line, bool OKToPrint) {
    // AddLogLine returns true when this line filled the page, which must then be closed before the
    // next line comes.
    if (AddLogLine(race_->TimingLogPages, line)) PageFull(OKToPrint);
}

void TimingLogType::PageFull(bool OKToPrint) {
    TimingLogPagesType& pages = race_->TimingLogPages;
    // Printing comes before CloseLogPage because it reads the page from CurrentPageMemo, and
    // NumberPages is still this page's own number: 3 when two full pages are stored.
    if (OKToPrint && race_->HeaderPage.AutoPrint) {
        TimingLogPrinter& printer = Installed<TimingLogPrinter>::Get();
        std::string caption = printer.Caption();
        std::string printed = "Printed " + printer.PrintedAt() + " - Page " + std::to_string(NumberPages());
        printer.PrintPage(TimingLogPrintText(caption, printed, pages.CurrentPageMemo, AutoPrintCreditAddress), caption);
    }
    // Must be read before the page is closed, because closing raises NumberPages and the
    // comparison would then fail.
    const bool showingLast = CurrentPage == NumberPages();
    CloseLogPage(pages);
    // After closing, the number of full pages is also the number of the page just stored, and
    // back() is its text.
    WritePage(static_cast<int>(pages.FullPages.size()), pages.FullPages.back());
    if (showingLast) ++CurrentPage;
}

// The record needs LogPageLines lines of at least LogLineWidth characters, as stored pages have;
// the copy below does not check lengths.
void TimingLogType::WritePage(int pageNum, const std::vector<std::string>& record) {
    if (!file_ || writeFailed_) return;
    std::array<char, LogRecordSize> buffer{};
    for (int k = 0; k < LogPageLines; ++k) {
        // A line is one length byte and then its characters, with no line break. At 80 characters
        // a line takes 81 bytes, so the one with k = 2 starts at byte 162.
        char* slot = buffer.data() + k * (LogLineWidth + 1);
        slot[0] = static_cast<char>(LogLineWidth);
        std::copy_n(record[k].data(), LogLineWidth, slot + 1);
    }
    // Each page has a fixed place, so writing one again replaces it. Page 3 starts at 2 * 4455 =
    // 8910.
    long offset = static_cast<long>(pageNum - 1) * LogRecordSize;
    // The steps run in order and stop at the first failure. Flushing each page hands it to the
    // operating system at once instead of when the file is closed.
    bool ok = std::fseek(file_, offset, SEEK_SET) == 0 &&
              std::fwrite(buffer.data(), 1, buffer.size(), file_) == buffer.size() && std::fflush(file_) == 0;
    if (!ok) {
        // Reported once; the pages stay in memory and in the race file.
        writeFailed_ = true;
        ShowError("Error with log file");
    }
}

std::vector<std::string> TimingLogType::PageLines(int PageNum) const {
    return TimingLogPageLines(race_->TimingLogPages, PageNum);
}

void TimingLogType::LoadPage(int PageNum) {
    Memo = PageLines(PageNum);
    Notify();
}

std::string TimingLogType::PageLabel() const {
    return "Page " + std::to_string(CurrentPage) + " of " + std::to_string(NumberPages());
}

void TimingLogType::PreviousPage() {
    // The test keeps CurrentPage from falling below 1, even if the command comes while its button
    // should be disabled.
    if (!PreviousPageEnabled()) return;
    --CurrentPage;
    LoadPage(CurrentPage);
}

void TimingLogType::NextPage() {
    if (!NextPageEnabled()) return;
    ++CurrentPage;
    LoadPage(CurrentPage);
}

std::vector<std::string> TimingLogType::FindBib(const std::string& bib) const {
    std::string b = UpperAscii(bib);
    std::vector<std::string> found;
    // The search includes the page being filled. Lines are matched before trimming, because the
    // blank NamesBib needs can be the padding at the end of a stored line.
    for (int p = 1; p <= NumberPages(); ++p)
        for (const std::string& line : PageLines(p))
            if (NamesBib(line, b)) found.push_back(TrimBlanks(line));
    return found;
}

void TimingLogType::FindButtonClick() {
    std::string answer;
    if (!Prompt().InputLine("Find", "Bib to find :", answer)) return;
    // Upper-cased here as well as in FindBib so that the messages show the bib as it was searched
    // for.
    std::string b = UpperAscii(answer);
    std::vector<std::string> found = FindBib(b);
    if (found.empty()) {
        ShowInformation(b + "\r" + "Sorry, bib not found");
        return;
    }
    std::string results;
    for (const std::string& line : found)
        results += "\r" + line;
    ShowInformation("Results of Find for bib " + b + "\r\r" + results);
}

std::vector<TimingLogPrintJob> TimingLogType::PrintJobs(int copies, bool collate, bool allPages, int fromPage,
                                                        int toPage, const std::string& caption,
                                                        const std::string& printedAt) {
    std::vector<TimingLogPrintJob> jobs;
    if (collate && !ConfirmYesNo("Collate not available here!\r\rContinue ?")) return jobs;
    // Both page limits are included: two copies of pages 2 to 3 give jobs for pages 2, 3, 2, 3.
    // With no copies the list is empty.
    for (int copy = 1; copy <= copies; ++copy)
        for (int p = 1; p <= NumberPages(); ++p) {
            if (!allPages && (p < fromPage || p > toPage)) continue;
            std::string printed =
                "Printed " + printedAt + " - Page " + std::to_string(p) + " of " + std::to_string(NumberPages());
            jobs.push_back({p, caption + " Page " + std::to_string(p),
                            TimingLogPrintText(caption, printed, PageLines(p), PrintCreditAddress)});
        }
    return jobs;
}

std::vector<std::string> TimingLogPrintText(const std::string& caption, const std::string& printedLine,
                                            const std::vector<std::string>& pageLines,
                                            const std::string& creditAddress) {
    std::vector<std::string> lines{LogPrintHeading, caption, printedLine, ""};
    lines.insert(lines.end(), pageLines.begin(), pageLines.end());
    lines.insert(lines.end(), {"", "", LogCreditText + creditAddress});
    return lines;
}

void AddToLog(const std::string& s, bool OKToPrint) {
    TimingLog.AddToLog(s, OKToPrint);
}

// Leaves the raw timer data alone; only ClearTimingLogCommand empties that too.
void ClearTimingLog() {
    TimingLog.ClearLog(DataPath);
}

void ClearTimingLogCommand() {
    if (!ConfirmOKCancel("Clear the timing log and the raw data list?\r\r(this cannot be undone!)")) return;
    ClearTimingLog();
    ClearRawTimerData(Race.RawTimerData);
    ShowInformation("Timing Log Cleared");
}
