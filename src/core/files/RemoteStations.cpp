/*
 * Holds the table of remote stations, carries the network access settings to and from the
 * registry, and works out which serial ports a station can still take. Reading starts from the
 * defaults of the settings struct, and a stored value replaces one only after passing its check.
 * Allowed addresses come in through ParseAddressList and go out through AddressListText, so
 * AddressAllowed can compare whole strings.
 */
#include "core/files/RemoteStations.h"

#include "core/files/LogSerialPort.h"
#include "core/race/TextAndTime.h"
#include "core/seams/RegistryStore.h"
#include "core/seams/SerialPortMap.h"

#include <algorithm>

Array1<RemoteRegistrationType, 1, 3> RemoteSystems;

namespace {

constexpr const char* ListenAddressValue = "Remote Stations/Listen Address";
constexpr const char* ListenPortValue = "Remote Stations/Listen Port";
constexpr const char* AllowedValue = "Remote Stations/Allowed";

} // namespace

std::vector<std::string> ParseAddressList(const std::string& Text) {
    std::vector<std::string> out;
    std::string word;
    // Empty words are dropped, so the comma and blank in "a, b" end one address, not two; a
    // repeated address keeps its first place.
    auto flush = [&] {
        if (!word.empty() && std::find(out.begin(), out.end(), word) == out.end()) out.push_back(word);
        word.clear();
    };
    for (char c : Text) {
        // Without the cast, bytes above 127 would be negative where char is signed and would split
        // a word like blanks.
        if (c == ',' || c == ';' || static_cast<unsigned char>(c) <= ' ')
            flush();
        else
            word += c;
    }
    flush();
    return out;
}

std::string AddressListText(const std::vector<std::string>& Addresses) {
    std::string text;
    for (const std::string& a : Addresses)
        text += (text.empty() ? "" : ", ") + a;
    return text;
}

RemoteAccessSettings ReadRemoteAccessSettings() {
    RemoteAccessSettings s;
    std::string value;
    if (Registry().ReadString(ListenAddressValue, value) && !TrimBlanks(value).empty())
        s.ListenAddress = TrimBlanks(value);
    if (Registry().ReadString(ListenPortValue, value)) {
        const int32_t port = StrToIntSafe(TrimBlanks(value));
        // 0 lets the system pick a free port.
        if (!TrimBlanks(value).empty() && IsAllDigits(value) && port >= 0 && port <= 65535) s.ListenPort = port;
    }
    if (Registry().ReadString(AllowedValue, value)) s.AllowedAddresses = ParseAddressList(value);
    return s;
}

bool WriteRemoteAccessSettings(const RemoteAccessSettings& Settings) {
    bool ok = Registry().WriteString(ListenAddressValue, Settings.ListenAddress);
    // The write stands left of && so that it runs even after an earlier one failed.
    ok = Registry().WriteString(ListenPortValue, std::to_string(Settings.ListenPort)) && ok;
    return Registry().WriteString(AllowedValue, AddressListText(Settings.AllowedAddresses)) && ok;
}

bool AddressAllowed(const RemoteAccessSettings& Settings, const std::string& Address) {
    return !Address.empty() && std::find(Settings.AllowedAddresses.begin(), Settings.AllowedAddresses.end(), Address) !=
                                   Settings.AllowedAddresses.end();
}

int OtherSerialStation(int Station) {
    return Station == FirstSerialStation ? LastSerialStation : FirstSerialStation;
}

std::vector<std::string> RemotePortChoices(int Station, int SetupTimerPort, int SetupSBPort) {
    std::vector<std::string> items = {"none"};
    for (int n = FirstSerialPort; n <= LastSerialPort; ++n) {
        // A port of 0 excludes nothing, as n starts at 1. With the other station on 3 and nothing
        // else taken, the list is "none", 1, 2, 4 to 9.
        if (n == RemoteSystems[OtherSerialStation(Station)].Port || n == SerialPortForLog || n == SetupTimerPort ||
            n == SetupSBPort)
            continue;
        items.push_back(std::to_string(n));
    }
    return items;
}
