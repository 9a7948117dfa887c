/*
 * Answers questions about the displays from one list taken at construction; the constructors chain
 * down to the one that stores it. A failed listing is logged and becomes an empty list, so lookups
 * then find nothing. The desktop picture also asks the window catalog and the screen grabber at
 * call time, so its windows can be newer than the stored displays.
 */
#include "shared/capture/KLMultipleScreenCaptureUtility.h"

#include "platform/capture/DisplayInfo.h"
#include "platform/capture/ScreenGrabber.h"
#include "platform/capture/WindowCatalog.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcDisplays, "pixmosa.capture.displays")

QList<platform::Display> currentDisplays(platform::DisplayInfo &info)
{
    const platform::Result<QList<platform::Display>> displays = info.displays();
    if (displays)
        return *displays;
    qCWarning(lcDisplays).noquote() << "the displays could not be listed:" << displays.error().localizedDescription();
    return {};
}

} // namespace

KLMultipleScreenCaptureUtility::KLMultipleScreenCaptureUtility()
    : KLMultipleScreenCaptureUtility(platform::DisplayInfo::shared())
{
}

KLMultipleScreenCaptureUtility::KLMultipleScreenCaptureUtility(platform::DisplayInfo &info)
    : KLMultipleScreenCaptureUtility(currentDisplays(info))
{
}

KLMultipleScreenCaptureUtility::KLMultipleScreenCaptureUtility(QList<platform::Display> displays)
    : mGeometry(std::move(displays))
{
}

quint32 KLMultipleScreenCaptureUtility::displayIdForDisplayAtIndex(int index) const
{
    // QList::at() needs a valid index, so the range is checked first; with two displays, 0 and 1
    // pass.
    if (index < 0 || index >= onlineDisplayCount())
        return 0;
    return attachedDisplays().at(index).id;
}

QRectF KLMultipleScreenCaptureUtility::displayBounds(quint32 displayId) const
{
    const std::optional<platform::Display> display = mGeometry.display(displayId);
    return display ? display->frame : QRectF();
}

QImage KLMultipleScreenCaptureUtility::desktopImageForDisplayId(quint32 displayId) const
{
    const QRectF bounds = displayBounds(displayId);
    const platform::Result<QList<platform::WindowInfo>> windows = platform::WindowCatalog::shared().windows();
    // An unknown id has empty bounds and ends here, as does a failed window listing.
    if (bounds.isEmpty() || !windows)
        return {};
    for (const platform::WindowInfo &window : *windows) {
        // The window's centre decides its display: with displays spanning x 0 to 1920 and 1920 to
        // 3840, a centre at 2880 belongs to the second.
        if (window.type != platform::WindowType::Desktop || !window.isVisible || !bounds.contains(window.frame.center()))
            continue;
        // The first match settles the answer; if grabbing it fails, no other window is tried.
        const platform::Result<QImage> picture = platform::ScreenGrabber::shared().grabWindow(window.id, {}, false);
        return picture ? *picture : QImage();
    }
    return {};
}

QRectF KLMultipleScreenCaptureUtility::displayRectInScreenCoordinatesForPoint(const QPointF &screen)
{
    // A temporary instance lists the displays afresh at each call.
    return KLMultipleScreenCaptureUtility().geometry().displayRectInScreenCoordinatesForPoint(screen).value_or(QRectF());
}
