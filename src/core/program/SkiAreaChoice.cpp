/*
 * Holds the fixed list of ski areas and turns the operator's choice into the installation's
 * identity. A choice is a name followed by a number in parentheses. SplitSkiAreaChoice takes it
 * apart, and SkiAreaChosen uses that parser both for a listed entry and for a name and number
 * typed by hand, so the same range rule applies to both. The outcome goes into the shared SkiArea
 * object, and the settings are saved before the caption is refreshed. Every refusal returns before
 * SkiArea is touched.
 */
#include "core/program/SkiAreaChoice.h"

#include "core/files/SettingsFile.h"
#include "core/files/SkiArea.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"

namespace {
// Keep new rows in name order: the accessor promises a sorted list and nothing here sorts it. A
// number has to stay within 1..999, because SplitSkiAreaChoice refuses anything else and such an
// entry would then be handled as if nothing had been chosen.
const std::vector<SkiAreaEntry> Entries = {
    {"Alder Hill", 468},      {"Alder Hollow", 133},     {"Alder Mountain", 6},     {"Alder Valley", 9},
    {"Alpine Test Area", 37}, {"Aspen Basin", 222},      {"Aspen Creek", 418},      {"Aspen Hollow", 629},
    {"Aspen Knob", 70},       {"Badger Creek", 683},     {"Badger Knob", 671},      {"Badger Peak", 172},
    {"Bald Valley", 561},     {"Bear Bowl", 660},        {"Bear Hill", 665},        {"Bear Mountain", 323},
    {"Bear Ridge", 687},      {"Beaver Basin", 171},     {"Beaver Mountain", 284},  {"Beaver Valley", 420},
    {"Birch Creek", 344},     {"Birch Knob", 228},       {"Birch Ridge", 268},      {"Black Knob", 311},
    {"Black Valley", 355},    {"Blue Basin", 148},       {"Blue Bowl", 354},        {"Blue Knob", 362},
    {"Blue Mountain", 533},   {"Blue Ridge", 252},       {"Boulder Mountain", 673}, {"Boulder Peak", 500},
    {"Cedar Basin", 40},      {"Cedar Bowl", 356},       {"Cedar Peak", 20},        {"Cedar Ridge", 221},
    {"Cedar Valley", 389},    {"Cliff Creek", 189},      {"Cliff Knob", 353},       {"Cliff Mountain", 363},
    {"Cliff Peak", 131},      {"Cloud Basin", 285},      {"Cloud Hill", 435},       {"Cloud Ridge", 414},
    {"Copper Basin", 503},    {"Copper Hollow", 75},     {"Copper Mountain", 588},  {"Copper Peak", 636},
    {"Coyote Basin", 523},    {"Coyote Bowl", 669},      {"Coyote Peak", 105},      {"Crystal Knob", 499},
    {"Crystal Peak", 167},    {"Crystal Ridge", 452},    {"Crystal Valley", 447},   {"Deer Hill", 173},
    {"Deer Ridge", 236},      {"Eagle Bowl", 456},       {"Eagle Hill", 204},       {"Eagle Knob", 55},
    {"Echo Basin", 517},      {"Echo Bowl", 231},        {"Echo Creek", 373},       {"Echo Peak", 69},
    {"Echo Ridge", 511},      {"Elk Basin", 618},        {"Elk Hollow", 434},       {"Elk Mountain", 387},
    {"Elk Peak", 393},        {"Elk Ridge", 394},        {"Elk Valley", 14},        {"Falcon Creek", 2},
    {"Falcon Hill", 392},     {"Falcon Hollow", 97},     {"Fir Basin", 99},         {"Fir Bowl", 197},
    {"Fox Basin", 188},       {"Fox Bowl", 443},         {"Fox Hollow", 260},       {"Frost Basin", 422},
    {"Frost Bowl", 272},      {"Frost Creek", 473},      {"Frost Hill", 519},       {"Frost Ridge", 178},
    {"Glacier Hill", 520},    {"Glacier Hollow", 177},   {"Glacier Valley", 101},   {"Granite Basin", 547},
    {"Granite Bowl", 183},    {"Granite Mountain", 130}, {"Granite Ridge", 359},    {"Granite Valley", 530},
    {"Grouse Creek", 267},    {"Grouse Hill", 383},      {"Grouse Knob", 22},       {"Hawk Creek", 120},
    {"Hawk Hollow", 263},     {"Hemlock Bowl", 581},     {"Hemlock Creek", 603},    {"Hemlock Mountain", 653},
    {"Hemlock Ridge", 273},   {"Hidden Hill", 429},      {"Iron Basin", 508},       {"Iron Creek", 656},
    {"Iron Hollow", 1},       {"Juniper Hollow", 424},   {"Lake Creek", 52},        {"Lake Peak", 136},
    {"Lake Ridge", 679},      {"Lake Valley", 608},      {"Larch Creek", 506},      {"Larch Knob", 247},
    {"Larch Mountain", 135},  {"Larch Peak", 516},       {"Larch Ridge", 72},       {"Lone Basin", 698},
    {"Lone Bowl", 666},       {"Lone Peak", 184},        {"Lynx Basin", 150},       {"Lynx Peak", 36},
    {"Lynx Ridge", 569},      {"Maple Basin", 689},      {"Maple Creek", 29},       {"Maple Hollow", 483},
    {"Marmot Hollow", 301},   {"Marmot Mountain", 46},   {"Marmot Ridge", 426},     {"Meadow Peak", 289},
    {"Meadow Ridge", 348},    {"Mill Hollow", 218},      {"Mill Ridge", 466},       {"Mill Valley", 487},
    {"Moose Basin", 559},     {"Moose Creek", 141},      {"Moose Hollow", 159},     {"Moose Mountain", 567},
    {"Moose Valley", 496},    {"North Basin", 234},      {"North Creek", 262},      {"North Hollow", 154},
    {"North Mountain", 415},  {"Otter Basin", 583},      {"Otter Creek", 652},      {"Otter Mountain", 324},
    {"Owl Hollow", 76},       {"Owl Peak", 307},         {"Owl Ridge", 576},        {"Pine Creek", 293},
    {"Pine Knob", 239},       {"Pine Valley", 191},      {"Powder Creek", 358},     {"Powder Hill", 364},
    {"Powder Knob", 292},     {"Powder Mountain", 630},  {"Powder Peak", 153},      {"Quail Peak", 657},
    {"Raven Creek", 548},     {"Raven Hill", 315},       {"Red Hollow", 41},        {"Red Peak", 659},
    {"Red Ridge", 31},        {"Red Valley", 351},       {"Rock Bowl", 202},        {"Rock Hollow", 539},
    {"Rock Knob", 554},       {"Sage Creek", 123},       {"Sage Mountain", 444},    {"Sage Valley", 409},
    {"Silver Basin", 504},    {"Silver Hill", 668},      {"Silver Knob", 488},      {"Silver Mountain", 310},
    {"Snow Basin", 677},      {"Snow Bowl", 208},        {"Snow Hill", 110},        {"Snow Mountain", 681},
    {"Snow Peak", 675},       {"Spruce Basin", 30},      {"Spruce Hollow", 339},    {"Spruce Knob", 345},
    {"Spruce Ridge", 416},    {"Spruce Valley", 514},    {"Stone Basin", 160},      {"Summit Hollow", 115},
    {"Summit Mountain", 139}, {"Summit Ridge", 25},      {"Sun Mountain", 242},     {"Sun Ridge", 701},
    {"Tamarack Bowl", 329},   {"Tamarack Creek", 271},   {"Thunder Hill", 277},     {"Timber Bowl", 403},
    {"Timber Hill", 214},     {"Timber Knob", 224},      {"Twin Knob", 484},        {"Twin Valley", 286},
    {"White Knob", 328},      {"White Mountain", 531},   {"White Peak", 591},       {"White Valley", 682},
    {"Willow Bowl", 298},     {"Willow Mountain", 606},  {"Willow Ridge", 126},     {"Wolf Bowl", 142},
    {"Wolf Creek", 600},
};
} // namespace

