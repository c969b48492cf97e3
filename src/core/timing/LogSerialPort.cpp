/*
 * Holds the log port's number, which starts as none.
 */
#include "core/timing/LogSerialPort.h"

int32_t SerialPortForLog = 0;
