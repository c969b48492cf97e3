/*
 * Holds the ski-area record and works out the system number and the choice text from it afresh on
 * each call.
 */
#include "core/files/SkiArea.h"

#include "core/race/TextAndTime.h"

SkiAreaType SkiArea;

int32_t SystemNumber() {
    int32_t n = StrToIntSafe(SkiArea.SystemNumberText);
    return n >= 1 && n <= 9 ? n : 1;
}

std::string SkiAreaChoiceText(const std::string& name, int number) {
    return name + " (" + std::to_string(number) + ")";
}

std::string CurrentSkiAreaChoiceText() {
    return SkiArea.Number == 0 ? "" : SkiAreaChoiceText(SkiArea.Name, SkiArea.Number);
}