// Hands out the table itself, not a copy; the reference stays valid until the program ends.
const std::vector<SkiAreaEntry>& SkiAreaEntries() {
    return Entries;
}

// Works from the end of the text: the last " (" starts the number, so a name may hold parentheses
// of its own. "Elk Run (North) (12)" gives the name "Elk Run (North)" and the number 12. Both
// results are written only after every test has passed, so a caller's values survive a false
// return. The name is not tested: " (5)" succeeds with an empty name.
bool SplitSkiAreaChoice(const std::string& text, std::string& name, int& number) {
    std::size_t open = text.rfind(" (");
    if (open == std::string::npos || text.empty() || text.back() != ')') return false;
    // For "Alder Hill (468)" the size is 16 and open is 10, so 3 characters are taken from
    // position 12, giving "468". The closing parenthesis tested above guarantees at least open + 3
    // characters, so the unsigned length cannot wrap below zero.
    std::string digits = text.substr(open + 2, text.size() - open - 3);
    // The length limit comes before the conversion, so a long row of digits never reaches
    // StrToIntSafe. Leading zeros count towards it: "007" passes here, "0007" is refused.
    if (digits.empty() || !IsAllDigits(digits) || digits.size() > 3) return false;
    int n = StrToIntSafe(digits);
    if (n < 1 || n > MaxSkiAreaNumber) return false;
    name = text.substr(0, open);
    number = n;
    return true;
}

bool SkiAreaChosen(const std::string& choiceText, const std::string& systemNumberText) {
    std::string name;
    int number = 0;
    if (choiceText == NoneOfTheseEntry) {
        std::string typedName, typedNumber;
        if (!Prompt().InputLine("Ski Area Name", "Give Ski Area Name", typedName)) return false;
        // Cancelling here also drops the name typed in the first box, as both texts are still
        // local.
        if (!Prompt().InputLine("Ski Area Number", "Give Ski Area Number (assigned by Velmora)", typedNumber))
            return false;
        typedName = TrimBlanks(typedName);
        if (typedName.empty()) {
            ShowError(SkiAreaNeededMessage);
            return false;
        }
        // The number names the race files and the results server's markers: it must be one the organisation
        // can have given.
        if (!SplitSkiAreaChoice(typedName + " (" + TrimBlanks(typedNumber) + ")", name, number)) {
            ShowError(SkiAreaNumberRangeMessage);
            return false;
        }
    } else if (!SplitSkiAreaChoice(choiceText, name, number)) {
        // Nothing chosen yet: the identity stays as it is.
        name = SkiArea.Name;
        // A text that does not parse ends up here too. The function still goes on to store and
        // save the system number, so OK can change that number alone.
        number = SkiArea.Number;
    }
    // Nothing below refuses the input any more. The three fields are set together before
    // SaveDefaults, so the settings are not saved with a new name beside an old number.
    SkiArea.Name = name;
    SkiArea.Number = number;
    SkiArea.SystemNumberText = systemNumberText;
    SaveDefaults();
    SetCaption();
    return true;
}
