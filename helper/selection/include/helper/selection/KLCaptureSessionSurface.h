#pragma once

#include "shared/annotations/KLDrawingViewLayer.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDatasource.h"
#include "shared/interaction/KLToolsSessionView.h"

#include <QRect>
#include <functional>
#include <memory>

class KLBaseSelectionScreenCaptureSessionManager;
class KLCaptureWindowController;
class QPainter;

// The overlays of a selection as its editing session sees them: one view in
// overlay coordinates (y up from the bottom-left corner of the union of the
// displays), which are also its window and document coordinates, so that
// the session's points are overlay points. What the annotations mark dirty
// is redrawn on the overlays it lies on, and only there.
class KLCaptureSessionSurface : public KLToolsSessionView,
                                public KLAnnotationToolSessionManagerDatasource,
                                public std::enable_shared_from_this<KLCaptureSessionSurface>
{
public:
    // desktop: the union of the screens in Qt's global coordinates;
    // overlayOrigin: the overlay's origin in screen coordinates.
    KLCaptureSessionSurface(KLCaptureWindowController &overlays, const QRect &desktop, const QPointF &overlayOrigin);

    // Where mouse-moved events the session posts go.
    void setMouseMovedHandler(std::function<void(const platform::Event &)> handler)
    {
        mMouseMovedHandler = std::move(handler);
    }
    const QRect &desktop() const { return mDesktop; }
    // The displays changed: the union and the overlay's origin anew.
    void setGeometry(const QRect &desktop, const QPointF &overlayOrigin);
    const QPointF &overlayOrigin() const { return mOverlayOrigin; }
    // A point of Qt's global coordinates in overlay coordinates, and back.
    QPointF overlayPoint(const QPointF &global) const;
    QPointF globalPoint(const QPointF &overlay) const;
    // An overlay rectangle in Qt's global coordinates.
    QRectF globalRect(const QRectF &overlay) const;

    // Draws the session's shapes within rect (overlay coordinates) through a
    // painter that draws overlay coordinates.
    void drawSession(QPainter &painter, const QRectF &rect, KLBaseSelectionScreenCaptureSessionManager &session) const;

    // KLToolsSessionView: window, view and document are one space.
    QPointF translatePointToDocument(const QPointF &viewPoint) const override { return viewPoint; }
    QPointF translatePointFromDocument(const QPointF &documentPoint) const override { return documentPoint; }
    QPointF convertPointFromWindow(const QPointF &windowPoint) const override { return windowPoint; }
    QPointF convertPointToWindow(const QPointF &viewPoint) const override { return viewPoint; }
    QPointF convertPointToScreen(const QPointF &windowPoint) const override { return windowPoint + mOverlayOrigin; }
    QRectF visibleRect() const override { return { QPointF(0, 0), QSizeF(mDesktop.size()) }; }
    QObject *eventWindow() const override;
    QPointF mouseLocationInWindow() const override;
    void mouseMoved(const platform::Event &event) override;
    void addCursorRect(const QRectF &, const QCursor &cursor) override;
    void invalidateCursorRects() override {}
    void setNeedsDisplayInRect(const QRectF &rect) override;
    void setNeedsDisplay(bool flag) override;

    // KLAnnotationToolSessionManagerDatasource
    std::shared_ptr<KLDrawingViewLayer> layerForKey(const QString &key) const override;
    KLToolsSessionView *getAnnotationBaseView() const override { return const_cast<KLCaptureSessionSurface *>(this); }

private:
    // Redraws what the annotations on it mark dirty.
    class Layer : public KLDrawingViewLayer
    {
    public:
        explicit Layer(KLCaptureSessionSurface &surface) : mSurface(surface) {}
        void invalidateRect(const QRectF &rect) override { mSurface.setNeedsDisplayInRect(rect); }
        QRectF bounds() const override { return mSurface.visibleRect(); }

    private:
        KLCaptureSessionSurface &mSurface;
    };

    KLCaptureWindowController &mOverlays;
    QRect mDesktop;
    QPointF mOverlayOrigin;
    std::shared_ptr<Layer> mLayer;
    std::function<void(const platform::Event &)> mMouseMovedHandler;
};
