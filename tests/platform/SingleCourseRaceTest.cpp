// A morning's race on one course, timed through the whole chain a user meets: the timer simulator plays a
// TAG Heuer CP 540 on one end of a pseudo-terminal pair, the program's serial link, decoder, de-bounce and
// impulse queue take it on the other end, and the single-course model, ticked by a Qt timer, turns it into
// scored runs, timing-log lines, printer lines back on the timer's port and scoreboard results, which the
// scoreboard engine sends as finished-list lines to a second pseudo-terminal. Between the
// stages of the morning the operator arms the pacesetters, sets the minimum time and marks a fall as DNF.
#include "support/RaceFixture.h"
#include "support/TimingLogLines.h"
#include "support/TimingScreenFakes.h"
#include "support/qt/SocatPtyPair.h"
#include "support/qt/TimerSimulatorRun.h"

#include "core/exchange/LiveResultsSender.h"
#include "core/files/Defaults.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/HeaderPage.h"
#include "core/race/RunPool.h"
#include "core/race/Scoring.h"
#include "core/race/TextAndTime.h"
#include "core/timing/DeviceScoreboardEngine.h"
#include "core/timing/SingleCourseTiming.h"
#include "core/timing/TimerPorts.h"
#include "core/timing/TimerPrinter.h"
#include "core/timing/TimerTables.h"
#include "core/timing/TimingDevice.h"
#include "core/timing/TimingLog.h"
#include "platform/Cp1252.h"
#include "platform/QtHttpClient.h"
#include "platform/SerialByteLink.h"
#include "support/LiveResultsFakes.h"
#include "support/ScriptedPrompter.h"
#include "support/qt/LiveResultsServer.h"

#include <QJsonObject>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;
using ::testing::EndsWith;
using ::testing::IsEmpty;

// Age and sex decide the medal limits, so they are as much a part of the expected results as the
// times: with nearly the same handicap, the eight-year-old bib 13 gets Gold at 60.75 while bib 6,
// aged 52, gets only Silver at 52.80.
struct Racer {
    const char* Bib;
    const char* First;
    const char* Last;
    char Sex;
    int32_t Age;
};

const Racer Racers[] = {
    {"1", "Ada", "Moss", 'F', 9},   {"2", "Ben", "Ruiz", 'M', 12},   {"3", "Cal", "Dunn", 'M', 35},
    {"4", "Dee", "Fox", 'F', 28},   {"5", "Eli", "Park", 'M', 44},   {"6", "Fay", "Lowe", 'F', 52},
    {"7", "Gus", "Hart", 'M', 61},  {"8", "Hal", "Boyd", 'M', 17},   {"9", "Ivy", "Cole", 'F', 23},
    {"10", "Jon", "Reed", 'M', 30}, {"11", "Kay", "Shaw", 'F', 38},  {"12", "Lou", "Nash", 'M', 47},
    {"13", "Max", "Wolf", 'M', 8},  {"14", "Nia", "Dale", 'F', 14},  {"15", "Oto", "Penn", 'M', 70},
    {"16", "Pat", "Gray", 'F', 33}, {"17", "Quin", "Ames", 'M', 26}, {"18", "Ray", "Cobb", 'M', 55},
    {"19", "Sue", "Lamb", 'F', 66}, {"20", "Tad", "Roth", 'M', 40},  {"21", "Uma", "Kerr", 'F', 19},
    {"22", "Vic", "Bell", 'M', 24}, {"23", "Wes", "Hale", 'M', 58},  {"24", "Xia", "Long", 'F', 45},
    {"25", "Yul", "Ford", 'M', 37}, {"26", "Zoe", "Hunt", 'F', 11},  {"27", "Abe", "Cruz", 'M', 73},
    {"28", "Bea", "Webb", 'F', 29}, {"29", "Cy", "Frost", 'M', 50},  {"30", "Di", "Sloan", 'F', 62},
};

// What the timer sends, stage by stage of the morning ("<raw input> <time of day> [bib]"; input 1 start, 2 finish).
// The second start of bib 3 and the second finish of bib 7 are bounces inside the 2.5 s de-bounce; the finish
// 12.34 s after the first pacesetter's start is inside the minimum time; the finish at 9:19:30 finds nobody.
// The operator types a bib into the start cell and leaves it.
void ArmAtStart(SingleCourseTiming& t, const std::string& bib) {
    // The armed bib takes the next start impulse ahead of the racers waiting in order. With P1
    // armed, the start at 9:02:00.000 is logged for P1 and bib 1 gets the one at 9:05:00.000.
    t.StartGrid().SetBib(1, bib);
    t.StartGridExit();
}

// A stretch of the morning: what the operator does first, what the timer sends, and the log it leaves.
struct Stage {
    // Runs before the simulator sends the stage's script, when the previous stage has been timed
    // in full, so the action cannot race with an impulse.
    std::function<void(SingleCourseTiming&)> OperatorBefore;
    std::vector<std::string> Script;
    // The count runs on from stage to stage and leaves out the three heading lines. Bounces add
    // nothing to it: the first stage sends four impulses, two of them bounces, and its three lines
    // are a start, a finish and an elapsed time.
    std::size_t LogLinesAfter; // timing-log lines of the race once the stage is timed
};

