#pragma once
// What the device layer needs of the driver library of the TAG Heuer PTB 605 timer-printer. Every value is
// 32 bits; a handle of 0 means the timer could not be opened.

#include <array>
#include <cstdint>

using PTBMessageType = std::array<uint8_t, 32>; // one timing message, laid out as a PTB 605 line
using PTBTextType = std::array<uint8_t, 25>;    // 24 eight-bit characters and a NUL
using PTBDateTimeType = std::array<uint8_t, 6>; // year (two digits), month, day, hour, minute, 255

constexpr int32_t PTBAllMessages = -1;

class PTBLibrary {
public:
    virtual ~PTBLibrary() = default;
    virtual int32_t PTB_Open(int32_t port) = 0;
    virtual int32_t PTB_Close(int32_t handle) = 0;
    virtual int32_t PTB_ClearMemory(int32_t handle) = 0;
    virtual int32_t PTB_SetDateTime(int32_t handle, const PTBDateTimeType& dateTime) = 0;
    virtual int32_t PTB_EnableMessage(int32_t handle, int32_t kinds) = 0;
    // Messages waiting; a negative count means none.
    virtual int32_t PTB_GetMessageCount(int32_t handle) = 0;
    // True when a message was delivered into buffer.
    virtual bool PTB_GetMessage(int32_t handle, PTBMessageType& buffer) = 0;
    virtual int32_t PTB_WriteToLine(int32_t handle, const PTBTextType& text) = 0;
    virtual int32_t PTB_WriteToPrinter(int32_t handle, const PTBTextType& text) = 0;
};
