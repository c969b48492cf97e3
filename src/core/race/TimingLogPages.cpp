#include "core/race/TimingLogPages.h"

#include "core/race/TextAndTime.h"

namespace {

// A page line keeps one column free for the blank that follows every line, so that a bib at the end of a
// line is still followed by a blank when the page is stored 80 characters wide.
constexpr std::size_t WrapWidth = LogLineWidth - 1;

// True when the word that ends just before position End is "bib" or "Bib".
bool BibWordBefore(const std::string& line, std::size_t end) {
    if (end < 3) return false;
    std::string word = line.substr(end - 3, 3);
    return (word == "bib" || word == "Bib") && (end == 3 || line[end - 4] == ' ');
}

// Breaks a long line at the last blank that fits, or hard at the width when a word is longer than a line. The
// word "bib" stays on the line of its number, where the find looks for both.
void WrapLine(std::string line, std::vector<std::string>& pieces) {
    while (line.size() > WrapWidth) {
        std::size_t cut = line.rfind(' ', WrapWidth);
        if (cut != std::string::npos && BibWordBefore(line, cut) && cut > 4) {
            std::size_t earlier = line.rfind(' ', cut - 4);
            if (earlier != std::string::npos && earlier > 0) cut = earlier;
        }
        if (cut == std::string::npos || cut == 0) {
            pieces.push_back(line.substr(0, WrapWidth));
            line.erase(0, WrapWidth);
        } else {
            pieces.push_back(line.substr(0, cut));
            line.erase(0, cut + 1);
        }
    }
    pieces.push_back(line);
}

} // namespace

// CR LF, CR and LF each end a line; a break at the very end adds no empty line.
std::vector<std::string> SplitLogText(const std::string& s) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> LogLinesOf(const std::string& s) {
    std::vector<std::string> pieces;
    for (const std::string& line : SplitLogText(s))
        WrapLine(line, pieces);
    return pieces;
}

bool AddLogLine(TimingLogPagesType& pages, const std::string& line) {
    pages.CurrentPageMemo.push_back(line + " ");
    return pages.CurrentPageMemo.size() >= static_cast<std::size_t>(LogPageLines);
}

void CloseLogPage(TimingLogPagesType& pages) {
    std::vector<std::string> record;
    record.reserve(LogPageLines);
    for (const std::string& l : pages.CurrentPageMemo)
        record.push_back(PadRight(l, LogLineWidth));
    record.resize(LogPageLines, std::string(LogLineWidth, ' '));
    pages.FullPages.push_back(std::move(record));
    pages.CurrentPageMemo.clear();
}

void AddToLogPages(TimingLogPagesType& pages, const std::string& s) {
    for (const std::string& line : LogLinesOf(s))
        if (AddLogLine(pages, line)) CloseLogPage(pages);
}

std::vector<std::string> TimingLogPageLines(const TimingLogPagesType& pages, int PageNum) {
    if (PageNum == pages.NumberPages()) return pages.CurrentPageMemo;
    if (PageNum < 1 || PageNum > pages.NumberPages()) return {};
    return pages.FullPages[static_cast<std::size_t>(PageNum - 1)];
}

void ClearTimingLogPages(TimingLogPagesType& pages) {
    pages.FullPages.clear();
    pages.CurrentPageMemo.clear();
}