// Finishes go to the racer longest on course, so the order of actions and impulses matters. Bib 9
// is marked DNF while 7 and 8 are still out; left on course, it would take the finish at
// 9:10:12.010 that belongs to bib 10. The four totals add up as 3, then 25 more, 23 more and 49
// more, and change with any impulse added to a script.
const Stage Morning[] = {
    {[](SingleCourseTiming&) {}, {"1 9:00:00.000", "1 9:00:01.200", "2 9:00:41.500", "2 9:00:42.000"}, 3},
    {[](SingleCourseTiming& t) {
         ArmAtStart(t, "P1");
         // In milliseconds, so 25.00 seconds. It is set only after the forerunner has run, and
         // makes the finish at 12.34 seconds a logged but ignored line that leaves P1 on course
         // for the next finish.
         t.SetMinimumTime(25000);
     },
     {"1 9:02:00.000", "2 9:02:12.340", "2 9:02:40.000", "1 9:05:00.000", "1 9:05:30.000", "2 9:05:52.340",
      "1 9:06:00.000", "1 9:06:01.100", "2 9:06:17.817", "1 9:06:30.000", "2 9:06:44.106", "1 9:07:00.000 5",
      "2 9:07:19.920", "1 9:07:30.000", "2 9:07:41.555", "1 9:08:00.000", "2 9:08:28.203", "1 9:08:30.000",
      "1 9:09:00.000"},
     28},
    {[](SingleCourseTiming& t) { t.DNF("9"); },
     {"2 9:09:03.004", "2 9:09:03.804", "2 9:09:15.678", "1 9:09:30.000", "1 9:10:00.000", "2 9:10:12.010",
      "1 9:10:30.000", "2 9:10:50.505", "1 9:11:00.000", "2 9:11:16.789", "1 9:11:30.000", "1 9:12:00.000",
      "2 9:12:01.230", "2 9:12:25.555", "2 9:13:08.100"},
     51},
    {[](SingleCourseTiming& t) { ArmAtStart(t, "P2"); },
     {"2 9:19:30.000", "1 9:20:00.000", "2 9:20:38.500", "1 9:21:00.000 16", "1 9:21:30.000", "2 9:21:48.250",
      "1 9:22:00.000", "2 9:22:13.333", "1 9:22:30.000", "2 9:22:51.717",    "1 9:23:00.000", "1 9:23:30.000",
      "2 9:23:36.666", "2 9:23:44.444", "1 9:24:00.000", "2 9:24:19.049",    "1 9:24:30.000", "2 9:24:41.414",
      "1 9:25:00.000", "2 9:25:23.535", "1 9:25:30.000", "2 9:25:57.070",    "1 9:26:00.000", "2 9:26:15.045",
      "1 9:26:30.000", "2 9:26:59.990", "1 9:27:00.000", "1 9:27:30.000",    "2 9:27:42.727", "2 9:27:47.474",
      "1 9:28:00.000", "2 9:28:20.001", "2 9:29:02.626"},
     100},
};

// These lines keep the scores as they stood at each finish. Times are cut, not rounded, to
// hundredths: bib 2 takes 47.817 seconds and shows 47.81. Until P2 finishes, par comes from P1:
// 40.00 at a handicap of 5.00 gives 40.00 / 1.05, kept as 38.09, and 47.81 / 38.09 makes 25.52.
// The remark after the medal is the time to gain for the next one: 0.20 less is 47.61, or 24.99,
// just under the 25 that bib 2 needs.
const char* const ExpectedLog[] = {
    "St   9:00:00.000 bib FA       run 1",
    "Fin  9:00:41.500 bib FA       run 1",
    "Elapsed bib FA run 1        41.50  handicap 0.00  none",
    "St   9:02:00.000 bib P1       run 1",
    "Fin  9:02:12.340 ignored, elapsed (12.34) less than minimum of 25.00",
    "Fin  9:02:40.000 bib P1       run 1",
    "Elapsed bib P1 run 1        40.00  handicap 0.00  none",
    "St   9:05:00.000 bib 1        run 1",
    "St   9:05:30.000 bib 2        run 1",
    "Fin  9:05:52.340 bib 1        run 1",
    "Elapsed bib 1 run 1        52.34  handicap 37.41  DBD",
    "St   9:06:00.000 bib 3        run 1",
    "Fin  9:06:17.817 bib 2        run 1",
    "Elapsed bib 2 run 1        47.81  handicap 25.52  Gold    -0.20 for DBD",
    "St   9:06:30.000 bib 4        run 1",
    "Fin  9:06:44.106 bib 3        run 1",
    "Elapsed bib 3 run 1        44.10  handicap 15.78  Gold    -2.21 for DBD",
    "St   9:07:00.000 bib 5        run 1",
    "Fin  9:07:19.920 bib 4        run 1",
    "Elapsed bib 4 run 1        49.92  handicap 31.06  Silver    -0.41 for Gold",
    "St   9:07:30.000 bib 6        run 1",
    "Fin  9:07:41.555 bib 5        run 1",
    "Elapsed bib 5 run 1        41.55  handicap 9.08  DBD",
    "St   9:08:00.000 bib 7        run 1",
    "Fin  9:08:28.203 bib 6        run 1",
    "Elapsed bib 6 run 1        58.20  handicap 52.80  Silver    -3.74 for Gold",
    "St   9:08:30.000 bib 8        run 1",
    "St   9:09:00.000 bib 9        run 1",
    "DNF bib 9",
    "Fin  9:09:03.004 bib 7        run 1",
    "Elapsed bib 7 run 1      1:03.00  handicap 65.40  none    -0.54 for Bronze",
    "Fin  9:09:15.678 bib 8        run 1",
    "Elapsed bib 8 run 1        45.67  handicap 19.90  Silver    -0.35 for Gold",
    "St   9:09:30.000 bib 10       run 1",
    "St   9:10:00.000 bib 11       run 1",
    "Fin  9:10:12.010 bib 10       run 1",
    "Elapsed bib 10 run 1        42.01  handicap 10.29  Gold    -0.50 for DBD",
    "St   9:10:30.000 bib 12       run 1",
    "Fin  9:10:50.505 bib 11       run 1",
    "Elapsed bib 11 run 1        50.50  handicap 32.58  Gold    -3.28 for DBD",
    "St   9:11:00.000 bib 13       run 1",
    "Fin  9:11:16.789 bib 12       run 1",
    "Elapsed bib 12 run 1        46.78  handicap 22.81  Silver    -0.32 for Gold",
    "St   9:11:30.000 bib 14       run 1",
    "St   9:12:00.000 bib 15       run 1",
    "Fin  9:12:01.230 bib 13       run 1",
    "Elapsed bib 13 run 1      1:01.23  handicap 60.75  Gold    -3.34 for DBD",
    "Fin  9:12:25.555 bib 14       run 1",
    "Elapsed bib 14 run 1        55.55  handicap 45.84  Silver    -1.47 for Gold",
    "Fin  9:13:08.100 bib 15       run 1",
    "Elapsed bib 15 run 1      1:08.10  handicap 78.79  none    -2.59 for Bronze",
    "Finish at  9:19:30.000 not assigned, nobody on course",
    "St   9:20:00.000 bib P2       run 1",
    "Fin  9:20:38.500 bib P2       run 1",
    "Elapsed bib P2 run 1        38.50  handicap 1.08    ?",
    "St   9:21:00.000 bib 16       run 1",
    "St   9:21:30.000 bib 17       run 1",
    "Fin  9:21:48.250 bib 16       run 1",
    "Elapsed bib 16 run 1        48.25  handicap 23.46  Gold    -0.58 for DBD",
    "St   9:22:00.000 bib 18       run 1",
    "Fin  9:22:13.333 bib 17       run 1",
    "Elapsed bib 17 run 1        43.33  handicap 10.88  Gold    -0.74 for DBD",
    "St   9:22:30.000 bib 19       run 1",
    "Fin  9:22:51.717 bib 18       run 1",
    "Elapsed bib 18 run 1        51.71  handicap 32.32  Silver    -3.26 for Gold",
    "St   9:23:00.000 bib 20       run 1",
    "St   9:23:30.000 bib 21       run 1",
    "Fin  9:23:36.666 bib 19       run 1",
    "Elapsed bib 19 run 1      1:06.66  handicap 70.57  Silver    -4.92 for Gold",
    "Fin  9:23:44.444 bib 20       run 1",
    "Elapsed bib 20 run 1        44.44  handicap 13.72  Gold    -0.68 for DBD",
    "St   9:24:00.000 bib 22       run 1",
    "Fin  9:24:19.049 bib 21       run 1",
    "Elapsed bib 21 run 1        49.04  handicap 25.49  Gold    -1.76 for DBD",
    "St   9:24:30.000 bib 23       run 1",
    "Fin  9:24:41.414 bib 22       run 1",
    "Elapsed bib 22 run 1        41.41  handicap 5.96  DBD",
    "St   9:25:00.000 bib 24       run 1",
    "Fin  9:25:23.535 bib 23       run 1",
    "Elapsed bib 23 run 1        53.53  handicap 36.98  Silver    -3.91 for Gold",
    "St   9:25:30.000 bib 25       run 1",
    "Fin  9:25:57.070 bib 24       run 1",
    "Elapsed bib 24 run 1        57.07  handicap 46.03  Silver    -2.76 for Gold",
    "St   9:26:00.000 bib 26       run 1",
    "Fin  9:26:15.045 bib 25       run 1",
    "Elapsed bib 25 run 1        45.04  handicap 15.25  Gold    -1.28 for DBD",
    "St   9:26:30.000 bib 27       run 1",
    "Fin  9:26:59.990 bib 26       run 1",
    "Elapsed bib 26 run 1        59.99  handicap 53.51  Silver    -4.50 for Gold",
    "St   9:27:00.000 bib 28       run 1",
    "St   9:27:30.000 bib 29       run 1",
    "Fin  9:27:42.727 bib 27       run 1",
    "Elapsed bib 27 run 1      1:12.72  handicap 86.08  none    -2.77 for Bronze",
    "Fin  9:27:47.474 bib 28       run 1",
    "Elapsed bib 28 run 1        47.47  handicap 21.47  Gold    -0.19 for DBD",
    "St   9:28:00.000 bib 30       run 1",
    "Fin  9:28:20.001 bib 29       run 1",
    "Elapsed bib 29 run 1        50.00  handicap 27.94  Silver    -2.33 for Gold",
    "Fin  9:29:02.626 bib 30       run 1",
    "Elapsed bib 30 run 1      1:02.62  handicap 60.24  Silver    -3.23 for Gold",
};

