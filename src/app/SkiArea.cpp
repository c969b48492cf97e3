/*
 * Holds the shared ski-area record and reads its system number from text, with 1 standing in for
 * anything outside 1 to 9.
 */
#include "app/SkiArea.h"

#include "data/Lib.h"

SkiAreaType SkiArea;

int32_t SystemNumber() {
    int32_t n = StrToIntSafe(SkiArea.SystemNumberText);
    return n >= 1 && n <= 9 ? n : 1;
}
