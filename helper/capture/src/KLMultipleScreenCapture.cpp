/*
 * Takes still pictures through the shared ScreenGrabber: a rectangle of one display, one window,
 * or all attached displays painted into a single image. Both kinds of grab pass the caller's wish
 * for the pointer through pointerAsAsked first. The picture of all displays is built by calling
 * imageForDisplay for one display after another and painting the results by the geometry of the
 * utility passed in. A failed grab comes back to the caller as the error in the Result.
 */
#include "helper/capture/KLMultipleScreenCapture.h"

#include "helper/capture/KLCaptureController.h"

#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/capture/CaptureError.h"
#include "platform/capture/ScreenGrabber.h"

#include <QPainter>

#include <cmath>

// A wish for the pointer that the grabber cannot fulfil becomes a grab without it; the caller is
// not told.
bool KLMultipleScreenCapture::pointerAsAsked(bool withCursor)
{
    return withCursor && platform::ScreenGrabber::shared().capabilities().testFlag(platform::ScreenGrabber::kGrabsPointer);
}

platform::Result<QImage> KLMultipleScreenCapture::imageForDisplay(quint32 displayId, const QRectF &rect, bool withCursor)
{
    // The id only has to differ from 0; rect alone decides which pixels are grabbed.
    if (displayId == 0)
        return platform::captureError(platform::kCaptureNothingToGrab, QStringLiteral("helper"), QStringLiteral("No display was named for the picture."));
    return platform::ScreenGrabber::shared().grabRect(rect, pointerAsAsked(withCursor));
}

platform::Result<QImage> KLMultipleScreenCapture::windowImage(quint32 windowId, const QPointF &shapeOrigin, bool withCursor,
                                                              qreal *scale)
{
    platform::Result<QImage> picture = platform::ScreenGrabber::shared().grabWindow(windowId, {}, pointerAsAsked(withCursor));
    // The scale is written only after a successful grab, so on failure the caller's variable keeps
    // its value.
    if (picture && scale)
        *scale = KLMultipleScreenCaptureUtility().geometry().windowImageScale(picture->devicePixelRatio(), shapeOrigin);
    return picture;
}

platform::Result<QImage> KLMultipleScreenCapture::frozenImageOfAllDisplays(const KLMultipleScreenCaptureUtility &screens,
                                                                           bool cursorNeeded)
{
    const QList<platform::Display> &displays = screens.attachedDisplays();
    if (displays.isEmpty())
        return platform::captureError(platform::kCaptureNothingToGrab, QStringLiteral("helper"), QStringLiteral("No display is attached."));
    const QRectF united = screens.geometry().unionDisplayRect();
    const qreal scale = screens.geometry().mainDisplay().scale;
    // Rounded up so that a part pixel at the edge still fits: 1366 units at a scale of 1.25 are
    // 1707.5 pixels and give a width of 1708.
    QImage frozen(QSize(int(std::ceil(united.width() * scale)), int(std::ceil(united.height() * scale))),
                  QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so the painting below is in screen units and not in pixels.
    frozen.setDevicePixelRatio(scale);
    frozen.fill(Qt::transparent);
    const bool withCursor = cursorNeeded && KLUserDefaults::boolForKey(KLCaptureController::kCaptureMousePointerKey);
    QPainter painter(&frozen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const platform::Display &display : displays) {
        // One display that fails ends the whole picture with its error; no partly filled image is
        // returned.
        const platform::Result<QImage> picture = imageForDisplay(display.id, display.frame, withCursor);
        if (!picture)
            return picture.error();
        // The picture runs from the top down, screen coordinates from the bottom up.
        const QRectF target(display.frame.x() - united.x(), united.bottom() - display.frame.bottom(),
                            display.frame.width(), display.frame.height());
        // With united.bottom() at 1080 and a display whose bottom() is 900, the picture starts 180
        // units below the top. A display of another scale is resampled to fit its target.
        painter.drawImage(target, *picture);
        // The first display found in a mirror set is the last one painted; an area covered only by
        // displays listed after it stays transparent.
        if (display.isInMirrorSet)
            break;
    }
    return frozen;
}