// The lines on the timer's printer strip, four (three without an improvement) for each finisher.
const char* const ExpectedPrinter[] = {
    "FA                      ",
    "41.50   HC=0.00  none",
    "",
    "P1      Lee Stark       ",
    "40.00   HC=0.00  none",
    "",
    "1       Ada Moss     F 9",
    "52.34   HC=37.41  DBD",
    "",
    "2       Ben Ruiz     M12",
    "47.81   HC=25.52  Gold",
    "    -0.20 for DBD",
    "",
    "3       Cal Dunn     M35",
    "44.10   HC=15.78  Gold",
    "    -2.21 for DBD",
    "",
    "4       Dee Fox      F28",
    "49.92   HC=31.06  Silver",
    "    -0.41 for Gold",
    "",
    "5       Eli Park     M44",
    "41.55   HC=9.08  DBD",
    "",
    "6       Fay Lowe     F52",
    "58.20   HC=52.80  Silver",
    "    -3.74 for Gold",
    "",
    "7       Gus Hart     M61",
    "1:03.00 HC=65.40  none",
    "    -0.54 for Bronze",
    "",
    "8       Hal Boyd     M17",
    "45.67   HC=19.90  Silver",
    "    -0.35 for Gold",
    "",
    "10      Jon Reed     M30",
    "42.01   HC=10.29  Gold",
    "    -0.50 for DBD",
    "",
    "11      Kay Shaw     F38",
    "50.50   HC=32.58  Gold",
    "    -3.28 for DBD",
    "",
    "12      Lou Nash     M47",
    "46.78   HC=22.81  Silver",
    "    -0.32 for Gold",
    "",
    "13      Max Wolf     M 8",
    "1:01.23 HC=60.75  Gold",
    "    -3.34 for DBD",
    "",
    "14      Nia Dale     F14",
    "55.55   HC=45.84  Silver",
    "    -1.47 for Gold",
    "",
    "15      Oto Penn     M70",
    "1:08.10 HC=78.79  none",
    "    -2.59 for Bronze",
    "",
    "P2      Mia Ortiz       ",
    "38.50   HC=1.08    ?",
    "",
    "16      Pat Gray     F33",
    "48.25   HC=23.46  Gold",
    "    -0.58 for DBD",
    "",
    "17      Quin Ames    M26",
    "43.33   HC=10.88  Gold",
    "    -0.74 for DBD",
    "",
    "18      Ray Cobb     M55",
    "51.71   HC=32.32  Silver",
    "    -3.26 for Gold",
    "",
    "19      Sue Lamb     F66",
    "1:06.66 HC=70.57  Silver",
    "    -4.92 for Gold",
    "",
    "20      Tad Roth     M40",
    "44.44   HC=13.72  Gold",
    "    -0.68 for DBD",
    "",
    "21      Uma Kerr     F19",
    "49.04   HC=25.49  Gold",
    "    -1.76 for DBD",
    "",
    "22      Vic Bell     M24",
    "41.41   HC=5.96  DBD",
    "",
    "23      Wes Hale     M58",
    "53.53   HC=36.98  Silver",
    "    -3.91 for Gold",
    "",
    "24      Xia Long     F45",
    "57.07   HC=46.03  Silver",
    "    -2.76 for Gold",
    "",
    "25      Yul Ford     M37",
    "45.04   HC=15.25  Gold",
    "    -1.28 for DBD",
    "",
    "26      Zoe Hunt     F11",
    "59.99   HC=53.51  Silver",
    "    -4.50 for Gold",
    "",
    "27      Abe Cruz     M73",
    "1:12.72 HC=86.08  none",
    "    -2.77 for Bronze",
    "",
    "28      Bea Webb     F29",
    "47.47   HC=21.47  Gold",
    "    -0.19 for DBD",
    "",
    "29      Cy Frost     M50",
    "50.00   HC=27.94  Silver",
    "    -2.33 for Gold",
    "",
    "30      Di Sloan     F62",
    "1:02.62 HC=60.24  Silver",
    "    -3.23 for Gold",
    "",
};

