#pragma once

#include "platform/foundation/Error.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace platform {

inline const QString kCaptureDevicesErrorDomain = QStringLiteral("pixmosa.platform.CaptureDevices");

enum CaptureDevicesErrorCode : qint64 {
    kCaptureDevicesUnavailable = 1, // no back-end lists devices in this session
};

// A device a recording can take its picture or its sound from.
struct CaptureDevice
{
    QString identifier; // the system's, the same for as long as it is attached
    QString name;       // as the device describes itself; may be empty

    bool operator==(const CaptureDevice &) const = default;
};

// The video inputs (cameras, phones that offer themselves as one) and the
// sound inputs attached now. One instance serves the process, chosen by the
// back-end loader under the facility name "devices": "qt" (Qt Multimedia),
// else "null", which answers every list with kCaptureDevicesUnavailable and
// the reason. Main thread only.
class CaptureDevices
{
public:
    virtual ~CaptureDevices() = default;

    virtual QString name() const = 0;

    // In the order the system lists them.
    virtual Result<QList<CaptureDevice>> videoInputs() const = 0;
    virtual Result<QList<CaptureDevice>> audioInputs() const = 0;

    // Calls changed on the main thread whenever an input is attached or taken
    // off, for as long as context lives.
    virtual void watch(QObject *context, std::function<void()> changed) = 0;

    // The back-end of this process, chosen on first use.
    static CaptureDevices &shared();
    // Replaces it; none has the loader choose again on next use (tests).
    static void setShared(std::unique_ptr<CaptureDevices> devices);
};

} // namespace platform
