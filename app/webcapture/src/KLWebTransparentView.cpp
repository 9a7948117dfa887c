/*
 * Lays a transparent drawing surface over a web view and keeps its shapes aligned with the page
 * beneath. Mouse, key and cursor calls go to the delegate, while the wheel goes to the web view.
 * The page's scroll and resize signals then ask for a redraw, and drawRect takes the scroll
 * position afresh to place the delegate's objects. Page coordinates are the delegate's drawing
 * space, and two static functions convert between them and view points. Without a web view the
 * queries still answer, with empty results.
 */
#include "app/webcapture/KLWebTransparentView.h"

#include "app/webcapture/KLBrowserViewDelegateProtocol.h"
#include "app/webcapture/KLCustomWebView.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/web/ui/WebView.h"

#include <QWheelEvent>

KLWebTransparentView::KLWebTransparentView(QWidget *parent) : KLSessionCanvasView(parent)
{
    // Qt reports moves with no button held only when tracking is on, and mouseMoved passes such
    // moves on. Strong focus lets a click or Tab bring the keyboard here for keyDown and keyUp.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

KLWebTransparentView::~KLWebTransparentView() = default;

void KLWebTransparentView::setWebView(KLCustomWebView *webView)
{
    // The old page's connections go first, so a replaced page no longer triggers redraws and
    // setting the same view twice does not connect it twice. The slots are lambdas, so the stored
    // handles are what disconnects them.
    for (const QMetaObject::Connection &connection : std::as_const(mWebViewConnections))
        disconnect(connection);
    mWebViewConnections.clear();
    mWebView = webView;
    if (!webView)
        return;
    // The page scrolled or grew: the shapes move with it.
    const auto redraw = [this] { setNeedsDisplay(true); };
    mWebViewConnections << connect(&webView->webView(), &platform::WebView::pageScrolled, this, redraw)
                        << connect(&webView->webView(), &platform::WebView::pageResized, this, redraw);
}

void KLWebTransparentView::setColor(const QColor &colour)
{
    mBgColor = colour;
    setNeedsDisplay(true);
}

QRectF KLWebTransparentView::documentFrame() const
{
    return mWebView ? mWebView->documentFrame() : QRectF();
}

QRectF KLWebTransparentView::visiblePageRect() const
{
    // The scroll position is the origin and this view's own size the extent, so the result is
    // right only while the overlay matches the web view's size. With no web view the origin is (0,
    // 0).
    const QPointF scroll = mWebView ? mWebView->webView().scrollPosition() : QPointF();
    return { scroll, bounds().size() };
}

platform::AffineTransform KLWebTransparentView::pageToViewTransform(const QRectF &document, const QRectF &visible)
{
    // (x, y) → (x − V.x, D.y + V.y + V.height − y)
    platform::AffineTransform transform = platform::AffineTransform::translation(
        -visible.x(), document.y() + visible.y() + visible.height());
    // The flip is applied to a point before the translation. With the document at y 0 and visible
    // (10, 100, 800, 600), page point (30, 150) becomes (30, -150), then (20, 550).
    transform.scale(1, -1);
    return transform;
}

QPointF KLWebTransparentView::viewToPagePoint(const QPointF &viewPoint, const QRectF &visible)
{
    // For a document frame at y 0 this undoes pageToViewTransform: with the same visible
    // rectangle, view point (20, 550) gives x 20 + 10 = 30 and y 100 + 600 - 550 = 150.
    return { viewPoint.x() + visible.x(), visible.y() + visible.height() - viewPoint.y() };
}

void KLWebTransparentView::getElementAtPagePoint(const QPointF &pagePoint, bool withInformation,
                                                 std::function<void(QRectF, std::optional<QVariantMap>)> answer)
{
    if (!mWebView) {
        // The callback runs before this function returns here, so a caller must be ready for an
        // immediate answer.
        answer({}, std::nullopt);
        return;
    }
    // The overlay lies over the web view at its size: its points are the web view's.
    const QPointF viewPoint = pointToQt(translatePointFromDocument(pagePoint));
    mWebView->getElementAtPoint(viewPoint, withInformation, std::move(answer));
}

void KLWebTransparentView::getCapturedImage(std::function<void(QImage)> answer)
{
    if (mWebView)
        mWebView->getCapturedImage(std::move(answer));
    else
        answer({});
}

void KLWebTransparentView::getCapturedImagesInRects(const QList<QRectF> &rects, std::function<void(QList<QImage>)> answer)
{
    // With no web view the answer is an empty list, not one null image per rectangle, so check the
    // size before indexing it by rects.
    if (mWebView)
        mWebView->getCapturedImagesInRects(rects, std::move(answer));
    else
        answer({});
}

void KLWebTransparentView::getWebPageMetaData(std::function<void(QVariantMap)> answer)
{
    if (mWebView)
        mWebView->getWebPageMetaData(std::move(answer));
    else
        answer({});
}

// --- KLToolsSessionView ---------------------------------------------------------------------------

QPointF KLWebTransparentView::translatePointToDocument(const QPointF &viewPoint) const
{
    return viewToPagePoint(viewPoint, visiblePageRect());
}

QPointF KLWebTransparentView::translatePointFromDocument(const QPointF &documentPoint) const
{
    return pageToViewTransform(documentFrame(), visiblePageRect()).transformPoint(documentPoint);
}

void KLWebTransparentView::setNeedsDisplayInRect(const QRectF &)
{
    // The requested rectangle is widened to all that is visible, matching drawRect, which ignores
    // its rectangle and repaints the whole bounds.
    View::setNeedsDisplayInRect(visibleRect());
}

// --- Events ----------------------------------------------------------------------------------------

void KLWebTransparentView::mouseDown(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->mouseDown(event);
}

void KLWebTransparentView::mouseUp(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->mouseUp(event);
}

void KLWebTransparentView::mouseDragged(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->mouseDragged(event);
    // The redraw is asked for after the delegate has handled the drag, so it shows the state the
    // drag left behind.
    setNeedsDisplay(true);
}

void KLWebTransparentView::mouseMoved(const platform::Event &event)
{
    // frame() is in the superview's coordinates, so the window point is converted to this view and
    // then to the superview before the test. Moves outside the frame are dropped.
    if (mDelegate && frame().contains(convertPointToView(convertPointFromWindow(event.locationInWindow()), superview())))
        mDelegate->mouseMoved(event);
}

void KLWebTransparentView::mouseEntered(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->mouseEntered(event);
}

void KLWebTransparentView::mouseExited(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->mouseExited(event);
}

void KLWebTransparentView::keyDown(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->keyDown(event);
}

void KLWebTransparentView::keyUp(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->keyUp(event);
}

void KLWebTransparentView::resetCursorRects()
{
    if (mDelegate)
        mDelegate->resetCursorRects();
}

void KLWebTransparentView::wheelEvent(QWheelEvent *event)
{
    if (mWebView)
        mWebView->webView().scrollWheel(*event);
    // Accepting the event keeps Qt from offering it to the parent widget as well, even when there
    // is no web view to scroll.
    event->accept();
}

void KLWebTransparentView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    context->setFillColor(mBgColor);
    // The background is filled in view coordinates before the page transform is set, and it is
    // painted even with no delegate.
    context->fillRect(bounds());
    if (!mDelegate)
        return;
    // Read once, so the transform and the rectangle handed to the delegate describe the same
    // scroll position. The saved state keeps the flip from leaking into later drawing.
    const QRectF visible = visiblePageRect();
    context->saveGraphicsState();
    context->concat(pageToViewTransform(documentFrame(), visible));
    mDelegate->drawObjects(visible);
    context->restoreGraphicsState();
}