// The fields are board, bib, place, time in milliseconds, course and medal letter, in the order of
// ResultToScoreboard. The time has already been cut to hundredths, so 47.817 seconds appears as
// 47810. Pacesetters have a blank in place of the letter, while a run without a medal has a dash.
// Bib 9 did not finish and has no entry, which leaves 32: the forerunner, two pacesetters and 29
// racers.
const char* const ExpectedScoreboardResults[] = {
    "Result 1 FA 0 41500 0 -", "Result 1 P1 0 40000 0  ", "Result 1 1 0 52340 0 D",  "Result 1 2 0 47810 0 G",
    "Result 1 3 0 44100 0 G",  "Result 1 4 0 49920 0 S",  "Result 1 5 0 41550 0 D",  "Result 1 6 0 58200 0 S",
    "Result 1 7 0 63000 0 -",  "Result 1 8 0 45670 0 S",  "Result 1 10 0 42010 0 G", "Result 1 11 0 50500 0 G",
    "Result 1 12 0 46780 0 S", "Result 1 13 0 61230 0 G", "Result 1 14 0 55550 0 S", "Result 1 15 0 68100 0 -",
    "Result 1 P2 0 38500 0  ", "Result 1 16 0 48250 0 G", "Result 1 17 0 43330 0 G", "Result 1 18 0 51710 0 S",
    "Result 1 19 0 66660 0 S", "Result 1 20 0 44440 0 G", "Result 1 21 0 49040 0 G", "Result 1 22 0 41410 0 D",
    "Result 1 23 0 53530 0 S", "Result 1 24 0 57070 0 S", "Result 1 25 0 45040 0 G", "Result 1 26 0 59990 0 S",
    "Result 1 27 0 72720 0 -", "Result 1 28 0 47470 0 G", "Result 1 29 0 50000 0 S", "Result 1 30 0 62620 0 S",
};

// Each competitor's run at the end of the morning, scored against the par time of the second pacesetter.
struct ExpectedRun {
    const char* Bib;
    // Times of day are milliseconds since midnight: 32700000 is 32700 seconds, or 9:05:00. The
    // finish keeps its thousandths, unlike the run time below, and is 0 for a run that did not
    // finish.
    int32_t StartTOD;
    int32_t FinishTOD;
    int32_t Status;
    int32_t Time;
    // In hundredths of a percent over par, so 3393 stands for 33.93.
    int32_t Handicap;
    char Medal;
};

// The scores differ from those in the log because the par time has moved from 38.09 to 39.08 since
// the first half was timed. Bib 2 falls from 25.52 to 22.34, as 47.81 / 39.08 is 1.2234, and so
// rises from Gold to 'D'; bib 7 goes from no medal to Bronze. The start and finish times do not
// change.
const ExpectedRun ExpectedRuns[] = {
    {"1", 32700000, 32752340, RunFinished, 52340, 3393, 'D'},
    {"2", 32730000, 32777817, RunFinished, 47810, 2234, 'D'},
    {"3", 32760000, 32804106, RunFinished, 44100, 1285, 'G'},
    {"4", 32790000, 32839920, RunFinished, 49920, 2774, 'G'},
    {"5", 32820000, 32861555, RunFinished, 41550, 632, 'D'},
    {"6", 32850000, 32908203, RunFinished, 58200, 4893, 'S'},
    {"7", 32880000, 32943004, RunFinished, 63000, 6121, 'B'},
    {"8", 32910000, 32955678, RunFinished, 45670, 1686, 'G'},
    {"9", 32940000, 0, RunDNF, 0, 0, '-'},
    {"10", 32970000, 33012010, RunFinished, 42010, 750, 'D'},
    {"11", 33000000, 33050505, RunFinished, 50500, 2922, 'G'},
    {"12", 33030000, 33076789, RunFinished, 46780, 1970, 'G'},
    {"13", 33060000, 33121230, RunFinished, 61230, 5668, 'G'},
    {"14", 33090000, 33145555, RunFinished, 55550, 4214, 'S'},
    {"15", 33120000, 33188100, RunFinished, 68100, 7426, '-'},
    {"16", 33660000, 33708250, RunFinished, 48250, 2346, 'G'},
    {"17", 33690000, 33733333, RunFinished, 43330, 1088, 'G'},
    {"18", 33720000, 33771717, RunFinished, 51710, 3232, 'S'},
    {"19", 33750000, 33816666, RunFinished, 66660, 7057, 'S'},
    {"20", 33780000, 33824444, RunFinished, 44440, 1372, 'G'},
    {"21", 33810000, 33859049, RunFinished, 49040, 2549, 'G'},
    {"22", 33840000, 33881414, RunFinished, 41410, 596, 'D'},
    {"23", 33870000, 33923535, RunFinished, 53530, 3698, 'S'},
    {"24", 33900000, 33957070, RunFinished, 57070, 4603, 'S'},
    {"25", 33930000, 33975045, RunFinished, 45040, 1525, 'G'},
    {"26", 33960000, 34019990, RunFinished, 59990, 5351, 'S'},
    {"27", 33990000, 34062727, RunFinished, 72720, 8608, '-'},
    {"28", 34020000, 34067474, RunFinished, 47470, 2147, 'G'},
    {"29", 34050000, 34100001, RunFinished, 50000, 2794, 'S'},
    {"30", 34080000, 34142626, RunFinished, 62620, 6024, 'S'},
};

