#pragma once

#include "QFDeviceKit/QFDeviceKitExport.h"

#include <QString>

// Writes the machine's serial number into *serialNumber, or a null string when
// it cannot be read (on Linux only root may read the firmware's serial number).
// A null serialNumber is ignored. Safe to call from any thread.
QFDEVICEKIT_EXPORT void qf_copySerialNumber(QString *serialNumber);
