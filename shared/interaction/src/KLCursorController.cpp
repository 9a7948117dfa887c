#include "shared/interaction/KLCursorController.h"

#include "shared/interaction/KLCursorControllerOwner.h"
#include "shared/interaction/KLPartCode.h"
#include "shared/interaction/KLToolCursor.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLDrawableObject.h"

#include "platform/graphics/Geometry.h"
#include "platform/input/Event.h"

namespace {
const QString kImageObjectClass = QStringLiteral("KLImageObject");
const QString kCanvasObjectClass = QStringLiteral("KLCanvasObject");

bool isOpenHand(const QCursor &cursor)
{
    return cursor.shape() == Qt::OpenHandCursor;
}

bool pathContains(const KLAnnotationObject &annotation, const QPointF &point)
{
    return annotation && annotation->transformedPath().containsPoint(point);
}
} // namespace

KLCursorController::KLCursorController(KLCursorControllerOwner *owner)
    : mOwner(owner), mCursorRectangle(platform::geom::zeroRect())
{
}

QCursor KLCursorController::crosshairCursor()
{
    return KLToolCursor::named(QStringLiteral("CH"), { 7, 30 });
}

QCursor KLCursorController::textCursor()
{
    return KLToolCursor::named(QStringLiteral("Ibeam"), { 7, 8 }, Qt::IBeamCursor);
}

void KLCursorController::setCurrentCursor(const std::optional<QCursor> &cursor, const QRectF &rect)
{
    const bool same = cursor.has_value() == mCurrentCursor.has_value()
        && (!cursor || KLToolCursor::isSameCursor(*cursor, *mCurrentCursor));
    const bool zero = rect == platform::geom::zeroRect();
    const bool changed = !same || (!zero && rect != mCursorRectangle);
    mCurrentCursor = cursor;
    if (!zero)
        mCursorRectangle = rect;
    if (changed)
        updateCursor();
}

void KLCursorController::updateCursor()
{
    if (KLToolsSessionView *view = mOwner ? mOwner->getView() : nullptr)
        view->invalidateCursorRects();
}

void KLCursorController::setAsCurrentCursor()
{
    if (mOwner)
        mOwner->getToolCursor();
}

void KLCursorController::setToolCursor()
{
    setAsCurrentCursor();
}

void KLCursorController::resetCursorToNormalState()
{
    setCurrentCursor(QCursor(Qt::ArrowCursor), platform::geom::zeroRect());
}

void KLCursorController::switchToCrosshairCursor()
{
    setCurrentCursor(crosshairCursor(), platform::geom::zeroRect());
}

void KLCursorController::switchToTextCursor()
{
    setCurrentCursor(textCursor(), platform::geom::zeroRect());
}

void KLCursorController::setResizeCursorAtPoint(const QPointF &point, const platform::Event *event)
{
    if (!mOwner)
        return;
    const bool command = event && (event->modifierFlags() & platform::Event::kCommandKeyMask);
    const KLToolsSessionView *view = mOwner->getView();
    setCurrentCursor(cursorForPoint(point, command), view ? view->visibleRect() : platform::geom::zeroRect());
}

std::optional<QCursor> KLCursorController::cursorForPoint(const QPointF &point, bool command) const
{
    const QCursor arrow(Qt::ArrowCursor);
    const KLAnnotationObjects selected = mOwner->getSelectedObjects();
    if (selected.isEmpty())
        return arrow;
    if (selected.size() == 1) {
        const KLAnnotationObject &annotation = selected.first();
        const QCursor knob = annotation->cursorAtPoint(point);
        if (annotation->className() == kImageObjectClass && isOpenHand(knob)) {
            if (command)
                return arrow;
            // A mark lying on the picture takes the click, not the picture.
            for (const KLAnnotationObject &other : mOwner->getAnnotations()) {
                const QString name = other->className();
                if (name != kImageObjectClass && name != kCanvasObjectClass && pathContains(other, point))
                    return arrow;
            }
            return knob;
        }
        return command && isOpenHand(knob) ? arrow : knob;
    }
    std::optional<QCursor> cursor;
    for (const KLAnnotationObject &annotation : selected) {
        if (!pathContains(annotation, point))
            continue;
        if (command || annotation->hitTest(point) == KLPartCode::kCloseKnob)
            cursor = arrow;
        else
            cursor = QCursor(Qt::OpenHandCursor);
    }
    return cursor;
}
