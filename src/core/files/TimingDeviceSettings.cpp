/*
 * Supplies a fallback device layer that reports the missing seam when timing settings are handed
 * to it; one static instance serves all calls.
 */
#include "core/files/TimingDeviceSettings.h"

namespace {

class NoTimingDevices : public TimingDeviceSettings {
public:
    void TimingDataToDevices(const TimingDataType&) override { ReportMissingSeam("device layer", "timing settings"); }
};

} // namespace

template <> TimingDeviceSettings& NullSeam<TimingDeviceSettings>() {
    static NoTimingDevices none;
    return none;
}
