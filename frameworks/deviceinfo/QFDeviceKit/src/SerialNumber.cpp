/*
 * Hands out the serial number of the machine root QFDeviceInfo currently uses.
 */
#include "QFDeviceKit/SerialNumber.h"

#include "QFDeviceKit/QFDeviceInfo.h"

void qf_copySerialNumber(QString *serialNumber)
{
    if (!serialNumber)
        return;
    *serialNumber = QFDeviceInfo::machineFacts().serialNumber().value_or(QString());
}
