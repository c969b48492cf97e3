/*
 * Keeps the one ski-area record and reads its system number, falling back to 1.
 */
#include "core/program/SkiArea.h"

#include "core/race/TextAndTime.h"

SkiAreaType SkiArea;

int32_t SystemNumber() {
    int32_t n = StrToIntSafe(SkiArea.SystemNumberText);
    return n >= 1 && n <= 9 ? n : 1;
}
