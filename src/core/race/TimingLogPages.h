#pragma once
// The paging of the timing log, on the pages the race keeps (TimingLogPagesType): how a text becomes log lines
// and how lines fill pages of 55 lines of 80 characters.

#include "core/race/Race.h"

#include <string>
#include <vector>

constexpr int LogPageLines = 55;
constexpr int LogLineWidth = 80;

// The lines of a text: CR LF, CR and LF each end a line; a break at the very end adds no empty line.
std::vector<std::string> SplitLogText(const std::string& s);
// The page lines of a text: line breaks split it, and a line too long for a page line goes on over the next
// ones, so that nothing is cut.
std::vector<std::string> LogLinesOf(const std::string& s);
// Adds one page line (with the blank that follows every line). True when it filled the page being filled,
// which CloseLogPage then stores.
bool AddLogLine(TimingLogPagesType& pages, const std::string& line);
// The page being filled becomes the last of FullPages, padded to 55 lines of 80 characters.
void CloseLogPage(TimingLogPagesType& pages);
// Every page line of the text, as AddLogLine adds them.
void AddToLogPages(TimingLogPagesType& pages, const std::string& s);
// The lines of page PageNum: 55 lines of 80 characters for a full page, the lines so far for the last.
std::vector<std::string> TimingLogPageLines(const TimingLogPagesType& pages, int PageNum);
void ClearTimingLogPages(TimingLogPagesType& pages);
