/*
 * Turns platform input, drawing and drag-and-drop into calls on the handler and the delegate,
 * converting between view and canvas coordinates on the way. Mouse, key and scroll events go to
 * the handler, which may be absent, while drawing, cursor and drop results go to mDelegate.
 * Drawing and point conversion share viewTransform(). A drag is judged in draggingEntered(), and
 * performDragOperation() reads the drag afresh to collect the paths it hands over.
 */
#include "app/videoeditor/KLVideoEditorView.h"

#include "app/library/KLLibraryDrag.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/movie/KLMovieTimeManager.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/DraggingInfo.h"
#include "platform/ui/ResponderChain.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QMimeData>
#include <QThread>
#include <QToolTip>

namespace {
// The rubber band's area redraws this much beyond the band.
constexpr qreal kRubberbandMargin = 5.0;

// The library's list of a drag from this process: the collection's key,
// then the documents' keys; empty for any other drag.
QStringList libraryKeys(const platform::DraggingInfo &info)
{
    // KLLibraryDrag::read() takes Qt mime data while the dragging info gives raw bytes, so the
    // bytes are wrapped in a temporary QMimeData under the matching mime type.
    if (!info.hasType(KLLibraryDrag::kDocumentsType))
        return {};
    QMimeData data;
    data.setData(KLLibraryDrag::mimeType(KLLibraryDrag::kDocumentsType), info.dataForType(KLLibraryDrag::kDocumentsType));
    return KLLibraryDrag::read(&data, KLLibraryDrag::kDocumentsType);
}
} // namespace

KLVideoEditorView::KLVideoEditorView(QWidget *parent) : KLSessionCanvasView(parent)
{
    // The view lies over the movie, so its background stays translucent. Strong focus lets it take
    // keys by click or Tab, and mouse tracking delivers moves with no button held, which
    // mouseMoved() needs.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

KLVideoEditorView::~KLVideoEditorView() = default;

void KLVideoEditorView::enableDragAndDropBehavior()
{
    // Both types are tested again in draggingEntered() and performDragOperation(), so a type added
    // here needs a branch in each.
    registerForDraggedTypes({ kFileListType, KLLibraryDrag::kDocumentsType });
}

void KLVideoEditorView::resizeEvent(QResizeEvent *event)
{
    // The new bounds go to the transformer before the transform is read, so the text editing host
    // gets its scale (m11) and position for the new size.
    View::resizeEvent(event);
    mTransformer.setViewBounds(bounds());
    const platform::AffineTransform transform = viewTransform();
    mTextEditingHost.setDocumentTransform(transform.m11(), transform);
}

// --- KLToolsSessionView ---------------------------------------------------------------------------

QPointF KLVideoEditorView::translatePointToDocument(const QPointF &viewPoint) const
{
    // Without a loaded document the answer is the canvas origin, so a caller cannot tell that case
    // from a real hit at (0, 0).
    if (!KLMovieTransformations::isDocumentLoaded(movieDocument()))
        return QPointF(0, 0);
    return viewTransform().inverted().transformPoint(viewPoint);
}

QPointF KLVideoEditorView::translatePointFromDocument(const QPointF &documentPoint) const
{
    return viewTransform().transformPoint(documentPoint);
}

void KLVideoEditorView::mouseMoved(const platform::Event &event)
{
    if (const auto target = handler())
        target->overlayMouseMoved(event);
}

// The rectangle is ignored and the whole view is marked, then the delegate refreshes too. A call
// from another thread is dropped, not queued, because widgets may be touched only on the GUI
// thread.
void KLVideoEditorView::setNeedsDisplayInRect(const QRectF &)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    View::setNeedsDisplayInRect(bounds());
    if (mDelegate)
        mDelegate->refreshUI();
}

void KLVideoEditorView::setNeedsDisplay(bool flag)
{
    // A false flag does nothing; it does not cancel a redraw already asked for.
    if (flag)
        setNeedsDisplayInRect(bounds());
}

KLTextbox *KLVideoEditorView::getTextBoxWithRect(const QRectF &canvasRect)
{
    // The delegate hears of the editing before the text box is handed out.
    if (mDelegate)
        mDelegate->didStartTextEditing();
    return mTextEditingHost.getTextBoxWithRect(canvasRect);
}

