#pragma once
// The race's queue of operator messages and attached report lines for the live-results service: a ring of
// LTQueueSize entries in the race header, sent in order by the live-results sender.

#include "core/race/Race.h"

#include <cstdint>
#include <string>
#include <vector>

// A queue entry that is not sent yet. At most LTQueueSize - 1 wait: head = tail is an empty queue.
constexpr int LTQueueCapacity = LTQueueSize - 1;
int LTQueuePending(const HeaderType& Header);
int LTQueueRoom(const HeaderType& Header);

inline constexpr const char* LTQueueFullMessage =
    "The live-results queue is full.\r\rNothing more can be queued until the messages and reports waiting in it "
    "have been sent.";
// Appends an entry; a full queue refuses it, after the warning, and returns false.
bool LTQueueAdd(HeaderType& Header, char Task, int32_t Who, const std::string& ToSend, const std::string& LTName,
                const std::string& LTLine);
// The entries of a whole attached report go in together or not at all.
struct LTQueueItem {
    char Task = 'R';
    int32_t Who = 0;
    std::string ToSend;
    std::string LTName;
    std::string LTLine;
};
bool LTQueueAddAll(HeaderType& Header, const std::vector<LTQueueItem>& Items);

// The entries that attach a report: its start, its lines in chunks of up to 50 lines and about 200
// characters joined with "^^^", a page mark at each page end that more than 3 lines follow, and its end.
std::vector<LTQueueItem> AttachedReportItems(const std::vector<std::string>& Lines, const std::string& Name);
