#pragma once
// The links of the remote registration stations: the two serial lines and every allowed network
// connection, each with its own receive buffer and its own paced output. Bytes go in as they arrive, in
// any pieces; a message is handled once it is whole, and answers leave no faster than the link takes them.

#include "core/exchange/RemoteProtocol.h"
#include "core/files/RemoteStations.h"
#include "core/seams/ByteLink.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// What a station sent since its last complete message, capped so that a station that never ends its
// message cannot fill the memory. A message ends with the line that closes its FromRemote element; on a
// serial line a line feed ends it too.
class RemoteReceiveBuffer {
public:
    static constexpr std::size_t Capacity = 64 * 1024;

    explicit RemoteReceiveBuffer(bool lineFeedEnds = false) : lineFeedEnds_(lineFeedEnds) {}
    // The messages the bytes complete, in order. Over-long text without an end is dropped.
    std::vector<std::string> Feed(std::string_view bytes);
    std::size_t Pending() const { return text_.size(); }
    void Clear();

private:
    bool lineFeedEnds_;
    std::string text_;
    std::size_t lineStart_ = 0;
};

// Text waiting to leave on one link. It is written in pieces as large as the link's free output space, so a
// long answer never overruns a serial port's buffer.
class RemoteOutbox {
public:
    // More than this waiting means the line is not carrying anything: further answers are dropped.
    static constexpr std::size_t Limit = 4 * 1024 * 1024;

    // False when it was dropped.
    bool Add(std::string text);
    bool Empty() const { return waiting_ == 0; }
    std::size_t Waiting() const { return waiting_; }
    void Pump(ByteLink& link);
    void Clear();

private:
    std::deque<std::string> queue_;
    std::size_t offset_ = 0; // of the first text, already written
    std::size_t waiting_ = 0;
};

// One listed network station: its address and the connection it last used (0 = none left).
struct LANConnection {
    std::string IP;
    int IPSocket = 0;
};

class RemoteStationHub : public RemoteAnswerSink {
public:
    static constexpr int MaxListed = 30;
    static constexpr std::size_t MaxPendingMessages = 20;
    static constexpr std::size_t MaxRefusedLog = 100;

    explicit RemoteStationHub(RemoteStationHost& host);
    ~RemoteStationHub() override;
    RemoteStationHub(const RemoteStationHub&) = delete;
    RemoteStationHub& operator=(const RemoteStationHub&) = delete;

    // ---- Serial stations 1 and 2 ----
    // The link of a serial station, or nullptr. The hub reads what it receives and writes its answers.
    void AttachSerial(int Station, ByteLink* Link);
    // The station's port was opened or closed: what was received or waiting to be sent is dropped.
    void SerialPortChanged(int Station);
    bool SerialOpen(int Station) const;

    // ---- Network stations ----
    void SetAccess(const RemoteAccessSettings& Access) { access_ = Access; }
    const RemoteAccessSettings& Access() const { return access_; }
    // A connection from Address: its id, or 0 when the address is not allowed (the refusal is logged and the
    // caller closes the connection). Link must live until ConnectionClosed.
    int ConnectionOpened(const std::string& Address, ByteLink& Link);
    // The connection is gone; it is never written to afterwards.
    void ConnectionClosed(int Connection);
    int OpenConnections() const { return static_cast<int>(connections_.size()); }
    // The connections whose address is no longer allowed, for the caller to close.
    std::vector<int> ConnectionsNotAllowed() const;
    // Messages that were dropped because handling them failed a check.
    int FailedMessages() const { return failed_; }
    const std::vector<std::string>& RefusedLog() const { return refused_; }
    // The listed addresses, rows 1..LANCount of the window's grid.
    const std::vector<LANConnection>& LANConnections() const { return listed_; }
    int LANCount() const { return static_cast<int>(listed_.size()); }

    // ---- Sending ----
    void SendToRemote(int Station, const std::string& Text, int Connection) override;
    void StationMessage(int Station, const std::string& Text, int Connection) override;
    // Every second: the status message to each open serial line whose output is empty.
    void StatusTick();
    // Station selector n: 1 and 2 the serial stations, n >= 3 the listed network station n - 2.
    bool Reachable(int n) const;
    // Sends a typed message to station selector n; false when it cannot be reached.
    bool SendTypedMessage(int n, const std::string& Text);
    // Every serial line that is open and every network connection.
    bool AnyReachable() const;
    // Sends a typed message to all of them; how many got it.
    int SendTypedMessageToAll(const std::string& Text);
    // Shows the station messages that arrived, one window at a time.
    void ShowPendingMessages();
    std::size_t PendingMessages() const { return pending_.size(); }

private:
    struct NetworkLink {
        std::string Address;
        ByteLink* Link = nullptr;
        RemoteReceiveBuffer Buffer;
        RemoteOutbox Outbox;
    };
    struct SerialStation {
        ByteLink* Link = nullptr;
        RemoteReceiveBuffer Buffer{true};
        RemoteOutbox Outbox;
    };
    struct PendingMessage {
        int Station = 0;
        int Connection = 0;
        std::string Text;
    };

    void Process(int Station, const std::string& Message, int Connection);
    void SerialReceived(int Station, std::string_view Bytes);
    void ConnectionReceived(int Id, std::string_view Bytes);
    void ListAddress(const std::string& Address, int Id);
    void Pump(int Station, int Connection);
    SerialStation& Serial(int Station);

    RemoteStationHost& host_;
    RemoteAccessSettings access_;
    SerialStation serial_[2];
    std::map<int, NetworkLink> connections_;
    int nextId_ = 1;
    std::vector<LANConnection> listed_;
    std::vector<std::string> refused_;
    std::deque<PendingMessage> pending_;
    bool showing_ = false;
    int failed_ = 0;
};