// The screen's window as far as the model needs it: the 200 ms poll timer, run by the Qt event loop.
class PollTimerWindow : public TimingScreenWindow {
public:
    // The window has to exist before the model, since the model is given it through the seams. It
    // therefore takes a reference to the caller's pointer, which is filled in once the model is
    // built, and the handler reads that pointer anew at each tick. The timer fires only from the
    // event loop, so the pointer must be set before the loop next turns.
    explicit PollTimerWindow(SingleCourseTiming*& model) {
        timer_.setInterval(200);
        QObject::connect(&timer_, &QTimer::timeout, [&model] { model->SingleCourseTimerTimer(); });
    }
    void SetPollTimer(bool on) override {
        if (on)
            timer_.start();
        else
            timer_.stop();
    }

private:
    QTimer timer_;
};

// The timer's end of the line: what the program prints there, read as it comes so the line never fills.
class TimerEnd {
public:
    // The descriptor is non-blocking so that Drain can empty the line and return at once, and
    // O_NOCTTY keeps the pseudo-terminal from becoming the process's controlling terminal. It is
    // opened for reading only: the simulator does the writing on this same end.
    explicit TimerEnd(const QString& path)
        : fd_(open(path.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK)) {}
    ~TimerEnd() {
        if (fd_ >= 0) close(fd_);
    }
    bool IsOpen() const { return fd_ >= 0; }
    void Drain() {
        char buf[512];
        // The loop ends on the first read that gives nothing, whether that is end of input or an
        // error such as no data waiting, so a call never blocks. Frames may be split between
        // calls; the bytes simply add up.
        for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;)
            bytes_.append(buf, static_cast<std::size_t>(n));
    }
    // The printed texts of the complete CP 540 frames so far; a frame whose checksum is wrong reads "<bad frame>".
    std::vector<std::string> PrintedLines() const {
        std::vector<std::string> lines;
        // Only text closed by a carriage return and line feed is taken, so a frame still arriving
        // is left for a later call. Parsing starts from the first byte each time, which makes the
        // result the full list so far and lets a caller poll its size.
        for (std::size_t at = 0, end; (end = bytes_.find("\r\n", at)) != std::string::npos; at = end + 2) {
            std::string frame = bytes_.substr(at, end - at);
            std::size_t tab = frame.rfind('\t');
            // The text lies between the four-character prefix and the last tab. Rather than work
            // out the checksum here, the check builds the frame again from that text and compares
            // the whole of it, so a wrong prefix, checksum or ending all count as bad. The prefix
            // holds no tab, so the length tab - 4 cannot go below zero.
            bool good = frame.rfind("#PL ", 0) == 0 && tab != std::string::npos &&
                        CP540SerialFrame(frame.substr(4, tab - 4)) == frame + "\r\n";
            lines.push_back(good ? frame.substr(4, tab - 4) : "<bad frame>");
        }
        return lines;
    }

private:
    int fd_;
    std::string bytes_;
};

// The calls recorded, and the real engine behind them.
class BothBoards : public ScoreboardEngine {
public:
    BothBoards(ScoreboardEngine& a, ScoreboardEngine& b) : a_(a), b_(b) {}
    // The count comes from the second engine alone, the real one in this test; the other calls go
    // to both, the recorder first. Neither engine is owned, so both have to outlive this object.
    int NumberOfBoards() override { return b_.NumberOfBoards(); }
    void ResultToScoreboard(int board, const std::string& bib, int32_t place, int32_t t, int32_t crs,
                            char medal) override {
        a_.ResultToScoreboard(board, bib, place, t, crs, medal);
        b_.ResultToScoreboard(board, bib, place, t, crs, medal);
    }
    void ScoreboardCountFrom(int board, const std::string& bib, int32_t start) override {
        a_.ScoreboardCountFrom(board, bib, start);
        b_.ScoreboardCountFrom(board, bib, start);
    }
    void ClearScoreboardCount(int board) override {
        a_.ClearScoreboardCount(board);
        b_.ClearScoreboardCount(board);
    }
    void DataToDAK7000(int courses, const DakCourse& one, const DakCourse& two) override {
        a_.DataToDAK7000(courses, one, two);
        b_.DataToDAK7000(courses, one, two);
    }

private:
    ScoreboardEngine& a_;
    ScoreboardEngine& b_;
};

// The bib and time columns of each finished-list line read off the board's end: CR "001", 4 blanks, the
// latest finisher in 50 columns, 50 more, CR.
std::vector<std::string> FinishedLinesRead(const std::string& bytes) {
    std::vector<std::string> rows;
    // The search begins one character past the last match, so a line's closing carriage return
    // cannot hide the start of the next line.
    for (std::size_t at = bytes.find("\r001    "); at != std::string::npos; at = bytes.find("\r001    ", at + 1)) {
        const std::string line = bytes.substr(at + 8, 100);
        // A last line that has not arrived in full is dropped rather than read short.
        if (line.size() < 100) break;
        // The bib fills the first 3 columns and the time 7 columns from column 23, just wide
        // enough for a time such as 1:03.00. Blanks are trimmed so that the row compares equal to
        // what FinishedLineOf builds.
        rows.push_back(TrimBlanks(line.substr(0, 3)) + " " + TrimBlanks(line.substr(23, 7)));
    }
    return rows;
}