void KLVideoEditorView::finishEditing()
{
    mTextEditingHost.finishEditing();
}

void KLVideoEditorView::setRubberbandSelectionRect(const QRectF &rect)
{
    const auto grown = [](const QRectF &band) {
        return band.adjusted(-kRubberbandMargin, -kRubberbandMargin, kRubberbandMargin, kRubberbandMargin);
    };
    // The old band is marked before the new one is stored, so both the area it leaves and the area
    // it enters are redrawn.
    setNeedsDisplayInRect(grown(mRubberbandRect));
    mRubberbandRect = rect;
    setNeedsDisplayInRect(grown(mRubberbandRect));
}

// --- Events and drawing ----------------------------------------------------------------------------

void KLVideoEditorView::mouseDown(const platform::Event &event)
{
    // Taking first responder on the press makes the keys that follow arrive at this view.
    platform::ResponderChain::makeFirstResponder(this);
    if (const auto target = handler())
        target->overlayMouseDown(event);
}

void KLVideoEditorView::mouseDragged(const platform::Event &event)
{
    if (const auto target = handler())
        target->overlayMouseDragged(event);
}

void KLVideoEditorView::mouseUp(const platform::Event &event)
{
    if (const auto target = handler())
        target->overlayMouseUp(event);
}

void KLVideoEditorView::keyDown(const platform::Event &event)
{
    if (const auto target = handler())
        target->overlayKeyDown(event);
}

void KLVideoEditorView::keyUp(const platform::Event &event)
{
    if (const auto target = handler())
        target->overlayKeyUp(event);
}

void KLVideoEditorView::scrollWheel(const platform::Event &event)
{
    if (const auto target = handler())
        target->overlayScrollWheel(event);
}

void KLVideoEditorView::resetCursorRects()
{
    if (mDelegate)
        mDelegate->resetCursorRects();
}

// In canvas coordinates, clipped to the canvas after the crop.
void KLVideoEditorView::drawRect(const QRectF &dirtyRect)
{
    // Both tests come before the state is saved, so the early return leaves no save without its
    // restore.
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !mDelegate)
        return;
    context->saveGraphicsState();
    const platform::AffineTransform transform = viewTransform();
    context->concat(transform);
    const std::shared_ptr<KLMovieDocument> document = movieDocument();
    const std::shared_ptr<KLMovie> movie = document ? document->getMovie() : nullptr;
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    // The clip follows concat() because the project bounds are in canvas coordinates. Without a
    // time manager the clip is an empty rectangle.
    context->clipToRect(manager ? manager->finalProjectBounds() : QRectF());
    // The dirty area arrives in view coordinates and goes back through the inverse. At a scale of
    // 2 with no offset, a 200 by 100 area at (100, 100) becomes 100 by 50 at (50, 50).
    const QRectF canvasRect = KLMovieTransformations::transformRect(dirtyRect, transform.inverted());
    mDelegate->drawAnnotationsRect(annotations(), canvasRect);
    if (mIsTopMostLayer)
        mDelegate->drawingOnTopMostLayer(canvasRect);
    context->restoreGraphicsState();
}

// --- Drops -------------------------------------------------------------------------------------------

QString KLVideoEditorView::refusalOfFile(const QString &path)
{
    // Returns the text to show the user, or an empty string when the file can be used. The order
    // matters: a missing file is reported before its type is judged, and a plain folder is named
    // as a folder. A folder with a compatible app extension passes that test but must still have a
    // supported suffix, and it skips the readability test.
    const QFileInfo file(path);
    if (!file.exists())
        return QCoreApplication::translate("KLVideoEditorView", "“%1” cannot be found.").arg(file.fileName());
    if (file.isDir() && !KLAppInfo::isCompatibleAppExtension(file.suffix()))
        return QCoreApplication::translate("KLVideoEditorView", "“%1” is a folder.").arg(file.fileName());
    if (!KLAppInfo::supportedImageFiles().contains(file.suffix()) && !KLAppInfo::supportedMovieFiles().contains(file.suffix()))
        return QCoreApplication::translate("KLVideoEditorView", "“%1” is neither a picture nor a movie.").arg(file.fileName());
    if (!file.isDir() && !file.isReadable())
        return QCoreApplication::translate("KLVideoEditorView", "“%1” cannot be read.").arg(file.fileName());
    return {};
}

