/*
 * Collects log lines into pages: the open page in CurrentPageMemo, full ones in pages_ and, when a
 * folder is given, in a file of fixed-size records. AddToLog splits and wraps the text, AddLine
 * appends each piece, and PageFull prints, stores and closes a page that has reached its length.
 * Memo is the page on view and follows new lines only while that is the last page. Finding and
 * printing read every page, the open one included, through PageLines.
 */
#include "core/timing/TimingLog.h"

#include "core/program/HeaderPage.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "core/timing/RawTimerData.h"

#include <algorithm>
#include <array>
#include <cctype>

TimingLogType TimingLog;
namespace {

// Lets the log run without a printer, but reports the lack when a page is actually sent, so an
// expected printout does not vanish unnoticed.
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

// A page line keeps one column free for the blank that follows every line, so that a bib at the end of a
// line is still followed by a blank when the page is stored 80 characters wide.
constexpr std::size_t WrapWidth = LogLineWidth - 1;

// Changes only a to z and leaves other bytes alone, so the result does not depend on the locale.
std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// CR LF, CR and LF each end a line; a break at the very end adds no empty line.
std::vector<std::string> SplitAtLineBreaks(const std::string& s) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
        if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        lines.push_back(line);
        line.clear();
    }
    // An empty text still gives one empty line, so it can be logged as a blank. "a\n" gives one
    // line and "a\n\nb" gives three.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

// True when the word that ends just before position End is "bib" or "Bib".
bool BibWordBefore(const std::string& line, std::size_t end) {
    if (end < 3) return false;
    std::string word = line.substr(end - 3, 3);
    // The word must start the line or follow a blank, so a name such as "Habib" does not count.
    // Testing end == 3 first keeps end - 4 from going below zero.
    return (word == "bib" || word == "Bib") && (end == 3 || line[end - 4] == ' ');
}

// Breaks a long line at the last blank that fits, or hard at the width when a word is longer than a line. The
// word "bib" stays on the line of its number, where the find looks for both.
std::vector<std::string> WrapLine(std::string line) {
    std::vector<std::string> pieces;
    while (line.size() > WrapWidth) {
        // The search starts at WrapWidth itself, since a blank there leaves a piece of exactly the
        // full width.
        std::size_t cut = line.rfind(' ', WrapWidth);
        if (cut != std::string::npos && BibWordBefore(line, cut) && cut > 4) {
            // Moves the cut to the blank before "bib". With the cut at 60 the word fills 57 to 59,
            // so the new cut is 56 and the word starts the next piece.
            std::size_t earlier = line.rfind(' ', cut - 4);
            if (earlier != std::string::npos && earlier > 0) cut = earlier;
        }
        // A cut at 0 would give an empty piece, so a line whose only fitting blank is its first
        // character is cut hard as well. A hard cut loses nothing, while a cut at a blank drops
        // that blank.
        if (cut == std::string::npos || cut == 0) {
            pieces.push_back(line.substr(0, WrapWidth));
            line.erase(0, WrapWidth);
        } else {
            pieces.push_back(line.substr(0, cut));
            line.erase(0, cut + 1);
        }
    }
    pieces.push_back(line);
    return pieces;
}

// The blank after the number makes the match exact: bib 1 is not found in "bib 12 ". It relies on
// the blank AddLine puts after every line.
bool NamesBib(const std::string& line, const std::string& bib) {
    return line.find("bib " + bib + " ") != std::string::npos || line.find("Bib " + bib + " ") != std::string::npos;
}

// The folder must not be empty, because back() needs a character; ClearLog tests this first.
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

TimingLogType::~TimingLogType() {
    if (file_) std::fclose(file_);
}

void TimingLogType::Notify() {
    if (Changed) Changed();
}

void TimingLogType::ClearLog(const std::string& folder) {
    Memo.clear();
    CurrentPageMemo.clear();
    pages_.clear();
    NumberPages = 1;
    CurrentPage = 1;
    writeFailed_ = false;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    path_.clear();
    if (!folder.empty()) {
        path_ = JoinFolder(folder, LogFileName);
        // Opening with "wb" empties an existing log file. If it fails, file_ stays null, WritePage
        // does nothing and the log goes on in memory.
        file_ = std::fopen(path_.c_str(), "wb");
        if (!file_) ShowError("Error with log file");
    }
    Notify();
}

void TimingLogType::AddToLog(const std::string& s, bool OKToPrint) {
    for (const std::string& line : SplitAtLineBreaks(s)) {
        for (const std::string& piece : WrapLine(line))
            AddLine(piece, OKToPrint);
        // The serial copy gets the line as logged, without the blank; a port that is busy skips it.
        TimingLogSerialCopy& copy = Installed<TimingLogSerialCopy>::Get();
        if (copy.FreeOutputSpace() > 200) copy.Write(line + "\r\n");
    }
    // If the last line filled the page, CurrentPage has moved on with NumberPages and Memo becomes
    // the new, empty page.
    if (CurrentPage == NumberPages) Memo = CurrentPageMemo;
    Notify();
}

void TimingLogType::AddLine(const std::string& line, bool OKToPrint) {
    CurrentPageMemo.push_back(line + " ");
    // Tested after each piece, so a wrapped line may begin on one page and end on the next.
    if (CurrentPageMemo.size() >= static_cast<std::size_t>(LogPageLines)) PageFull(OKToPrint);
}

