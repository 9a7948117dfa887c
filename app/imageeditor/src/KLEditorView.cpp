/*
 * Hosts the editor's canvas: it turns the document's zoom and canvas rect into transforms, hands
 * them to its child layers and the text editing host, and passes mouse and key events on to the
 * session's event handler. Some input it keeps: Tab moves the focus, and Space turns the pointer
 * into a hand that scrolls. The view itself paints just the background, while the layers draw the
 * content. Conversions and redraws read the stored transforms, so these have to be updated
 * whenever the document, its zoom or the view's bounds change.
 */
#include "app/imageeditor/KLEditorView.h"

#include "app/imageeditor/KLEditViewCALayer.h"
#include "app/imageeditor/KLImageEditActionsManager.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/values/KLValue.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/DraggingInfo.h"
#include "platform/ui/ResponderChain.h"
#include "platform/ui/WindowGeometry.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QCursor>
#include <QFileInfo>
#include <QScrollBar>
#include <QThread>

#include <mutex>

namespace {
const QString kFileListType = QStringLiteral("text/uri-list");
// A full unit of pinch magnification adds this much zoom, in percent.
constexpr double kPinchZoomPerUnit = 30;

// The rubber band's area redraws this much beyond the band.
constexpr qreal kRubberbandMargin = 5.0;

// Finds the nearest scroll area among the ancestors, or null when the view stands in none; the
// scrolling methods then treat the view as unscrolled.
QAbstractScrollArea *enclosingScrollArea(const QWidget &view)
{
    for (QWidget *ancestor = view.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(ancestor))
            return area;
    }
    return nullptr;
}

// A screen reader meets the canvas as the picture being drawn on, by its
// accessible name.
QAccessibleInterface *accessibleEditorViewFactory(const QString &, QObject *object)
{
    // Null for other objects lets Qt go on to the next installed factory.
    if (auto *view = dynamic_cast<KLEditorView *>(object))
        return new QAccessibleWidget(view, QAccessible::Canvas);
    return nullptr;
}
} // namespace

KLEditorView::KLEditorView(QWidget *parent)
    : KLSessionCanvasView(parent)
{
    // Accessibility factories belong to the whole process, so further editor views must not
    // install this one again.
    static std::once_flag factoryInstalled;
    std::call_once(factoryInstalled, [] { QAccessible::installFactory(accessibleEditorViewFactory); });
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves just while a button is down, and the session would miss
    // hovering.
    setMouseTracking(true);
    registerForDraggedTypes({ kFileListType });
}

KLEditorView::~KLEditorView() = default;

void KLEditorView::setImageDocument(const std::shared_ptr<KLImageDocument> &document)
{
    mImageDocument = document;
    updateTransforms();
}

double KLEditorView::backingScaleFactor() const
{
    // A positive override wins over the window's own factor.
    return mBackingScaleOverride > 0 ? mBackingScaleOverride : platform::WindowGeometry::backingScaleFactor(*this);
}

QRectF KLEditorView::canvasBounds() const
{
    const std::shared_ptr<KLImageDocument> document = imageDocument();
    if (!document)
        return platform::geom::zeroRect();
    // The size alone, placed at zero, whatever origin the canvas rect has.
    return QRectF(QPointF(0, 0), document->getCanvasRect().size());
}

void KLEditorView::setScaleValue(double scale)
{
    // Kept for magnifyWithEvent(). The transforms take their zoom from the document, which must
    // therefore hold the new zoom before this call.
    mScaleValue = scale;
    updateTransforms();
    // Everything again at the new scale; a layer that previews the zoom
    // shows its picture meanwhile.
    View::setNeedsDisplayInRect(bounds());
    for (QObject *child : children()) {
        if (auto *layer = dynamic_cast<KLEditViewCALayer *>(child))
            layer->redrawAtNewScale();
    }
}

void KLEditorView::updateTransforms()
{
    const std::shared_ptr<KLImageDocument> document = imageDocument();
    if (document) {
        const std::shared_ptr<KLImageObject> base = document->getbaseImage();
        const QRectF canvas = document->getCanvasRect();
        // The zoom is fitted to the base image's pixels; a document without a base image uses its
        // canvas size.
        const QSizeF pixels = base ? base->imageSize() : canvas.size();
        mTransforms = KLEditorTransforms::make(document->zoomFactor(), backingScaleFactor(), pixels, canvas, bounds());
    } else {
        mTransforms = KLEditorTransforms();
    }
    // The layers cover the view exactly and share its transforms, so that image points fall on the
    // same spot in each.
    for (QObject *child : children()) {
        if (auto *layer = dynamic_cast<KLEditViewCALayer *>(child)) {
            layer->setTransforms(mTransforms);
            layer->setFrame(bounds());
        }
    }
    mTextEditingHost.setDocumentTransform(mTransforms.nearZoomX,
                                          platform::AffineTransform::fromQTransform(mTransforms.viewTransform()));
}

// --- KLToolsSessionView ---------------------------------------------------------------------------

