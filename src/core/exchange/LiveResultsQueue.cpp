/*
 * Keeps the live-results entries waiting in a ring inside the race header and cuts a report into
 * such entries. LTQueueAdd passes through LTQueueAddAll, which checks the room for the whole batch
 * before Append writes at the tail. Apart from turning a zero head into 1, nothing here moves the
 * head.
 */
#include "core/exchange/LiveResultsQueue.h"

#include "core/exchange/ReportBuffer.h"
#include "core/seams/Prompter.h"

namespace {

int Next(int Index) {
    return Index >= LTQueueSize ? 1 : Index + 1;
}

void Append(HeaderType& Header, const LTQueueItem& Item) {
    // A header with both indexes at 0 counts as empty; the ring itself runs from 1 to LTQueueSize.
    if (Header.LTQueueHead == 0) Header.LTQueueHead = 1;
    if (Header.LTQueueTail == 0) Header.LTQueueTail = 1;
    LTQueueType& entry = Header.LTQueue[Header.LTQueueTail];
    entry.LTTask = Item.Task;
    entry.LTWho = Item.Who;
    entry.LTToSend = Item.ToSend;
    if (Item.Task == 'R') entry.LTReport = {Item.LTName, Item.LTLine};
    Header.LTQueueTail = Next(Header.LTQueueTail);
}

} // namespace

int LTQueuePending(const HeaderType& Header) {
    // After the tail has wrapped the difference is negative: head at LTQueueSize and tail at 2
    // leave 2 waiting.
    int pending = Header.LTQueueTail - Header.LTQueueHead;
    if (pending < 0) pending += LTQueueSize;
    return pending;
}

int LTQueueRoom(const HeaderType& Header) {
    return LTQueueCapacity - LTQueuePending(Header);
}

bool LTQueueAdd(HeaderType& Header, char Task, int32_t Who, const std::string& ToSend, const std::string& LTName,
                const std::string& LTLine) {
    return LTQueueAddAll(Header, {{Task, Who, ToSend, LTName, LTLine}});
}

bool LTQueueAddAll(HeaderType& Header, const std::vector<LTQueueItem>& Items) {
    // A full ring would make head and tail meet and read as empty: refuse rather than lose what waits.
    if (static_cast<int>(Items.size()) > LTQueueRoom(Header)) {
        ShowWarning(LTQueueFullMessage);
        return false;
    }
    for (const LTQueueItem& item : Items)
        Append(Header, item);
    return true;
}

std::vector<LTQueueItem> AttachedReportItems(const std::vector<std::string>& Lines, const std::string& Name) {
    std::vector<LTQueueItem> items;
    items.push_back({'R', 1, "", Name, ""});
    const std::size_t count = Lines.size();
    std::size_t i = 0;
    while (i < count) {
        if (Lines[i] == PageMarker) {
            if (count - i - 1 > 3) items.push_back({'R', 3, "", Name, ""});
            ++i;
            continue;
        }
        std::string chunk;
        int taken = 0;
        while (i < count && taken < 50 && Lines[i] != PageMarker) {
            // The 3 is the length of "^^^": 150 characters and a line of 48 make 201 and end the
            // chunk. The first line is taken at any length, so the loop always advances.
            if (taken > 0 && chunk.size() + Lines[i].size() + 3 > 200) break;
            chunk += Lines[i] + "^^^";
            ++taken;
            ++i;
        }
        items.push_back({'R', 2, "", Name, chunk});
    }
    items.push_back({'R', 4, "", Name, ""});
    return items;
}