void TimingLogType::PageFull(bool OKToPrint) {
    // Printing comes first, while NumberPages is still this page's number and CurrentPageMemo
    // still holds its lines.
    if (OKToPrint && HeaderPage.AutoPrint) {
        TimingLogPrinter& printer = Installed<TimingLogPrinter>::Get();
        std::string caption = printer.Caption();
        std::string printed = "Printed " + printer.PrintedAt() + " - Page " + std::to_string(NumberPages);
        printer.PrintPage(TimingLogPrintText(caption, printed, CurrentPageMemo, AutoPrintCreditAddress), caption);
    }
    std::vector<std::string> record;
    record.reserve(LogPageLines);
    for (const std::string& line : CurrentPageMemo)
        record.push_back(PadRight(line, LogLineWidth));
    // WritePage copies LogLineWidth characters from each of LogPageLines lines, so a record must
    // be complete in both directions before it is written.
    record.resize(LogPageLines, std::string(LogLineWidth, ' '));
    WritePage(record);
    // Page n is stored at index n - 1, so pages_ has one entry fewer than NumberPages. The move
    // leaves record empty, which is why the file is written first.
    pages_.push_back(std::move(record));
    // Compared before NumberPages grows: a view of the last page moves to the new one, while a
    // view of an older page stays where it is.
    if (CurrentPage == NumberPages) ++CurrentPage;
    ++NumberPages;
    CurrentPageMemo.clear();
}

void TimingLogType::WritePage(const std::vector<std::string>& record) {
    if (!file_ || writeFailed_) return;
    std::array<char, LogRecordSize> buffer{};
    for (int k = 0; k < LogPageLines; ++k) {
        // Each line takes a length byte and then its text. At 80 characters a slot is 81 bytes, so
        // the third line starts at byte 162.
        char* slot = buffer.data() + k * (LogLineWidth + 1);
        slot[0] = static_cast<char>(LogLineWidth);
        std::copy_n(record[k].data(), LogLineWidth, slot + 1);
    }
    // NumberPages is still the page being written: page 1 goes to offset 0 and page 3 behind two
    // records.
    long offset = static_cast<long>(NumberPages - 1) * LogRecordSize;
    bool ok = std::fseek(file_, offset, SEEK_SET) == 0 &&
              std::fwrite(buffer.data(), 1, buffer.size(), file_) == buffer.size() && std::fflush(file_) == 0;
    if (!ok) {
        // Reported once; the pages stay in memory and in the race file.
        writeFailed_ = true;
        ShowError("Error with log file");
    }
}

std::vector<std::string> TimingLogType::PageLines(int PageNum) const {
    // The open page is not in pages_ yet, so it must be caught before the index below. Other
    // numbers outside the log give an empty page.
    if (PageNum == NumberPages) return CurrentPageMemo;
    if (PageNum < 1 || PageNum > NumberPages) return {};
    return pages_[static_cast<std::size_t>(PageNum - 1)];
}

void TimingLogType::LoadPage(int PageNum) {
    // Changes the text only; the callers here set CurrentPage beforehand.
    Memo = PageLines(PageNum);
    Notify();
}

std::string TimingLogType::PageLabel() const {
    return "Page " + std::to_string(CurrentPage) + " of " + std::to_string(NumberPages);
}

void TimingLogType::PreviousPage() {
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
    for (int p = 1; p <= NumberPages; ++p)
        for (const std::string& line : PageLines(p))
            if (NamesBib(line, b)) found.push_back(TrimBlanks(line));
    return found;
}

void TimingLogType::FindButtonClick() {
    std::string answer;
    if (!Prompt().InputLine("Find", "Bib to find :", answer)) return;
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
    // A refusal returns no jobs, so nothing is printed.
    if (collate && !ConfirmYesNo("Collate not available here!\r\rContinue ?")) return jobs;
    for (int copy = 1; copy <= copies; ++copy)
        for (int p = 1; p <= NumberPages; ++p) {
            // Both ends count: 2 to 3 of 5 pages gives pages 2 and 3. Numbers beyond the log match
            // nothing.
            if (!allPages && (p < fromPage || p > toPage)) continue;
            std::string printed =
                "Printed " + printedAt + " - Page " + std::to_string(p) + " of " + std::to_string(NumberPages);
            jobs.push_back({p, caption + " Page " + std::to_string(p),
                            TimingLogPrintText(caption, printed, PageLines(p), PrintCreditAddress)});
        }
    return jobs;
}

std::vector<std::string> TimingLogPrintText(const std::string& caption, const std::string& printedLine,
                                            const std::vector<std::string>& pageLines,
                                            const std::string& creditAddress) {
    // Four lines go above the page and three below, so a page of n lines prints as n + 7.
    std::vector<std::string> lines{LogPrintHeading, caption, printedLine, ""};
    lines.insert(lines.end(), pageLines.begin(), pageLines.end());
    lines.insert(lines.end(), {"", "", LogCreditText + creditAddress});
    return lines;
}

void AddToLog(const std::string& s, bool OKToPrint) {
    TimingLog.AddToLog(s, OKToPrint);
}

void ClearTimingLog() {
    TimingLog.ClearLog(DataPath);
}

void ClearTimingLogCommand() {
    // Asked before anything is touched: on cancel, both the log and the raw data stay as they are.
    if (!ConfirmOKCancel("Clear the timing log and the raw data list?\r\r(this cannot be undone!)")) return;
    ClearTimingLog();
    ClearRawTimerData();
    ShowInformation("Timing Log Cleared");
}
