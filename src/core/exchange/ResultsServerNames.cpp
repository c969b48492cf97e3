#include "core/exchange/ResultsServerNames.h"

#include "core/race/TextAndTime.h"
#include "core/racers/DatabaseUpdate.h"

#include <algorithm>
#include <tuple>

namespace {

bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

constexpr std::size_t NumberWidth = 8;
constexpr std::size_t DateWidth = 8;

} // namespace

std::string InstallationCode(int32_t SkiAreaNumber, int32_t SystemNumber) {
    // Padded to three digits, never cut: a fourth digit stays.
    const std::string area = std::to_string(SkiAreaNumber);
    return (area.size() < 3 ? IntToStrZero(SkiAreaNumber, 3) : area) + std::to_string(SystemNumber % 10);
}

std::string ConnectMarkerName(const std::string& code) {
    return "connect" + code + ".txt";
}

std::string RaceUploadName(const std::string& RaceFile) {
    std::string name = RaceFile;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

std::string RaceMarkerName(const std::string& UploadName) {
    return UploadName.substr(0, UploadName.size() < 4 ? 0 : UploadName.size() - 4) + "done";
}

std::string DBMarkerName(const std::string& code, const std::string& DBDate) {
    return "db" + code + DBDate + ".txt";
}

int UpdateDatePosition(const std::string& code) {
    return static_cast<int>(6 + code.size() + NumberWidth);
}

bool UpdateNameFor(const std::string& name, const std::string& code, UpdateName& update) {
    const std::string prefix = "update" + code;
    if (name.size() != prefix.size() + NumberWidth + DateWidth + 4 || name.rfind(prefix, 0) != 0) return false;
    if (name.compare(name.size() - 4, 4, ".zip") != 0 || !IsPlainFileName(name)) return false;
    const std::string number = name.substr(prefix.size(), NumberWidth);
    const std::string date = name.substr(prefix.size() + NumberWidth, DateWidth);
    if (!AllDigits(date)) return false;
    update.Name = name;
    update.Number = AllDigits(number) ? std::stoll(number) : -1;
    update.Date = date;
    return true;
}

std::string ChooseUpdate(const std::vector<std::string>& listing, const std::string& code, bool CompleteUpdate) {
    if (CompleteUpdate)
        return std::find(listing.begin(), listing.end(), CompleteUpdateName) != listing.end() ? CompleteUpdateName
                                                                                              : std::string();
    UpdateName best;
    for (const std::string& name : listing) {
        UpdateName candidate;
        if (!UpdateNameFor(name, code, candidate)) continue;
        if (best.Name.empty() || std::tie(candidate.Number, candidate.Date) >= std::tie(best.Number, best.Date))
            best = candidate;
    }
    return best.Name;
}

std::string SentDateText(int32_t Date, int32_t TimeOfDayMs) {
    const int year = Date / 10000 % 100, month = Date / 100 % 100, day = Date % 100;
    const int minutes = TimeOfDayMs / 60000;
    const int hour24 = minutes / 60 % 24, minute = minutes % 60;
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    return std::to_string(month) + "/" + std::to_string(day) + "/" + IntToStrZero(year, 2) + " " +
           std::to_string(hour12) + ":" + IntToStrZero(minute, 2) + (hour24 < 12 ? " am" : " pm");
}
