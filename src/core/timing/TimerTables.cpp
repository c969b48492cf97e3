/*
 * Expands one compact list of serial rows into the full timer table, and fills the small network
 * and USB tables directly. Each table is built on the first call of its accessor and kept in a
 * function-local static, so references to its rows stay valid while the program runs. The
 * single-row lookups turn a number outside the table into row 0 before they index. LineSettings
 * then replaces the zeros of an empty row with values a port can be opened with.
 */
#include "core/timing/TimerTables.h"

#include "core/timing/decoders/TimerFamilies.h"

#include <array>
#include <initializer_list>

namespace {

// Chooses the raw inputs of the right course in DefaultMapping: A takes inputs 3 and 4, B takes 4
// and 5, and None leaves the whole mapping at 0.
enum class Dual { None, A, B };

// Names of the raw inputs, as the input-mapping dialog shows them. A missing name is empty.
using Names = std::initializer_list<const char*>;

// An initializer_list only refers to its texts. As these lists are static objects, the arrays
// behind them last as long as the program, and the references in SerialRows rely on that.
const Names NoNames{};
const Names Input16{"Input 1", "Input 2",  "Input 3",  "Input 4",  "Input 5",  "Input 6",  "Input 7",  "Input 8",
                    "Input 9", "Input 10", "Input 11", "Input 12", "Input 13", "Input 14", "Input 15", "Input 16"};
const Names Input8{"Input 1", "Input 2", "Input 3", "Input 4", "Input 5", "Input 6", "Input 7", "Input 8"};
const Names Input4{"Input 1", "Input 2", "Input 3", "Input 4"};
// The place in the list is the raw input number, counted from 1, so c0 is input 1 and c15 is input
// 16.
const Names AlgeChannels{"Start on A (c0)",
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
const Names Comet{"Start on DIN plug", "Finish on DIN plug", "Intermediate on DIN", "Banana Jacks"};
const Names RaceTime{"Start", "Stop", "Lap", "Aux"};
const Names REI2{"Start (00)", "Stop (15)", "Lap (01)", "Aux (16)"};
const Names SRT1000{"Device 1 Input 1", "Device 1 Input 2", "Device 1 Input 3", "Device 1 Input 4",
                    "Device 1 Input 5", "Device 1 Input 6", "Device 1 Input 7", "Device 1 Input 8",
                    "Device 2 Input 1", "Device 2 Input 2", "Device 2 Input 3", "Device 2 Input 4",
                    "Device 3 Input 1", "Device 4 Input 1", "Device 5 Input 1", "Device 6 Input 1"};
const Names Tag650{"Receiver 1", "Receiver 2", "Transmitter 1"};
const Names Channel0to7{"Channel 0", "Channel 1", "Channel 2", "Channel 3",
                        "Channel 4", "Channel 5", "Channel 6", "Channel 7"};

// One line of the serial list. Its position is the timer type number stored in the settings, so
// rows must stay in step with the Timer... constants of the header: TimerAlgeS3 is 9 and must find
// its row at index 9. InputNames may hold at most 16 names, the size of the array Describe fills.
struct SerialRow {
    const char* Item;
    const TimerFamily& Family;
    int32_t Baud;
    uint8_t DataBits;
    uint8_t StopBits;
    int32_t NumInputs;
    Dual DualMapping;
    const Names& InputNames;
};

// The serial timer list, in the order its items are numbered, with the family that decodes each type. Item
// texts are exact, double blanks included.
const std::array<SerialRow, NumSerialTimerTypes> SerialRows{{
    {"none", TagBasicFamily, 0, 0, 0, 0, Dual::None, NoNames},
    {"TAG Heuer CP 520/705", TagCP520Family, 9600, 8, 1, 16, Dual::A, Input16},
    {"TAG Heuer PTB 605", TagCP520Family, 9600, 8, 1, 16, Dual::A, Input16},
    {"TAG Heuer 503", TagBasicFamily, 2400, 8, 1, 8, Dual::A, Input8},
    {"TAG Heuer 505", TagBasicFamily, 1200, 8, 1, 2, Dual::A, NoNames},
    {"ALGE TdC8000 Plus", AlgeTdC8000PlusFamily, 9600, 8, 1, 16, Dual::B, AlgeChannels},
    {"ALGE S4  (default of 4800)", AlgeS4Family, 4800, 8, 1, 16, Dual::B, AlgeChannels},
    {"ALGE S4  (modified to 2400)", AlgeS4Family, 2400, 8, 1, 16, Dual::B, AlgeChannels},
    {"ALGE Comet", AlgeCometFamily, 2400, 8, 1, 4, Dual::A, Comet},
    {"ALGE S3", AlgeS3Family, 2400, 7, 2, 8, Dual::A, NoNames},
    {"MicroGate RaceTime2 (1200)", RaceTime2Family, 1200, 8, 1, 4, Dual::A, RaceTime},
    {"MicroGate RaceTime2 (2400)", RaceTime2Family, 2400, 8, 1, 4, Dual::A, RaceTime},
    {"ALGE TdC4000/8000", AlgeTdC4000Family, 2400, 8, 1, 4, Dual::A, NoNames},
    {"TAG Heuer 502", TagBasicFamily, 2400, 8, 1, 2, Dual::A, NoNames},
    {"Timetech SKI PRO 3000", TagCP520Family, 9600, 8, 1, 4, Dual::A, Input4},
    {"ALGE TIMY  (default 9600)", AlgeTimyFamily, 9600, 8, 1, 8, Dual::A, Input8},
    {"TAG Heuer PTB605 ver 13", TagCP520Family, 9600, 8, 1, 16, Dual::A, Input16},
    {"MicroGate REI2  (wired & wireless)", REI2Family, 9600, 8, 1, 4, Dual::A, REI2},
    {"Summit Systems SRT1000", TagBasicFamily, 9600, 8, 1, 16, Dual::A, SRT1000},
    {"TAG Heuer 650", Tag650Family, 9600, 8, 1, 3, Dual::A, Tag650},
    {"ALGE TIMY Dual Timer (9600)", AlgeTimyFamily, 9600, 8, 1, 8, Dual::B, Channel0to7},
    {"TAG Heuer CP 540/440", TagCP540Family, 9600, 8, 1, 16, Dual::A, Input16},
}};

// The address a CP 540 ships with on its private network, until the operator changes it.
constexpr const char* CP540DefaultIP = "192.168.0.100";
constexpr int32_t CP540DefaultPort = 7000;

TimerMappingType DefaultMapping(Dual dual) {
    // Starts at zero, so an input that gets no value below is ignored on both courses.
    TimerMappingType m{};
    if (dual == Dual::None) return m;
    m[1][1] = 1; // start
    m[1][2] = 2; // finish
    m[2][1] = 1; // left start
    m[2][2] = 2; // left finish
    // Inputs 1 to 4 in a row serve both courses: 3 is the right start and 4 the right finish.
    if (dual == Dual::A) {
        m[2][3] = 3;
        m[2][4] = 4;
    } else {
        // Input 3 stays ignored here. In the ALGE channel list it is the intermediate on A (c2),
        // while inputs 4 and 5 are start and finish on B (c3 and c4).
        m[2][4] = 3;
        m[2][5] = 4;
    }
    return m;
}

// Numbers the names from 1, as the mapping columns are. Inputs beyond the end of the list keep an
// empty description.
InputDescriptionType Describe(const Names& names) {
    InputDescriptionType d;
    int i = 1;
    for (const char* name : names)
        d[i++] = name;
    return d;
}

// N has to be given by the caller, as it sets the size of the result. Texts are placed from index
// 0, and a list shorter than N leaves the remaining items empty.
template <int N> Array1<std::string, 0, N - 1> ItemList(std::initializer_list<const char*> texts) {
    Array1<std::string, 0, N - 1> t;
    int i = 0;
    for (const char* text : texts)
        t[i++] = text;
    return t;
}

} // namespace

const Array1<ExternalTimerType, 0, NumSerialTimerTypes - 1>& ExternalTimers() {
    // The lambda runs once, on the first call, and the language guards that first run against a
    // second thread.
    static const auto table = [] {
        Array1<ExternalTimerType, 0, NumSerialTimerTypes - 1> t;
        for (int i = 0; i < NumSerialTimerTypes; ++i) {
            const SerialRow& r = SerialRows[static_cast<std::size_t>(i)];
            // The values are matched to the fields of ExternalTimerType by position, so a change
            // of field order there must be repeated here. No row carries a parity of its own: all
            // get 'N'.
            t[i] = {&r.Family,
                    r.Baud,
                    'N',
                    r.DataBits,
                    r.StopBits,
                    r.NumInputs,
                    DefaultMapping(r.DualMapping),
                    Describe(r.InputNames)};
        }
        return t;
    }();
    return table;
}

const Array1<LANTimerType, 0, NumLANTimerTypes - 1>& LANTimers() {
    static const auto table = [] {
        Array1<LANTimerType, 0, NumLANTimerTypes - 1> t;
        // Row 0 is "none": no address, no port and no inputs. It is also what LANTimer returns for
        // a number outside the table.
        t[0] = {"0.0.0.0", 0, 0, DefaultMapping(Dual::None), Describe(NoNames)};
        t[1] = {CP540DefaultIP, CP540DefaultPort, 16, DefaultMapping(Dual::A), Describe(Input16)};
        return t;
    }();
    return table;
}

const Array1<USBTimerType, 0, NumUSBTimerTypes - 1>& USBTimers() {
    static const auto table = [] {
        Array1<USBTimerType, 0, NumUSBTimerTypes - 1> t;
        t[0] = {0, DefaultMapping(Dual::None), Describe(NoNames)};
        t[1] = {8, DefaultMapping(Dual::B), Describe(Channel0to7)};
        return t;
    }();
    return table;
}

const Array1<std::string, 0, NumSerialTimerTypes - 1>& TimerTypeItems() {
    // Reads the texts from the same rows as ExternalTimers, so a list position and a type number
    // cannot drift apart.
    static const auto items = [] {
        Array1<std::string, 0, NumSerialTimerTypes - 1> t;
        for (int i = 0; i < NumSerialTimerTypes; ++i)
            t[i] = SerialRows[static_cast<std::size_t>(i)].Item;
        return t;
    }();
    return items;
}

const Array1<std::string, 0, NumLANTimerTypes - 1>& LANTimerTypeItems() {
    // These texts are kept apart from the rows of LANTimers, so a new network type needs an entry
    // in both, at the same index.
    static const auto items = ItemList<NumLANTimerTypes>({"none", "TAG Heuer CP 540"});
    return items;
}

const Array1<std::string, 0, NumUSBTimerTypes - 1>& USBTimerTypeItems() {
    // As with the network list, the order must match the rows of USBTimers.
    static const auto items = ItemList<NumUSBTimerTypes>({"none", "ALGE TIMY"});
    return items;
}

// Numbers 0 to 21 come back unchanged; -1 and 22 both give 0.
int SerialTimerType(int index) {
    return index >= 0 && index < NumSerialTimerTypes ? index : 0;
}

const ExternalTimerType& ExternalTimer(int index) {
    return ExternalTimers()[SerialTimerType(index)];
}

const LANTimerType& LANTimer(int index) {
    return LANTimers()[index >= 0 && index < NumLANTimerTypes ? index : 0];
}

const USBTimerType& USBTimer(int index) {
    return USBTimers()[index >= 0 && index < NumUSBTimerTypes ? index : 0];
}

SerialLineSettings LineSettings(const ExternalTimerType& row) {
    SerialLineSettings line;
    // The "none" row has 0 in its baud and bit fields, which is no usable line setting, so each
    // gets a fallback.
    line.Baud = row.Baud == 0 ? 2400 : row.Baud;
    line.Parity = row.Parity;
    // Only 7 is kept and every other value gives 8, just as only 2 stop bits are kept below. ALGE
    // S3 therefore opens with 7 and 2, and "none" with 8 and 1.
    line.DataBits = row.DataBits == 7 ? 7 : 8;
    line.StopBits = row.StopBits == 2 ? 2 : 1;
    return line;
}
