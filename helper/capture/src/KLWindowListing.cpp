/*
 * Turns the window catalog's answer that this session cannot list windows into an error with text
 * for the user. The two public checks differ only in the key of their localized description. A
 * null error means that nothing was found to rule the capture out.
 */
#include "helper/capture/KLWindowListing.h"

#include "platform/capture/CaptureError.h"
#include "platform/capture/WindowCatalog.h"
#include "platform/foundation/Bundle.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcWindowListing, "pixmosa.helper.capture")

const QString kWindowListingErrorDomain = QStringLiteral("pixmosa.helper.capture");

// Whether the catalog's answer says this session cannot list windows at all,
// rather than that one listing failed.
bool isUnlistable(const platform::Error &error)
{
    return error.domain() == platform::kCaptureErrorDomain
        && (error.code() == platform::kCaptureUnavailable || error.code() == platform::kCaptureUnsupported);
}

} // namespace

platform::Error KLWindowListing::windowCaptureUnavailability()
{
    return unavailability(QStringLiteral("Window Capture Unavailable"));
}

platform::Error KLWindowListing::menuCaptureUnavailability()
{
    return unavailability(QStringLiteral("Menu Capture Unavailable"));
}

platform::Error KLWindowListing::unavailability(const QString &descriptionKey)
{
    // The listing is made only for its error; the windows themselves are dropped.
    const platform::Error listing = platform::WindowCatalog::shared().windows().error();
    // A listing that failed for some other reason is also answered with a null error, so only a
    // session without any listing is reported as unavailable.
    if (!isUnlistable(listing))
        return {};
    qCWarning(lcWindowListing).noquote() << "the windows cannot be listed:" << listing.localizedDescription();
    const QString description = platform::Bundle::mainBundle().localizedString(descriptionKey, QString(), QStringLiteral("Capture"));
    // The localized text becomes the description, and the catalog's own words go along as the
    // reason.
    return platform::Error(kWindowListingErrorDomain, kWindowsNotListedErrorCode,
                           { { platform::kLocalizedDescriptionKey, description },
                             { platform::kLocalizedFailureReasonKey, listing.localizedDescription() } });
}
