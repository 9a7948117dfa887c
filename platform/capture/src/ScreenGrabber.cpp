/*
 * Chooses the screen grabber for the running desktop: X11 is listed before the portal, each with a
 * check that gives a reason when it cannot serve, and a NullScreenGrabber built from a reason is
 * the fallback. create() builds a new grabber that belongs to the caller, while shared() and
 * setShared() work on one process-wide holder.
 */
#include "platform/capture/ScreenGrabber.h"

#include "platform/capture/NullScreenGrabber.h"
#include "platform/capture/ScreenGrabberPortal.h"
#include "platform/capture/ScreenGrabberXcb.h"

#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"

namespace platform {

namespace {

std::unique_ptr<ScreenGrabber> makeGrabber()
{
    const QList<Backend<ScreenGrabber>> backends = {
        { { QStringLiteral("x11"), &ScreenGrabberXcb::unavailableReason },
          [] { return std::make_unique<ScreenGrabberXcb>(); } },
        { { QStringLiteral("portal"), [] { return ScreenGrabberPortal::unavailableReason(); } },
          [] { return std::make_unique<ScreenGrabberPortal>(); } },
    };
    return loadBackend<ScreenGrabber>(QStringLiteral("screengrabber"), backends,
                                      [](const QString &reason) { return std::make_unique<NullScreenGrabber>(reason); });
}

// The holder gets the function, not a grabber, so both ways of obtaining one follow the same
// choice.
SharedBackend<ScreenGrabber> gSharedGrabber(&makeGrabber);

} // namespace

std::unique_ptr<ScreenGrabber> ScreenGrabber::create()
{
    return makeGrabber();
}

ScreenGrabber &ScreenGrabber::shared()
{
    return gSharedGrabber.get();
}

void ScreenGrabber::setShared(std::unique_ptr<ScreenGrabber> grabber)
{
    gSharedGrabber.set(std::move(grabber));
}

} // namespace platform