// "Result 1 <bib> 0 <ms> 0 <medal>" as that line shows it: the bib and the time as s.hh or m:ss.hh.
std::string FinishedLineOf(const std::string& call) {
    std::vector<std::string> words;
    // Splitting at each single space keeps empty words. The blank medal of a pacesetter therefore
    // comes out as an empty last word, and the bib and the time stay at positions 2 and 4.
    for (std::size_t at = 0; at < call.size();) {
        std::size_t end = call.find(' ', at);
        if (end == std::string::npos) end = call.size();
        words.push_back(call.substr(at, end - at));
        at = end + 1;
    }
    const int ms = std::stoi(words[4]);
    // For 62620 this gives m = 1, s = 62 % 60 = 2 and h = 620 / 10 = 62, shown as 1:02.62. Minutes
    // are left out when they are zero, so 41500 becomes 41.50.
    const int m = ms / 60000, s = ms / 1000 % 60, h = ms % 1000 / 10;
    char time[16];
    if (m > 0)
        std::snprintf(time, sizeof time, "%d:%02d.%02d", m, s, h);
    else
        std::snprintf(time, sizeof time, "%d.%02d", s, h);
    return words[2] + " " + time;
}

class SingleCourseRace : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        TimingScreens = {};
        // The log has to start empty, because the stages count its lines from the three that the
        // screen writes on opening.
        TimingLog.ClearLog("");
        // The last value is the pacesetter's own handicap in hundredths of a percent: 500 is 5.00
        // and -150 is -1.50. It turns the pacesetter's time into the par time.
        Defaults.Pacesetter[1] = {"PAC0001", "Lee Stark", 500};
        Defaults.Pacesetter[2] = {"PAC0002", "Mia Ortiz", -150};
        for (const Racer& r : Racers) {
            // AddComp gives back the index of the new entry, through which the names are filled
            // in. The table's order matters, as the racers start in the order they were added.
            CompType& c = Race.Comps[AddComp(r.Bib, r.Sex, r.Age)];
            c.FirstName = r.First;
            c.LastName = r.Last;
        }
    }
    // The screens are global state, so they are reset here as well and nothing from this race is
    // left for the next test.
    void TearDown() override { TimingScreens = {}; }

    // Times the morning through the pseudo-terminal and checks the runs, scores, log and printer lines;
    // OnModel is given the model once it exists.
    // AfterStage runs once each stage is timed.
    void TimeTheMorning(const std::function<void(SingleCourseTiming&)>& OnModel = {},
                        const std::function<void(SingleCourseTiming&)>& AfterStage = {});
};

