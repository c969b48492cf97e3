/*
 * Null objects for the stations' ports and for their messages. Both report under the same seam
 * name, so their lines on standard error differ only in the text after it.
 */
#include "core/seams/RemoteStationPorts.h"

namespace {

class NoRemoteStationPorts : public RemoteStationPorts {
public:
    void OpenRemotePort(int, int) override { Missing("open port"); }
    void StartRemoteStatusTimer() override { Missing("status timer"); }
    void CloseRemotePorts() override { Missing("close ports"); }

private:
    static void Missing(const char* what) { ReportMissingSeam("remote-station unit", what); }
};

} // namespace

template <> RemoteStationPorts& NullSeam<RemoteStationPorts>() {
    static NoRemoteStationPorts none;
    return none;
}

namespace {

class NoRemoteStationMessenger : public RemoteStationMessenger {
public:
    // Makes no report, unlike the other methods here: with no unit installed, false is simply the
    // true answer.
    bool AnyStationReachable() override { return false; }
    void MessageToStations() override { ReportMissingSeam("remote-station unit", "messages to stations"); }
};

} // namespace

template <> RemoteStationMessenger& NullSeam<RemoteStationMessenger>() {
    static NoRemoteStationMessenger none;
    return none;
}
