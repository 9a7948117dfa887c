/*
 * Stands between a selection session, which counts points upwards from the desktop's bottom left,
 * and the overlay windows, which live in Qt's global coordinates growing downwards. Pointer
 * positions and dirty rects are flipped through mDesktop, and drawing is flipped by a painter
 * transform. All of this relies on mDesktop, so setGeometry has to follow a change of the screens.
 */
#include "helper/selection/KLCaptureSessionSurface.h"

#include "helper/capture/KLCaptureWindowController.h"
#include "helper/selection/KLBaseSelectionScreenCaptureSessionManager.h"

#include "platform/graphics/GraphicsContext.h"

#include "platform/input/Event.h"

#include <QCursor>
#include <QPainter>

namespace {

// Antialiased outlines and knobs reach a little past what they mark.
constexpr int kDirtyMargin = 4;

} // namespace

KLCaptureSessionSurface::KLCaptureSessionSurface(KLCaptureWindowController &overlays, const QRect &desktop,
                                                 const QPointF &overlayOrigin)
    : mOverlays(overlays), mDesktop(desktop), mOverlayOrigin(overlayOrigin), mLayer(std::make_shared<Layer>(*this))
{
}

void KLCaptureSessionSurface::setGeometry(const QRect &desktop, const QPointF &overlayOrigin)
{
    mDesktop = desktop;
    mOverlayOrigin = overlayOrigin;
}

QPointF KLCaptureSessionSurface::overlayPoint(const QPointF &global) const
{
    // With a desktop at left -1920, top 0 and height 1080, the global point (-1900, 100) becomes
    // (20, 980). QRect::bottom() would be one too small here, hence top plus height.
    return { global.x() - mDesktop.left(), mDesktop.top() + mDesktop.height() - global.y() };
}

QPointF KLCaptureSessionSurface::globalPoint(const QPointF &overlay) const
{
    return { overlay.x() + mDesktop.left(), mDesktop.top() + mDesktop.height() - overlay.y() };
}

QRectF KLCaptureSessionSurface::globalRect(const QRectF &overlay) const
{
    // The flip swaps top and bottom, so the rect has a negative height until it is normalized.
    return QRectF(globalPoint(overlay.topLeft()), globalPoint(overlay.bottomRight())).normalized();
}

QObject *KLCaptureSessionSurface::eventWindow() const
{
    return mOverlays.selectionWindow();
}

QPointF KLCaptureSessionSurface::mouseLocationInWindow() const
{
    return overlayPoint(QCursor::pos());
}

void KLCaptureSessionSurface::mouseMoved(const platform::Event &event)
{
    if (mMouseMovedHandler)
        mMouseMovedHandler(event);
}

void KLCaptureSessionSurface::addCursorRect(const QRectF &, const QCursor &cursor)
{
    // The rect is ignored: the cursor holds for the whole of each overlay window.
    for (KLCaptureWindow *window : mOverlays.selectionWindowList())
        window->setCursor(cursor);
}

void KLCaptureSessionSurface::setNeedsDisplayInRect(const QRectF &rect)
{
    // The rect first grows outwards to whole pixels, then by the margin: a span from 10.2 to 20.7
    // becomes 10 to 21, then 6 to 25.
    const QRect dirty = globalRect(rect).toAlignedRect().adjusted(-kDirtyMargin, -kDirtyMargin, kDirtyMargin, kDirtyMargin);
    for (KLCaptureWindow *window : mOverlays.selectionWindowList()) {
        const QRect frame = window->geometry();
        // update() takes the window's own coordinates, so the global rect is cut to the window and
        // moved by its corner.
        if (frame.intersects(dirty))
            window->update(dirty.intersected(frame).translated(-frame.topLeft()));
    }
}

void KLCaptureSessionSurface::setNeedsDisplay(bool flag)
{
    if (flag)
        mOverlays.invalidate();
}

std::shared_ptr<KLDrawingViewLayer> KLCaptureSessionSurface::layerForKey(const QString &) const
{
    return mLayer;
}

void KLCaptureSessionSurface::drawSession(QPainter &painter, const QRectF &rect,
                                          KLBaseSelectionScreenCaptureSessionManager &session) const
{
    // An unflipped context over the desktop's size draws y-up points as the
    // painter does.
    const QSizeF size = mDesktop.size();
    // The flip stands on the left and so applies before the painter's own transform: at a height
    // of 1080, y 0 first becomes 1080 and is then moved as the window needs.
    painter.setWorldTransform(QTransform(1, 0, 0, -1, 0, size.height()) * painter.worldTransform());
    platform::GraphicsContext context(painter, size, false);
    platform::GraphicsContext::Scope current(context);
    context.clipToRect(rect);
    session.drawSelection(rect);
}