QPointF KLEditorView::translatePointToDocument(const QPointF &viewPoint) const
{
    // Without a document every point maps to zero.
    if (!imageDocument())
        return QPointF(0, 0);
    return mTransforms.imageTransform().map(viewPoint);
}

QPointF KLEditorView::translatePointFromDocument(const QPointF &documentPoint) const
{
    return mTransforms.viewTransform().map(documentPoint);
}

void KLEditorView::mouseMoved(const platform::Event &event)
{
    if (const auto session = eventHandler())
        session->mouseMoved(event);
}

void KLEditorView::invalidateCursorRects()
{
    View::invalidateCursorRects();
}

void KLEditorView::setNeedsDisplayInRect(const QRectF &imageRect)
{
    // Widgets may be touched on their own thread alone, so a call from another thread is dropped,
    // not queued.
    if (QThread::currentThread() != thread())
        return;
    // The view repaints its whole visible background, whereas each layer gets the image rect and
    // converts it itself.
    View::setNeedsDisplayInRect(mTransforms.viewTransform().mapRect(imageRect).united(visibleRect()));
    for (QObject *child : children()) {
        if (auto *layer = dynamic_cast<KLEditViewCALayer *>(child))
            layer->setNeedsDisplayInRect(imageRect);
    }
}

// Typed text grows no further than the picture: what lies beyond its
// edges is not part of the document.
KLTextbox *KLEditorView::getTextBoxWithRect(const QRectF &imageRect)
{
    const std::shared_ptr<KLImageDocument> document = imageDocument();
    // Set before the box is requested, so the new box already has its limit.
    mTextEditingHost.setGrowthArea(document ? document->getCanvasRect() : QRectF());
    return mTextEditingHost.getTextBoxWithRect(imageRect);
}

void KLEditorView::finishEditing()
{
    mTextEditingHost.finishEditing();
}

void KLEditorView::setRubberbandSelectionRect(const QRectF &rect)
{
    const auto grown = [](const QRectF &band) {
        return band.adjusted(-kRubberbandMargin, -kRubberbandMargin, kRubberbandMargin, kRubberbandMargin);
    };
    // The old band is invalidated before it is overwritten, or its outline would stay on screen. A
    // band from 10 to 50 redraws from 5 to 55.
    setNeedsDisplayInRect(grown(mRubberbandRect));
    mRubberbandRect = rect;
    setNeedsDisplayInRect(grown(mRubberbandRect));
}

// --- Events ----------------------------------------------------------------------------------------

bool KLEditorView::isScrollerVisible() const
{
    const QAbstractScrollArea *area = enclosingScrollArea(*this);
    if (!area)
        return false;
    // Judged by size, not by the scroll bars: a 1000 by 500 view in an 800 by 600 viewport counts
    // as scrollable because of its width.
    const QSize visible = area->viewport()->size();
    return !visible.isEmpty() && (visible.height() < height() || visible.width() < width());
}

