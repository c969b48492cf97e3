/*
 * Defines one global integer, which starts at 0.
 */
#include "timing/screens/LogSerialPort.h"

int32_t SerialPortForLog = 0;
