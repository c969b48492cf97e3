#pragma once
// A link that carries bytes: a serial port or a TCP connection. Core writes to it and is handed what arrives;
// it never reads a port itself.

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

class ByteLink {
public:
    using Receiver = std::function<void(std::string_view bytes)>;

    virtual ~ByteLink() = default;
    // A serial port that is open, a TCP client that is connected.
    virtual bool IsOpen() const = 0;
    // False when the bytes could not be handed to the link.
    virtual bool Write(std::string_view bytes) = 0;
    // How many more bytes the output buffer takes now.
    virtual int64_t OutputFree() const = 0;
    // How many written bytes have not left yet.
    virtual int64_t OutputWaiting() const { return 0; }

    // Called with every batch of received bytes, in order.
    void OnReceive(Receiver receiver) { receiver_ = std::move(receiver); }
    // Called when written bytes have left, so that a writer that paces itself can go on.
    void OnWritten(std::function<void()> written) { written_ = std::move(written); }

protected:
    void Received(std::string_view bytes) {
        if (receiver_) receiver_(bytes);
    }
    void Written() {
        if (written_) written_();
    }

private:
    Receiver receiver_;
    std::function<void()> written_;
};