QPointF KLEditorView::visibleOrigin() const
{
    const QAbstractScrollArea *area = enclosingScrollArea(*this);
    if (!area)
        return QPointF(0, 0);
    return QPointF(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

void KLEditorView::scrollVisibleOriginTo(const QPointF &origin)
{
    if (QAbstractScrollArea *area = enclosingScrollArea(*this)) {
        // The scroll bar limits the value to its range, so dragging past an edge stops there.
        area->horizontalScrollBar()->setValue(qRound(origin.x()));
        area->verticalScrollBar()->setValue(qRound(origin.y()));
    }
}

void KLEditorView::mouseDown(const platform::Event &event)
{
    // Takes the keyboard focus first, so that Space and the tool keys reach this view after a
    // click.
    platform::ResponderChain::makeFirstResponder(this);
    mIsMouseDown = true;
    if (mIsHandCursor && isScrollerVisible()) {
        // Both starting values stay fixed during the drag; mouseDragged() works from the total
        // distance, so rounding does not add up.
        mStartPt = event.locationInWindow();
        mStartOrigin = visibleOrigin();
        invalidateCursorRects();
        return;
    }
    if (const auto session = eventHandler())
        session->mouseDown(event);
}

void KLEditorView::mouseDragged(const platform::Event &event)
{
    if (mIsHandCursor && isScrollerVisible()) {
        // Scroll bars count down from the top: a drag upwards (y up) shows
        // what lies below.
        const QPointF moved = event.locationInWindow() - mStartPt;
        scrollVisibleOriginTo(QPointF(mStartOrigin.x() - moved.x(), mStartOrigin.y() + moved.y()));
        return;
    }
    if (const auto session = eventHandler())
        session->mouseDragged(event);
}

void KLEditorView::mouseUp(const platform::Event &event)
{
    // Cleared before the cursor is chosen again, so the closed hand opens.
    mIsMouseDown = false;
    invalidateCursorRects();
    // The session was not told of a press that began a hand drag, so it is not told of the
    // release.
    if (mIsHandCursor && isScrollerVisible())
        return;
    if (const auto session = eventHandler())
        session->mouseUp(event);
}

void KLEditorView::keyDown(const platform::Event &event)
{
    // Tab and Shift+Tab leave the canvas for the next control, as they leave any other.
    if (event.keyCode() == KLKeyCode::kTab) {
        View::keyDown(event);
        return;
    }
    // While Space is held, its repeats and other keys are swallowed here and do not reach the
    // session.
    if (mIsHandCursor)
        return;
    // While something is being created, Space goes to the session like any other key; without the
    // callback nothing counts as being created.
    const bool creating = mCreationInProgress && mCreationInProgress();
    if (event.keyCode() == kSpaceKeyCode && !creating && isScrollerVisible()) {
        mIsHandCursor = true;
        invalidateCursorRects();
        return;
    }
    invalidateCursorRects();
    if (const auto session = eventHandler())
        session->keyDown(event);
}

void KLEditorView::keyUp(const platform::Event &event)
{
    // Ends the hand mode even if the canvas has stopped being scrollable in the meantime.
    if (event.keyCode() == kSpaceKeyCode)
        mIsHandCursor = false;
    invalidateCursorRects();
    if (const auto session = eventHandler())
        session->keyUp(event);
}

void KLEditorView::flagsChanged(const platform::Event &event)
{
    if (const auto session = eventHandler())
        session->flagsChanged(event);
}

void KLEditorView::changeEvent(QEvent *event)
{
    // The base class handles the change first, whatever its type.
    View::changeEvent(event);
    // A modifier key released in another window never reaches this one.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        if (const auto session = eventHandler())
            session->windowDidResignKey();
    }
}

void KLEditorView::resetCursorRects()
{
    // The hand covers the whole visible area and replaces the cursors the session would set for
    // its tools.
    if (mIsHandCursor && isScrollerVisible()) {
        View::addCursorRect(visibleRect(), mIsMouseDown ? platform::Cursor::closedHandCursor() : platform::Cursor::openHandCursor());
        return;
    }
    if (const auto session = eventHandler())
        session->resetCursorRects();
}

void KLEditorView::drawRect(const QRectF &dirtyRect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    context->setFillColor(KLValue::contentBackgroundColor());
    // Fills more than the dirty part, in line with setNeedsDisplayInRect(), which also invalidates
    // all that is visible.
    context->fillRect(dirtyRect.united(visibleRect()));
}

void KLEditorView::magnifyWithEvent(const platform::Event &event)
{
    // The view does not zoom by itself, it proposes a percentage. Scale value 0.5 at backing
    // factor 2 is 100, and a magnification of 0.1 adds 3, so the handler gets 103.
    if (mZoomHandler)
        mZoomHandler(mScaleValue * backingScaleFactor() * 100 + event.magnification() * kPinchZoomPerUnit);
}

// --- Drops -------------------------------------------------------------------------------------------

bool KLEditorView::isAcceptableFileDrop(const QStringList &paths)
{
    // Accepts exactly one existing path. A folder has to be an app bundle by its extension, and in
    // either case the extension must be among the supported image files.
    if (paths.size() != 1)
        return false;
    const QFileInfo file(paths.first());
    if (!file.exists())
        return false;
    if (file.isDir() && !KLAppInfo::isCompatibleAppExtension(file.suffix()))
        return false;
    return KLAppInfo::supportedImageFiles().contains(file.suffix());
}

unsigned KLEditorView::draggingEntered(const platform::DraggingInfo &info)
{
    const std::shared_ptr<KLImageDocument> document = imageDocument();
    // Refuses drags that start in this view, and documents whose media type is not 0.
    if (info.draggingSource() == this || !document || document->documentMediaType() != 0)
        return platform::DragOperationNone;
    if (!info.hasType(kFileListType) || !isAcceptableFileDrop(info.filePaths()))
        return platform::DragOperationNone;
    const unsigned offered = info.draggingSourceOperationMask();
    // A source that offers just a move is still answered with a copy, so its file stays where it
    // is.
    return offered & (platform::DragOperationCopy | platform::DragOperationMove) ? platform::DragOperationCopy
                                                                                 : platform::DragOperationNone;
}

bool KLEditorView::performDragOperation(const platform::DraggingInfo &info)
{
    platform::ResponderChain::makeFirstResponder(this);
    // The paths are checked again, since the file may have gone since the drag entered.
    if (info.draggingSource() == this || !info.hasType(kFileListType) || !isAcceptableFileDrop(info.filePaths()))
        return false;
    // The drop point goes from window to view to document coordinates, so the handler can place
    // the image where it was dropped.
    if (mImageDropHandler)
        mImageDropHandler(info.filePaths(), translatePointToDocument(convertPointFromWindow(info.draggingLocation())));
    setNeedsDisplayInRect(canvasBounds());
    return true;
}

// Plays a full click through the session before the provider is asked, so the menu can match the
// new selection. Null without a provider.
QMenu *KLEditorView::menuForEvent(const platform::Event &event)
{
    // The click selects what it hits first.
    mouseDown(event);
    mouseUp(event);
    return mContextMenuProvider ? mContextMenuProvider() : nullptr;
}
