/*
 * Keeps the log's port number and supplies a fallback port that reports a missing seam and never
 * opens.
 */
#include "core/files/LogSerialPort.h"

int32_t SerialPortForLog = 0;

namespace {

class NoTimingLogSerialPort : public TimingLogSerialPort {
public:
    bool OpenLogPort(int) override {
        ReportMissingSeam("timing-log serial window", "open port");
        return false;
    }
};

} // namespace

template <> TimingLogSerialPort& NullSeam<TimingLogSerialPort>() {
    // Static, so the reference returned stays valid after the call.
    static NoTimingLogSerialPort none;
    return none;
}
