/*
 * Holds the process's one CaptureDevices and decides which back-end it is. shared() and
 * setShared() both go through gSharedDevices, which is given makeCaptureDevices() to call for the
 * choice.
 */
#include "platform/devices/CaptureDevices.h"

#include "platform/devices/NullCaptureDevices.h"
#include "platform/devices/QtCaptureDevices.h"
#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"

namespace platform {

namespace {

std::unique_ptr<CaptureDevices> makeCaptureDevices()
{
    // Order is preference: the loader takes the first entry whose reason is empty, unless the
    // environment names one.
    const QList<Backend<CaptureDevices>> backends = {
        { { QStringLiteral("qt"), &QtCaptureDevices::unavailableReason },
          [] { return std::make_unique<QtCaptureDevices>(); } },
    };
    return loadBackend<CaptureDevices>(QStringLiteral("devices"), backends, [](const QString &reason) {
        return std::make_unique<NullCaptureDevices>(reason);
    });
}

SharedBackend<CaptureDevices> gSharedDevices(&makeCaptureDevices);

} // namespace

CaptureDevices &CaptureDevices::shared()
{
    return gSharedDevices.get();
}

void CaptureDevices::setShared(std::unique_ptr<CaptureDevices> devices)
{
    gSharedDevices.set(std::move(devices));
}

} // namespace platform
