// The simulator's messages decode to exactly the impulse they were written for, for every timer type.
#include "core/timing/TimerMessages.h"

#include "core/timing/TimerTables.h"

#include <gtest/gtest.h>

namespace {

// A fresh decoder per call keeps leftovers of one message out of the next. Returning every reading
// lets the caller catch extra impulses as well as missing ones.
std::vector<TimerReading> Decode(int type, const std::string& bytes) {
    SerialTimerDecoder d(type);
    TimerFeed feed;
    d.Receive(bytes, feed);
    return feed.Readings;
}

TEST(TimerMessages, EveryMessageDecodesToItsImpulse) {
    // The last value, 86399999, is the final millisecond of the day; 36930123 is 10:15:30.123.
    const int32_t times[] = {1, 999, 36930123, 86399999};
    for (int type = 0; type < NumSerialTimerTypes; ++type) {
        int written = 0;
        for (int channel = 1; channel <= 16; ++channel) {
            for (int32_t t : times) {
                for (const char* bib : {"", "7", "123"}) {
                    TimerReading r{channel, t, bib};
                    auto message = TimerMessage(type, r);
                    // No message means the type cannot express this combination of channel, time
                    // and bib.
                    if (!message) continue;
                    ++written;
                    EXPECT_EQ(Decode(type, *message), std::vector<TimerReading>{r})
                        << "type " << type << " channel " << channel << " time " << t << " bib " << bib;
                }
            }
        }
        // Every type but the elapsed-time one can send at least a start and a finish.
        if (type != TimerAlgeTdC4000) {
            // Keeps the test from passing because everything was skipped: two channels at four
            // times each make 8 messages, even if only one bib form is accepted.
            EXPECT_GE(written, 2 * 4) << type;
        }
    }
}

TEST(TimerMessages, ElapsedTimesOfTheTdC4000) {
    for (int bib : {0, 12, 999}) {
        // The bib travels inside the channel number, so bib 12 becomes 1012 and the bib text stays
        // empty.
        TimerReading r{ElapsedChannelBase + bib, 83450, ""};
        auto message = TimerMessage(TimerAlgeTdC4000, r);
        ASSERT_TRUE(message);
        EXPECT_EQ(Decode(TimerAlgeTdC4000, *message), std::vector<TimerReading>{r});
    }
    EXPECT_FALSE(TimerMessage(TimerAlgeTdC4000, {1000, 83455, ""})); // hundredths only
    // Channel 2000 would need bib 1000, which has no room in three digits, and channel 1 below
    // lies under the base.
    EXPECT_FALSE(TimerMessage(TimerAlgeTdC4000, {2000, 83450, ""}));
    EXPECT_FALSE(TimerMessage(TimerAlgeTdC4000, {1, 83450, ""}));
}

TEST(TimerMessages, WhatATypeCannotSend) {
    EXPECT_FALSE(TimerMessage(TimerTag650, {4, 50000, ""}));
    EXPECT_FALSE(TimerMessage(TimerAlgeTimy, {9, 50000, ""}));
    // A bib the line cannot carry makes the whole message fail, so it is not silently lost.
    EXPECT_FALSE(TimerMessage(TimerTagCP520, {1, 50000, "12"})); // sends no bib
    EXPECT_FALSE(TimerMessage(TimerREI2, {1, 50000, "abc"}));
    EXPECT_FALSE(TimerMessage(TimerTagCP540, {1, 50000, "12345"}));
    // One past the last millisecond of the day; the next line goes one past input 16.
    EXPECT_FALSE(TimerMessage(TimerTagCP520, {1, 86400000, ""}));
    EXPECT_FALSE(TimerMessage(TimerTagCP520, {17, 50000, ""}));
}

TEST(TimerMessages, LibraryAndUsbForms) {
    // One decoder can serve all 16 messages because each library message replaces the buffer.
    SerialTimerDecoder d(TimerPTBLibrary);
    for (int input = 1; input <= 16; ++input) {
        auto m = PTBMessage(input, 36930123);
        ASSERT_TRUE(m);
        EXPECT_EQ(d.ParseLibraryMessage(*m), (TimerReading{input, 36930123, ""}));
    }
    EXPECT_FALSE(PTBMessage(0, 1));
    // The line carries a single channel digit, 0 to 7 for inputs 1 to 8, which is why 9 is refused
    // below.
    for (int input = 1; input <= 8; ++input) {
        auto line = USBTimyLine(input, 36930123);
        ASSERT_TRUE(line);
        EXPECT_EQ(DecodeUSBTimyLine(*line), (TimerReading{input, 36930123, ""}));
    }
    EXPECT_FALSE(USBTimyLine(9, 1));
}

} // namespace
