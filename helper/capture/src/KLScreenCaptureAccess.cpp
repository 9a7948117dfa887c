/*
 * Equates the permission to capture the screen with the grabber's ability to grab rectangles,
 * asked anew on each call.
 */
#include "helper/capture/KLScreenCaptureAccess.h"

#include "platform/capture/CaptureError.h"
#include "platform/capture/ScreenGrabber.h"

KLScreenCaptureAccess::State KLScreenCaptureAccess::screenCaptureAuthorizationState()
{
    return platform::ScreenGrabber::shared().capabilities().testFlag(platform::ScreenGrabber::kGrabsRectangles)
        ? Authorized
        : Denied;
}

void KLScreenCaptureAccess::requestScreenAccessWithCompletionHandler(const std::function<void(bool granted)> &completion)
{
    // The completion runs before this method returns, so callers must be ready for it at once.
    completion(screenCaptureAuthorizationState() == Authorized);
}

bool KLScreenCaptureAccess::isRefusal(const platform::Error &error)
{
    // Other codes of the capture domain are ordinary failures, not refusals.
    return error.domain() == platform::kCaptureErrorDomain
        && (error.code() == platform::kCaptureRefused || error.code() == platform::kCaptureUnavailable);
}
