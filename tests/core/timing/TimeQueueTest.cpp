/*
 * Exercises the impulse queue through its public calls: Put stores an impulse unless the same
 * input had one too recently, Get hands entries back oldest first, and Clear resets the entries
 * together with the per-input memory. Each test builds its own queue, so no state passes between
 * tests. Times are milliseconds of the day, and the ordering tests space the impulses of one input
 * by at least Delay so that the debounce rejects none of them.
 */
#include "core/timing/TimeQueue.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t Delay = 2500;
constexpr int32_t Midnight = 86400000;

TEST(TimeQueue, EmptyGivesZeros) {
    ImpulseQueue q;
    EXPECT_FALSE(q.NotEmpty());
    // Filled with other values first, so the comparison below shows that a failed Get resets the
    // entry instead of leaving it as it was.
    TimeQueueType e{7, 8, 9, "x"};
    EXPECT_FALSE(q.Get(e));
    EXPECT_EQ(e, TimeQueueType{});
}

TEST(TimeQueue, KeepsOrderAcrossTheWrap) {
    ImpulseQueue q;
    // Go round the ring more than twice with a few entries pending at a time.
    int32_t next = 0, expected = 0;
    for (int round = 0; round < 300; ++round) {
        // One input recurs only every 4 * 3000 = 12000 ms, well beyond Delay. The 300 rounds pass
        // 900 entries through a ring of 400.
        for (int i = 0; i < 3; ++i, ++next)
            ASSERT_TRUE(q.Put(1 + next % 4, 10000 + next * 3000, next, std::to_string(next), Delay));
        for (int i = 0; i < 3; ++i, ++expected) {
            TimeQueueType e;
            ASSERT_TRUE(q.Get(e));
            EXPECT_EQ(e,
                      (TimeQueueType{1 + expected % 4, 10000 + expected * 3000, expected, std::to_string(expected)}));
        }
    }
    EXPECT_FALSE(q.NotEmpty());
}

// The ring holds 400; what comes on top waits behind it in order and nothing is overwritten.
TEST(TimeQueue, FullRingLosesNothing) {
    for (int total : {399, 400, 401, 1000}) {
        SCOPED_TRACE(total);
        ImpulseQueue q;
        for (int i = 0; i < total; ++i)
            ASSERT_TRUE(q.Put(2, 1000 + i * Delay, i, "", Delay));
        EXPECT_EQ(q.Pending(), total);
        // With 401 entries one waits behind the ring, with 1000 it is 600.
        EXPECT_EQ(q.WaitingBehindRing(), total > TimeQueueSize ? total - TimeQueueSize : 0);
        // New arrivals while it is drained still go behind the older ones.
        TimeQueueType e;
        ASSERT_TRUE(q.Get(e));
        EXPECT_EQ(e.TTime, 1000);
        // The Get above has just freed a slot. If this entry took it ahead of those still waiting,
        // the loop below would meet its time too early.
        ASSERT_TRUE(q.Put(2, 1000 + total * Delay, total, "", Delay));
        for (int i = 1; i <= total; ++i) {
            ASSERT_TRUE(q.Get(e));
            ASSERT_EQ(e.TTime, 1000 + i * Delay) << i;
        }
        EXPECT_FALSE(q.Get(e));
        EXPECT_EQ(q.Pending(), 0);
    }
}

TEST(TimeQueue, ClearEmptiesEverythingAndForgetsTheDelay) {
    ImpulseQueue q;
    // More than the ring's 400, so Clear also has 50 waiting entries to remove.
    for (int i = 0; i < 450; ++i)
        q.Put(1, 1000 + i * Delay, 0, "", Delay);
    q.Clear();
    EXPECT_FALSE(q.NotEmpty());
    EXPECT_EQ(q.TimeQueueHead, 1);
    EXPECT_EQ(q.TimeQueueTail, 1);
    // A stored time of 0 means no impulse yet. If the old time survived, the Put below, 1 ms after
    // the last one, would be rejected.
    for (int input = 1; input <= 4; ++input)
        EXPECT_EQ(q.LastQueuedOn(input), 0);
    // The first impulse after a clear is always accepted.
    EXPECT_TRUE(q.Put(1, 1000 + 449 * Delay + 1, 0, "", Delay));
}

TEST(TimeQueue, Debounce) {
    struct Case {
        const char* What;
        int32_t First, Second;
        bool SecondKept;
    } cases[] = {
        {"2.4 s apart", 50000, 52400, false},
        {"2.5 s apart", 50000, 52500, true},
        {"same time", 50000, 50000, false},
        {"earlier is always kept", 50000, 49000, true},
        {"across midnight", Midnight - 1000, 500, true},
        {"just before midnight", Midnight - 3000, Midnight - 600, false},
        // A first impulse at midnight exactly stores 0, which means none: the next one is not held back.
        {"first at time of day 0", 0, 100, true},
        {"then within the delay of 0 + 100", 100, 2500, false},
    };
    for (const Case& c : cases) {
        ImpulseQueue q;
        ASSERT_TRUE(q.Put(2, c.First, 0, "", Delay)) << c.What;
        EXPECT_EQ(q.Put(2, c.Second, 0, "", Delay), c.SecondKept) << c.What;
        EXPECT_EQ(q.Pending(), c.SecondKept ? 2 : 1) << c.What;
        // A rejected impulse leaves the stored time alone, so the delay runs from the last
        // accepted one.
        EXPECT_EQ(q.LastQueuedOn(2), c.SecondKept ? c.Second : c.First) << c.What;
    }
}

TEST(TimeQueue, EachInputHasItsOwnMemory) {
    ImpulseQueue q;
    EXPECT_TRUE(q.Put(1, 50000, 0, "", Delay));
    EXPECT_TRUE(q.Put(2, 50100, 0, "", Delay));
    EXPECT_TRUE(q.Put(3, 50200, 0, "", Delay));
    EXPECT_FALSE(q.Put(1, 51000, 0, "", Delay));
    EXPECT_TRUE(q.Put(4, 51000, 0, "", Delay));
    EXPECT_EQ(q.Pending(), 4);
}

TEST(TimeQueue, HugeDelayDoesNotOverflow) {
    ImpulseQueue q;
    // Stored time plus delay, 86399999 + 2147483647, would not fit in int32_t.
    EXPECT_TRUE(q.Put(1, Midnight - 1, 0, "", 2147483647));
    EXPECT_FALSE(q.Put(1, Midnight - 1, 0, "", 2147483647));
    EXPECT_TRUE(WithinDelay(2147483000, 2147483600, 2147483647));
}

} // namespace
