/*
 * Lets start-up and shut-down run without a device layer. The settings report has the same text as
 * in TimingDeviceSettings.cpp, so both together print it once.
 */
#include "core/seams/TimingDevices.h"

namespace {

class NoTimingDevices : public TimingDevices {
public:
    void TimingDataToDevices(const TimingDataType&) override { Missing("timing settings"); }
    void InitializeTimingDevices() override { Missing("set-up"); }
    void CloseTimerPorts() override { Missing("close timer ports"); }

private:
    static void Missing(const char* what) { ReportMissingSeam("device layer", what); }
};

} // namespace

template <> TimingDevices& NullSeam<TimingDevices>() {
    static NoTimingDevices none;
    return none;
}
