#include "core/seams/RemoteStationPorts.h"

namespace {

class NoRemoteStationPorts : public RemoteStationPorts {
public:
    void OpenRemotePort(int, int) override { ReportMissingSeam("remote-station unit", "open port"); }
};

} // namespace

template <> RemoteStationPorts& NullSeam<RemoteStationPorts>() {
    static NoRemoteStationPorts none;
    return none;
}
