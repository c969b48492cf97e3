/*
 * Checks the built-in timer tables against a list written out by hand: line settings, input
 * counts, input names and default mappings for serial, network and USB timers. Rows holds the
 * expected serial values and Expected builds the mapping for each kind of row. The remaining tests
 * cover single names, the fallback for a stored type outside a table, the line settings derived
 * from a row and the factory timing data.
 */
#include "core/timing/TimerTables.h"

#include <gtest/gtest.h>

namespace {

// Index is the value stored as the timer type, so the order of the list is part of what is tested:
// moving a row would change the meaning of stored settings.
struct Row {
    int Index;
    const char* Item;
    int Baud, Bits, Stop, Inputs;
    char DualKind; // 'A', 'B' or '-' for all zero
    const char* FirstName;
    const char* LastName; // name of the last input the row has, "" when unnamed
};

// Rows with inputs but two empty names, such as 4, 9, 12 and 13, are expected to have no names at
// either end.
const Row Rows[] = {
    {0, "none", 0, 0, 0, 0, '-', "", ""},
    {1, "TAG Heuer CP 520/705", 9600, 8, 1, 16, 'A', "Input 1", "Input 16"},
    {2, "TAG Heuer PTB 605", 9600, 8, 1, 16, 'A', "Input 1", "Input 16"},
    {3, "TAG Heuer 503", 2400, 8, 1, 8, 'A', "Input 1", "Input 8"},
    {4, "TAG Heuer 505", 1200, 8, 1, 2, 'A', "", ""},
    {5, "ALGE TdC8000 Plus", 9600, 8, 1, 16, 'B', "Start on A (c0)", "c15"},
    {6, "ALGE S4  (default of 4800)", 4800, 8, 1, 16, 'B', "Start on A (c0)", "c15"},
    {7, "ALGE S4  (modified to 2400)", 2400, 8, 1, 16, 'B', "Start on A (c0)", "c15"},
    {8, "ALGE Comet", 2400, 8, 1, 4, 'A', "Start on DIN plug", "Banana Jacks"},
    {9, "ALGE S3", 2400, 7, 2, 8, 'A', "", ""},
    {10, "MicroGate RaceTime2 (1200)", 1200, 8, 1, 4, 'A', "Start", "Aux"},
    {11, "MicroGate RaceTime2 (2400)", 2400, 8, 1, 4, 'A', "Start", "Aux"},
    {12, "ALGE TdC4000/8000", 2400, 8, 1, 4, 'A', "", ""},
    {13, "TAG Heuer 502", 2400, 8, 1, 2, 'A', "", ""},
    {14, "Timetech SKI PRO 3000", 9600, 8, 1, 4, 'A', "Input 1", "Input 4"},
    {15, "ALGE TIMY  (default 9600)", 9600, 8, 1, 8, 'A', "Input 1", "Input 8"},
    {16, "TAG Heuer PTB605 ver 13", 9600, 8, 1, 16, 'A', "Input 1", "Input 16"},
    {17, "MicroGate REI2  (wired & wireless)", 9600, 8, 1, 4, 'A', "Start (00)", "Aux (16)"},
    {18, "Summit Systems SRT1000", 9600, 8, 1, 16, 'A', "Device 1 Input 1", "Device 6 Input 1"},
    {19, "TAG Heuer 650", 9600, 8, 1, 3, 'A', "Receiver 1", "Transmitter 1"},
    {20, "ALGE TIMY Dual Timer (9600)", 9600, 8, 1, 8, 'B', "Channel 0", "Channel 7"},
    {21, "TAG Heuer CP 540/440", 9600, 8, 1, 16, 'A', "Input 1", "Input 16"},
};

// The expected mapping of a row: single course 1 start, 2 finish; dual A inputs 1..4 in order, dual B
// skips the intermediate on input 3.
TimerMappingType Expected(char dualKind) {
    // The first index is the course type, 1 single and 2 dual, and the second the input, counted
    // from 1; entries not set stay 0, meaning not mapped. For kind B input 4 gives m[2][4] = 3,
    // while m[1][4] stays 0.
    TimerMappingType m{};
    if (dualKind == '-') return m;
    m[1][1] = 1;
    m[1][2] = 2;
    const int a[] = {1, 2, 3, 4, 0};
    const int b[] = {1, 2, 0, 3, 4};
    for (int i = 0; i < 5; ++i)
        m[2][i + 1] = static_cast<int8_t>(dualKind == 'A' ? a[i] : b[i]);
    return m;
}

TEST(TimerTables, EverySerialRowMatchesTheTimerList) {
    // Stops the test if a row was added or removed on one side only, as the loop would otherwise
    // index past the table or leave rows unchecked.
    ASSERT_EQ(std::size(Rows), static_cast<std::size_t>(NumSerialTimerTypes));
    for (const Row& r : Rows) {
        // All rows share the same expectations, so the trace names the timer that failed.
        SCOPED_TRACE(r.Item);
        const ExternalTimerType& t = ExternalTimers()[r.Index];
        EXPECT_EQ(TimerTypeItems()[r.Index], r.Item);
        EXPECT_EQ(t.Baud, r.Baud);
        EXPECT_EQ(t.Parity, 'N');
        EXPECT_EQ(t.DataBits, r.Bits);
        EXPECT_EQ(t.StopBits, r.Stop);
        EXPECT_EQ(t.NumInputs, r.Inputs);
        EXPECT_EQ(t.Mapping, Expected(r.DualKind));
        EXPECT_EQ(t.InputDescription[1], r.FirstName);
        // Without inputs the index would be 0, which is no input; names start at 1.
        if (r.Inputs > 0) {
            EXPECT_EQ(t.InputDescription[r.Inputs], r.LastName);
        }
        // No name beyond the inputs the timer has (the dialog hides those rows).
        for (int i = r.Inputs + 1; i <= 16; ++i)
            EXPECT_EQ(t.InputDescription[i], "") << i;
    }
}

TEST(TimerTables, NamedInputsInOrder) {
    // Inputs count from 1 but the timer's channels from 0, so input 1 is c0 and input 16 is c15.
    // The first nine fall into start, finish and intermediate for courses A, B and C.
    const auto& s4 = ExternalTimer(TimerAlgeS4).InputDescription;
    const char* s4Names[] = {"Start on A (c0)",
                             "Finish on A (c1)",
                             "Int. on A (c2)",
                             "Start on B (c3)",
                             "Finish on B (c4)",
                             "Int. on B (c5)",
                             "Start on C (c6)",
                             "Finish on C (c7)",
                             "Int. on C (c8)",
                             "c9",
                             "c10",
                             "c11",
                             "c12",
                             "c13",
                             "c14",
                             "c15"};
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(s4[i], s4Names[i - 1]);

    // Device 1 takes eight inputs and device 2 four, so 8 ends the first, 9 to 12 are the second
    // and 13 begins the third.
    const auto& srt = ExternalTimer(TimerKeyPads).InputDescription;
    EXPECT_EQ(srt[8], "Device 1 Input 8");
    EXPECT_EQ(srt[9], "Device 2 Input 1");
    EXPECT_EQ(srt[12], "Device 2 Input 4");
    EXPECT_EQ(srt[13], "Device 3 Input 1");

    const auto& comet = ExternalTimer(TimerAlgeComet).InputDescription;
    EXPECT_EQ(comet[2], "Finish on DIN plug");
    EXPECT_EQ(comet[3], "Intermediate on DIN");
    EXPECT_EQ(ExternalTimer(TimerREI2).InputDescription[2], "Stop (15)");
    EXPECT_EQ(ExternalTimer(TimerREI2).InputDescription[3], "Lap (01)");
    EXPECT_EQ(ExternalTimer(TimerTag650).InputDescription[2], "Receiver 2");
}

TEST(TimerTables, StoredTypeOutsideTheListBehavesAsNone) {
    // 21 is the last serial type, so -1 and 22 are the nearest misses, and -128 and 127 the ends
    // of the int8_t the type is stored in.
    for (int index : {-1, -128, 22, 127}) {
        EXPECT_EQ(SerialTimerType(index), 0) << index;
        // Comparing addresses shows that the fallback is the table's own row 0 and not a copy with
        // equal values.
        EXPECT_EQ(&ExternalTimer(index), &ExternalTimers()[0]) << index;
    }
    EXPECT_EQ(SerialTimerType(21), 21);
    EXPECT_EQ(&LANTimer(5), &LANTimers()[0]);
    EXPECT_EQ(&USBTimer(-1), &USBTimers()[0]);
}

TEST(TimerTables, LineSettingsOfAPort) {
    // The row itself has 0 for baud, data bits and stop bits, which no port can be opened with, so
    // 2400, 8 and 1 take their place. The other rows pass through unchanged.
    EXPECT_EQ(LineSettings(ExternalTimer(0)), (SerialLineSettings{2400, 'N', 8, 1}));
    EXPECT_EQ(LineSettings(ExternalTimer(TimerAlgeS3)), (SerialLineSettings{2400, 'N', 7, 2}));
    EXPECT_EQ(LineSettings(ExternalTimer(TimerTag505)), (SerialLineSettings{1200, 'N', 8, 1}));
    EXPECT_EQ(LineSettings(ExternalTimer(TimerTagCP540)), (SerialLineSettings{9600, 'N', 8, 1}));
}

TEST(TimerTables, NetworkAndUsbRows) {
    EXPECT_EQ(LANTimerTypeItems()[0], "none");
    EXPECT_EQ(LANTimerTypeItems()[1], "TAG Heuer CP 540");
    EXPECT_EQ(LANTimers()[0].IP, "0.0.0.0");
    EXPECT_EQ(LANTimers()[0].Port, 0);
    EXPECT_EQ(LANTimers()[0].NumInputs, 0);
    EXPECT_EQ(LANTimers()[0].Mapping, Expected('-'));
    const LANTimerType& cp540 = LANTimers()[1];
    EXPECT_EQ(cp540.Port, 7000);
    EXPECT_EQ(cp540.NumInputs, 16);
    EXPECT_EQ(cp540.Mapping, Expected('A'));
    EXPECT_EQ(cp540.InputDescription[16], "Input 16");
    // A private-range address: 10/8, 172.16/12 or 192.168/16.
    EXPECT_TRUE(cp540.IP.rfind("192.168.", 0) == 0 || cp540.IP.rfind("10.", 0) == 0 || cp540.IP.rfind("172.", 0) == 0)
        << cp540.IP;

    EXPECT_EQ(USBTimerTypeItems()[0], "none");
    EXPECT_EQ(USBTimerTypeItems()[1], "ALGE TIMY");
    EXPECT_EQ(USBTimers()[0].NumInputs, 0);
    EXPECT_EQ(USBTimers()[0].Mapping, Expected('-'));
    EXPECT_EQ(USBTimers()[1].NumInputs, 8);
    // The USB row skips the intermediate on input 3, as the serial dual TIMY row does, and its
    // channel names lag the input by one: input 8 is Channel 7.
    EXPECT_EQ(USBTimers()[1].Mapping, Expected('B'));
    EXPECT_EQ(USBTimers()[1].InputDescription[1], "Channel 0");
    EXPECT_EQ(USBTimers()[1].InputDescription[8], "Channel 7");
}

// The fields are given other values first, so that a default left unwritten shows up. Only the
// delays and SBDT have non-zero defaults; these are checked singly and then cleared, which lets
// one comparison cover the rest.
TEST(TimingData, FactoryValues) {
    TimingDataType d;
    d.Port = 3;
    d.Index = 5;
    d.Mapping[1][1] = 1;
    d.LANTimerIP = "10.0.0.1";
    d.MTSS = 4;
    d.Delay[2][8] = 7;
    DefaultTimingData(d);

    TimingDataType expected{};
    EXPECT_EQ(d.Delay[1][1], 2500);
    EXPECT_EQ(d.Delay[1][2], 2500);
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(d.Delay[2][j], 2500) << j;
    EXPECT_EQ(d.SBDT, 10);
    // Everything else back to 0, empty or false.
    d.Delay = expected.Delay;
    d.SBDT = 0;
    EXPECT_EQ(d, expected);
}

} // namespace
