/*
 * Picks the process's camera back-end and hands it out through a shared holder. The holder is
 * given the factory function, not a finished back-end, and the null back-end stands by with the
 * loader's reason for when no other is chosen.
 */
#include "platform/camera/Cameras.h"

#include "platform/camera/NullCameras.h"
#include "platform/camera/TestPatternCameras.h"
#include "platform/camera/V4l2Cameras.h"
#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"

namespace platform {

namespace {

std::unique_ptr<Cameras> makeCameras()
{
    // Each entry pairs a reason function, callable without an instance, with the lambda that
    // builds the back-end.
    const QList<Backend<Cameras>> backends = {
        { { QStringLiteral("v4l2"), &V4l2Cameras::unavailableReason }, [] { return std::make_unique<V4l2Cameras>(); } },
        { { QStringLiteral("testpattern"), &TestPatternCameras::unavailableReason },
          [] { return std::make_unique<TestPatternCameras>(); } },
    };
    return loadBackend<Cameras>(QStringLiteral("camera"), backends,
                                [](const QString &reason) { return std::make_unique<NullCameras>(reason); });
}

SharedBackend<Cameras> gSharedCameras(&makeCameras);

} // namespace

Cameras &Cameras::shared()
{
    return gSharedCameras.get();
}

void Cameras::setShared(std::unique_ptr<Cameras> cameras)
{
    gSharedCameras.set(std::move(cameras));
}

} // namespace platform