// The method sets up both lines, plays the stages in order and then compares what each listener
// got. It returns void because the ASSERT macros leave the function they stand in; a failed one
// ends this method but not the test that called it. The devices and the model are locals, so a
// pointer to the model or its grids taken in OnModel must not be used after the return.
void SingleCourseRace::TimeTheMorning(const std::function<void(SingleCourseTiming&)>& OnModel,
                                      const std::function<void(SingleCourseTiming&)>& AfterStage) {
    SocatPtyPair pair;
    ASSERT_TRUE(pair.Ready());
    ASSERT_TRUE(pair.HoldA());
    // End A is the timer: the simulator writes impulses there and this reader takes the printed
    // lines off it, while the program holds end B through its serial link.
    TimerEnd timerEnd(pair.A());
    ASSERT_TRUE(timerEnd.IsOpen());

    TimingDevice device; // de-bounce of 2.5 s on starts and finishes, as the settings come
    // The type and its input mapping are set before the link's receive handler is connected, so
    // the first bytes are already decoded as this timer's.
    device.TimingData.Index = TimerTagCP540;
    device.TimingData.Mapping = ExternalTimer(TimerTagCP540).Mapping;
    RawTimerDataType raw;
    device.RawData = &raw;
    SerialByteLink port;
    ASSERT_TRUE(port.Open(pair.B(), LineSettings(ExternalTimer(TimerTagCP540)))) << port.ErrorText().toStdString();
    port.OnReceive([&](std::string_view bytes) { device.TimerSerialRxChar(bytes); });
    device.TimerSerial = &port;

    // The scoreboard on a pseudo-terminal of its own, at its type's line settings.
    SocatPtyPair boardPair;
    ASSERT_TRUE(boardPair.Ready());
    ASSERT_TRUE(boardPair.HoldA());
    device.TimingData.SBIndex = ScoreboardFinishedLines;
    SerialByteLink boardPort;
    ASSERT_TRUE(boardPort.Open(boardPair.B(), ScoreboardLineSettings(ScoreboardFinishedLines, 9600)));
    TimerPorts ports(device);
    ports.AttachLinks(&port, &boardPort, nullptr);
    ports.C.TimerPort = "3";
    ports.C.SBPort = "4";
    DeviceScoreboardEngine engine(ports, device);
    // The scoreboard type, the links and the port names are all in place before the engine sets up
    // its state.
    engine.InitScoreboardState();
    // The device layer's tick: the scoreboards' share and the printer frames waiting for the line.
    QTimer engineTick;
    QObject::connect(&engineTick, &QTimer::timeout, [&] {
        engine.CheckScoreboard();
        device.PumpPrinter();
    });
    // The tick runs only while the event loop turns, which in this method is during the waits;
    // with no tick the printer frames would stay queued and the wait for the printed lines would
    // time out.
    engineTick.start(100);
    std::string boardBytes;

    ScopedPrompter prompter;
    RecordingBoards boards;
    // The recorder keeps every call for comparison while the real engine still writes to the
    // board's line, so the same morning checks both the calls and the bytes sent.
    BothBoards both(boards, engine);
    ScopedInstall<ScoreboardEngine> boardsInstall(both);
    RecordingMainWindow mainWindow;
    ScopedInstall<MainWindowPacesetters> mainWindowInstall(mainWindow);
    SingleCourseTiming* modelRef = nullptr;
    PollTimerWindow window(modelRef);
    TimingScreenSeams seams;
    seams.Device = &device;
    seams.Window = &window;
    SingleCourseTiming model(Race, seams);
    modelRef = &model;
    engine.TimedRace = &Race;
    // The finished list has room for two finishers. With a single course the second stays empty,
    // and the first is read from the model's grid at the moment the engine asks.
    engine.TopFinishers = [&model] { return std::array<std::string, 2>{model.FinishedGrid().Bib(1), ""}; };
    // The hook is called before the screen is shown, so a caller can have its pointers in place
    // before any timer tick sees the model.
    if (OnModel) OnModel(model);

    model.FormShow();
    std::vector<std::string> heading = AllLogLines();
    // The method relies on exactly three heading lines: the waits below add 3 to each stage's
    // count and the comparison skips 3.
    ASSERT_EQ(heading.size(), 3u);
    EXPECT_THAT(heading[1], EndsWith(" Starting Timing - Single Course"));
    EXPECT_EQ(model.StartBibKeep(), "FA");

    for (const Stage& stage : Morning) {
        stage.OperatorBefore(model);
        std::string script;
        for (const std::string& line : stage.Script)
            script += line + "\n";
        QString errors;
        ASSERT_TRUE(RunTimerSimulator(TimerTagCP540, pair.A(), script, errors)) << errors.toStdString();
        // The simulator's return says nothing about the program having dealt with the impulses, so
        // the loop turns until the stage's lines are logged. The queue must be empty as well,
        // because an impulse can be sent after the last one that logs anything, as the bounce
        // closing the first stage is.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Both far ends are read during the wait, or the program's output would pile up in
                // the pseudo-terminals.
                timerEnd.Drain();
                boardBytes += boardPair.ReadA(0, 0);
                return AllLogLines().size() >= 3 + stage.LogLinesAfter && !device.Queue.NotEmpty();
            },
            10000))
            << "timing-log lines " << AllLogLines().size();
        if (AfterStage) AfterStage(model);
    }
    // Printer frames are sent from the tick and may trail the log, so their full count gets a wait
    // of its own.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            timerEnd.Drain();
            return timerEnd.PrintedLines().size() >= std::size(ExpectedPrinter);
        },
        5000));

    std::vector<std::string> log = AllLogLines();
    EXPECT_THAT(std::vector<std::string>(log.begin() + 3, log.end()), ElementsAreArray(ExpectedLog));
    EXPECT_THAT(timerEnd.PrintedLines(), ElementsAreArray(ExpectedPrinter));
    std::vector<std::string> results;
    // The recorder also holds calls of other kinds, so only the results are picked out.
    for (const std::string& call : boards.Calls)
        if (call.rfind("Result ", 0) == 0) results.push_back(call);
    EXPECT_THAT(results, ElementsAreArray(ExpectedScoreboardResults));
    // Each result reached the board at once, as its line of the finished list.
    const std::size_t lineBytes = 109 * std::size(ExpectedScoreboardResults);
    // Only what the stage waits have not yet collected is asked for; the test on the sizes keeps
    // the unsigned subtraction from wrapping when everything is already there.
    boardBytes += boardPair.ReadA(lineBytes > boardBytes.size() ? lineBytes - boardBytes.size() : 0);
    std::vector<std::string> expectedLines;
    for (const char* call : ExpectedScoreboardResults)
        expectedLines.push_back(FinishedLineOf(call));
    EXPECT_THAT(FinishedLinesRead(boardBytes), ElementsAreArray(expectedLines));
    EXPECT_EQ(engine.DroppedResults, 0);

    // Both pacesetters ran on course 1; the second one's time set the par time the results stand on.
    EXPECT_EQ(Race.Header.PacesetterNum[1], 2);
    EXPECT_EQ(Race.Header.Pacesetter[1], Defaults.Pacesetter[2]);
    EXPECT_EQ(Race.Header.PacesetterTime[1], 38500);
    // P2's 38.50 at a handicap of -1.50 gives 38.50 / 0.985 = 39.086, cut to 39.08. Against it,
    // bib 1's 52.34 comes to 1.3393 times par, the 3393 in the table.
    EXPECT_EQ(Race.Header.ParTime[1], 39080);
    EXPECT_EQ(Race.Header.ParTime[2], 0);
    EXPECT_THAT(mainWindow.Calls, ElementsAreArray({"1|P1  Lee Stark                5.00|40.00",
                                                    "1|P2  Mia Ortiz               -1.50|38.50"}));

    ASSERT_EQ(Race.NumComps, 30);
    for (const ExpectedRun& e : ExpectedRuns) {
        SCOPED_TRACE(e.Bib);
        int index = 0;
        ASSERT_TRUE(FindCompByBib(Race, e.Bib, index));
        CompType& c = Race.Comps[index];
        // Exactly one run has to exist before GetRun's result is dereferenced below, hence an
        // ASSERT here and not an EXPECT.
        ASSERT_EQ(CountRuns(Race, c, 1), 1);
        EXPECT_EQ(CountRuns(Race, c, 2), 0);
        const RunType& run = *GetRun(Race, c, 1, 1);
        EXPECT_EQ(run.StartTOD, e.StartTOD);
        EXPECT_EQ(run.FinishTOD, e.FinishTOD);
        EXPECT_EQ(run.Status, e.Status);
        EXPECT_EQ(RunTime(Race, c, 1, 1), e.Time);
        EXPECT_EQ(RunHandicap(Race, c, 1, 1), e.Handicap);
        EXPECT_EQ(RunMedalLetter(Race, c, 1, 1), e.Medal);
    }
    // The racer marked DNF is kept in the trash grid, not among the finishers.
    EXPECT_THAT(model.TrashGrid().Bib(1), "9");
    EXPECT_THAT(prompter->Messages, IsEmpty());

    // The course is clear: the screen closes and the forerunner and pacesetters go with it.
    EXPECT_TRUE(model.FormClose());
    for (int slot = FirstTempSlot; slot <= MaxSlots; ++slot)
        EXPECT_TRUE(Race.Comps[slot].Bib.empty()) << slot;
    // The pacesetter's time stays in the header although the slots are emptied, so the scores keep
    // the par they rest on after the screen has closed.
    EXPECT_EQ(Race.Header.PacesetterTime[1], 38500);
}

