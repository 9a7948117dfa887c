#pragma once

#include "app/webcapture/KLWebCaptureTarget.h"

#include "app/imageeditor/KLSessionCanvasView.h"

#include "platform/graphics/AffineTransform.h"

#include <QPointer>
#include <optional>

class KLBrowserViewDelegateProtocol;
class KLCustomWebView;

// The overlay of the page while page elements are picked or areas marked:
// a child view over the web view at its size (so it never drifts from it),
// dimmed, on which the capture controller draws its shapes in page
// coordinates and which hands it every mouse and key event. Wheel events
// scroll the page underneath; the overlay draws again when the page scrolls
// or grows. Questions about the page go to the web view.
//
// Coordinates. D is the page's frame and V its visible part, both in page
// coordinates (y downwards from the top-left corner of the page); the view's
// own y grows upwards from the bottom-left corner of the visible part. The
// page-to-view transform T maps a page point (x, y) to (x − V.x,
// D.y + V.y + V.height − y); the view-to-page conversion is its inverse.
class KLWebTransparentView : public KLSessionCanvasView, public KLWebCaptureTarget
{
    Q_OBJECT
public:
    explicit KLWebTransparentView(QWidget *parent = nullptr);
    ~KLWebTransparentView() override;

    void setWebView(KLCustomWebView *webView);
    KLCustomWebView *webView() const { return mWebView; }
    void setDelegate(KLBrowserViewDelegateProtocol *delegate) { mDelegate = delegate; }
    void setColor(const QColor &colour);
    QColor color() const { return mBgColor; }

    QRectF documentFrame() const;
    QRectF visiblePageRect() const;
    static platform::AffineTransform pageToViewTransform(const QRectF &document, const QRectF &visible);
    static QPointF viewToPagePoint(const QPointF &viewPoint, const QRectF &visible);

    // The element under a point of the page (its frame, its information when
    // asked for), from the web view; the zero rectangle without one.
    void getElementAtPagePoint(const QPointF &pagePoint, bool withInformation,
                               std::function<void(QRectF, std::optional<QVariantMap>)> answer);

    // --- KLWebCaptureTarget: passed on to the web view ------------------------------------------
    void getCapturedImage(std::function<void(QImage)> answer) override;
    void getCapturedImagesInRects(const QList<QRectF> &rects, std::function<void(QList<QImage>)> answer) override;
    void getWebPageMetaData(std::function<void(QVariantMap)> answer) override;
    double backingScaleFactor() const override { return View::backingScaleFactor(); }

    // --- KLToolsSessionView: the session's points are page points -------------------------------
    QPointF translatePointToDocument(const QPointF &viewPoint) const override;
    QPointF translatePointFromDocument(const QPointF &documentPoint) const override;
    void invalidateCursorRects() override { View::invalidateCursorRects(); }
    // Every request draws the whole visible part again.
    void setNeedsDisplayInRect(const QRectF &rect) override;
    void setNeedsDisplay(bool flag) override { View::setNeedsDisplay(flag); }

    // --- Events ---------------------------------------------------------------------------------
    bool acceptsFirstResponder() const override { return true; }
    void mouseDown(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;
    void mouseEntered(const platform::Event &event) override;
    void mouseExited(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;
    void keyUp(const platform::Event &event) override;
    void resetCursorRects() override;
    void drawRect(const QRectF &dirtyRect) override;

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    QPointer<KLCustomWebView> mWebView;
    KLBrowserViewDelegateProtocol *mDelegate = nullptr;
    QColor mBgColor = QColor(0, 0, 0, 128);
    QList<QMetaObject::Connection> mWebViewConnections;
};
