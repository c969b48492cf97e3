/*
 * Gives every port an empty path and answers that none exists; only the path request is reported.
 */
#include "core/seams/SerialPortMap.h"

namespace {

class NullPortMap : public SerialPortMap {
public:
    std::string DevicePath(int) override {
        ReportMissingSeam("serial port map", "device path");
        return "";
    }
    bool PortExists(int) override { return false; }
};

} // namespace

template <> SerialPortMap& NullSeam<SerialPortMap>() {
    static NullPortMap none;
    return none;
}
