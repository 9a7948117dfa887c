#pragma once

#include "QFDeviceUtilityKit_macOS/QFDeviceUtilityKit_macOSExport.h"

#include <QtGlobal>

// The sleep prevention that QFAppleDevice::beginSleepDisabledActivity() took: a
// plain holder of its identifier, which neither takes nor releases anything
// itself. The prevention lasts until QFAppleDevice::endSystemActivity() is given
// the activity, or the process ends.
class QFDEVICEUTILITYKIT_MACOS_EXPORT QFSystemActivity
{
public:
    QFSystemActivity() = default;
    explicit QFSystemActivity(quint32 assertionId) : mAssertionId(assertionId) {}

    quint32 assertionId() const { return mAssertionId; }
    void setAssertionId(quint32 assertionId) { mAssertionId = assertionId; }

private:
    quint32 mAssertionId = 0;
};