TEST_F(SingleCourseRace, AMorningOnTheCP540GivesExactlyTheRunsScoresAndLogOfTheTable) {
    TimeTheMorning();
}

// Live results on while the morning is timed: the sender and its change check on Qt timers, the program's
// HTTP client and the test service.
TEST_F(SingleCourseRace, WithLiveResultsOnTheServiceEndsWithTheRaceEachRecordSentOnce) {
    LiveResultsServer server;
    ASSERT_TRUE(server.Ready());
    // The site settings are global, so they are saved here and put back in the last line of the
    // test.
    const LiveResultsSiteType savedSite = LiveResultsSite;
    LiveResultsSite.BaseAddress = ToCp1252(server.BaseAddress());
    Defaults.Course1Name = "Red";
    QtHttpClient http;
    ScopedInstall<HttpClient> httpInstall(http);
    RaceLiveResultsMarks marks(Race);
    ScopedInstall<LiveResultsMarks> marksInstall(marks);
    RecordingLiveResultsTab tab;
    tab.Source.SkiAreaName = "Blue Hill";
    tab.Source.RaceDate = 20151220;
    // The course name must match the one set in Defaults above and the one passed to
    // LTResultRecord in the comparisons below, or the rebuilt records would differ from those
    // sent.
    tab.Source.Course1Name = "Red";
    LiveResultsLink link(Race, tab);
    QTimer sender, changeCheck;
    sender.setInterval(100);
    changeCheck.setInterval(5);
    QObject::connect(&sender, &QTimer::timeout, [&] { link.LTTimerTimer(); });
    QObject::connect(&changeCheck, &QTimer::timeout, [&] { link.LTTimer2Timer(); });
    // Both timers work off the same event loop as the race, so sending and timing interleave
    // during the waits in TimeTheMorning.
    sender.start();
    changeCheck.start();

    const TimingGrid* onCourse = nullptr;
    tab.Lists.Single = nullptr;
    int onCourseSeen = 0;
    TimeTheMorning(
        [&](SingleCourseTiming& model) {
            onCourse = &model.OnCourseGrid();
            // The grid belongs to a model that lives only inside TimeTheMorning. The pointer is
            // set once the model exists and cleared after the return, before the event loop turns
            // again and a sender tick could follow it.
            tab.Lists.Single = onCourse;
        },
        [&](SingleCourseTiming& model) {
            // Racers left on course after a stage show on the race page once their running time shows.
            bool someone = false;
            for (int row = 0; row < model.OnCourseGrid().RowCount(); ++row)
                someone = someone || !model.OnCourseGrid().Bib(row).empty();
            // Only the second stage ends with racers out, bibs 7, 8 and 9. After the first the
            // forerunner has finished, and after the third and fourth the course is empty, so for
            // those there is nothing to wait for.
            if (!someone) return;
            const bool shown = QTest::qWaitFor(
                [&] {
                    const QJsonObject races = server.State()[QStringLiteral("races")].toObject();
                    return races[QString::number(Race.Header.LTID)]
                        .toObject()[QStringLiteral("oncourse")]
                        .toString()
                        .contains(QStringLiteral("|q="));
                },
                5000);
            if (shown) ++onCourseSeen;
        });
    tab.Lists.Single = nullptr; // the screen has closed

    // Every record in memory is the one the service holds.
    auto inStep = [&] {
        // A request still under way could change the marks, and an LTID of 0 cannot name a race on
        // the service, so neither counts as settled.
        if (link.InFlight() || Race.Header.LTID == 0) return false;
        // The records are rebuilt from the race at every check, so one that has changed since it
        // was sent keeps this false until the mark matches again. The on-course mark has to be the
        // one for an empty course.
        if (Race.Header.LTsent != LTHeaderRecord(Race, tab.Source) || Race.Header.LTOnCourseSent != "*=OC")
            return false;
        for (int i = 1; i <= Race.NumComps; ++i) {
            CompType& c = Race.Comps[i];
            if (c.LTSent != LTCompRecord(c) || c.LTRSent != LTResultRecord(Race, c, "Red", "")) return false;
        }
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(inStep, 60000));
    // Both timers stop before the service's state is read, so no further send can slip in between
    // the state and the race it is compared with.
    sender.stop();
    changeCheck.stop();

    const QJsonObject state = server.State();
    EXPECT_EQ(state[QStringLiteral("duplicates")].toInt(), 0);
    const QJsonObject race = state[QStringLiteral("races")].toObject()[QString::number(Race.Header.LTID)].toObject();
    ASSERT_FALSE(race.isEmpty());
    EXPECT_EQ(ToCp1252(race[QStringLiteral("header")].toString()), LTHeaderRecord(Race, tab.Source));
    EXPECT_EQ(race[QStringLiteral("oncourse")].toString(), QStringLiteral("*=OC"));
    const QJsonObject comps = race[QStringLiteral("comps")].toObject();
    const QJsonObject results = race[QStringLiteral("results")].toObject();
    // Bib 9 counts here too: the racer who did not finish has a competitor record and a result
    // record like the others, which makes 30 of each.
    EXPECT_EQ(comps.size(), Race.NumComps);
    EXPECT_EQ(results.size(), Race.NumComps);
    for (int i = 1; i <= Race.NumComps; ++i) {
        CompType& c = Race.Comps[i];
        SCOPED_TRACE(c.Bib.str());
        // The service keys its records by the competitor's LTID, not by bib. Its text is turned
        // back into the program's Cp1252 bytes before the comparison.
        EXPECT_EQ(ToCp1252(comps[FromCp1252(c.LTID)].toString()), LTCompRecord(c));
        EXPECT_EQ(ToCp1252(results[FromCp1252(c.LTID)].toString()), LTResultRecord(Race, c, "Red", ""));
    }
    // The racers went on course and off it again: the service saw them there.
    EXPECT_GT(onCourseSeen, 0);
    // More than one on-course update must have come in, since the closing one for the empty course
    // alone would not show that racers were ever listed.
    EXPECT_GT(race[QStringLiteral("counts")].toObject()[QStringLiteral("OC")].toInt(), 1);
    LiveResultsSite = savedSite;
}

} // namespace
