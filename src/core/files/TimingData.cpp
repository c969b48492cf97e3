/*
 * Resets the whole record first, so no earlier setting survives beside the defaults.
 */
#include "core/files/TimingData.h"

void DefaultTimingData(TimingDataType& data) {
    data = TimingDataType{};
    data.Delay[1][1] = 2500;
    data.Delay[1][2] = 2500;
    for (int j = 1; j <= 4; ++j)
        data.Delay[2][j] = 2500;
    data.SBDT = 10;
}