bool KLVideoEditorView::shouldAcceptDrop() const
{
    // Drops are refused in crop mode and until the document is loaded.
    const std::shared_ptr<KLMovieDocument> document = movieDocument();
    return !(mDelegate && mDelegate->isCropMode()) && KLMovieTransformations::isDocumentLoaded(document);
}

// Move or copy offered: a copy; delete: delete; never from this view itself.
unsigned KLVideoEditorView::answerByMask(const platform::DraggingInfo &info) const
{
    if (info.draggingSource() == this)
        return platform::DragOperationNone;
    // Move and copy are tested first, so a source offering move and delete together gets a copy.
    const unsigned mask = info.draggingSourceOperationMask();
    if (mask & (platform::DragOperationMove | platform::DragOperationCopy))
        return platform::DragOperationCopy;
    return mask & platform::DragOperationDelete ? unsigned(platform::DragOperationDelete) : unsigned(platform::DragOperationNone);
}

unsigned KLVideoEditorView::draggingEntered(const platform::DraggingInfo &info)
{
    setNeedsDisplay(true);
    if (!shouldAcceptDrop())
        return platform::DragOperationNone;
    // Library documents are tested before files, so a drag carrying both counts as a library drag.
    // It is answered with a copy whatever the source's mask says.
    if (info.hasType(KLLibraryDrag::kDocumentsType)) {
        // A collection named without a document is refused.
        return libraryKeys(info).size() < 2 ? unsigned(platform::DragOperationNone) : unsigned(platform::DragOperationCopy);
    }
    if (!info.hasType(kFileListType))
        return platform::DragOperationNone;
    const QStringList files = info.filePaths();
    // A file drag is taken up only with exactly one file; other counts are refused without a
    // message.
    if (files.size() != 1)
        return platform::DragOperationNone;
    if (const QString reason = refusalOfFile(files.first()); !reason.isEmpty()) {
        showRefusal(reason);
        return platform::DragOperationNone;
    }
    return answerByMask(info);
}

void KLVideoEditorView::draggingExited()
{
    QToolTip::hideText();
    setNeedsDisplay(true);
}

// The reason a drop is refused, beside the pointer.
void KLVideoEditorView::showRefusal(const QString &reason)
{
    QToolTip::showText(QCursor::pos() + QPoint(16, 16), reason, this);
}

QStringList KLVideoEditorView::libraryPaths(const QStringList &keys) const
{
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    // The first key names the collection and is skipped: of [c, d1, d2], d1 and d2 are looked up.
    // Fewer than two keys, or no organizer, give an empty list.
    return organizer && keys.size() >= 2 ? organizer->documentPathsForDocumentKeys(keys.mid(1)) : QStringList();
}

bool KLVideoEditorView::performDragOperation(const platform::DraggingInfo &info)
{
    platform::ResponderChain::makeFirstResponder(this);
    QStringList paths;
    if (info.hasType(KLLibraryDrag::kDocumentsType)) {
        paths = libraryPaths(libraryKeys(info));
    } else if (info.hasType(kFileListType)) {
        if (info.draggingSource() == this)
            return false;
        QString refusal;
        // Usable files are kept and the others left out. Only the first reason is remembered, and
        // it is shown only if no file is left: with one missing file among three, the other two go
        // on without a message.
        for (const QString &file : info.filePaths()) {
            const QString reason = refusalOfFile(file);
            if (reason.isEmpty())
                paths.append(file);
            else if (refusal.isEmpty())
                refusal = reason;
        }
        if (paths.isEmpty() && !refusal.isEmpty())
            showRefusal(refusal);
    }
    setNeedsDisplay(true);
    if (paths.isEmpty())
        return false;
    // The drop location is converted twice, from window to view and from view to canvas, since the
    // delegate places the pictures on the canvas.
    if (mDelegate)
        mDelegate->didTriggerDragAndDropOfImages(paths, translatePointToDocument(convertPointFromWindow(info.draggingLocation())));
    return true;
}
