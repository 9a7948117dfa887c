/*
 * Holds a mark's geometry as a centre and a size and reports changes to its delegate. setSize(),
 * moveToLocation() and setFrame() go through take(), where the delegate may correct the frame and
 * then refuse it.
 */
#include "app/timeline/markmode/KLMarkModeObject.h"

QRectF KLMarkModeObject::objectFrame() const
{
    return QRectF(mLocation - QPointF(mSize.width() / 2, mSize.height() / 2), mSize);
}

void KLMarkModeObject::take(const QRectF &frame, bool withSize)
{
    QRectF taken = frame;
    if (mDelegate) {
        taken = mDelegate->updatedFrame(frame).value_or(frame);
        // A refusal leaves location and size as they were, and no update is reported.
        if (!mDelegate->willUpdateFrame(taken))
            return;
    }
    mLocation = taken.center();
    // A plain move keeps the old size even if the delegate returned a frame of another size.
    if (withSize)
        mSize = taken.size();
    didUpdate();
}

void KLMarkModeObject::didUpdate()
{
    if (mDelegate)
        mDelegate->didUpdateFrame(objectFrame());
}

void KLMarkModeObject::setSize(const QSizeF &size)
{
    QPointF location = mLocation;
    QSizeF wanted = size;
    if (wanted.height() < 0) {
        location.ry() += wanted.height();
        wanted.setHeight(-wanted.height());
    }
    take(QRectF(location - QPointF(wanted.width() / 2, wanted.height() / 2), wanted), true);
}

void KLMarkModeObject::moveToLocation(const QPointF &point)
{
    take(QRectF(point - QPointF(mSize.width() / 2, mSize.height() / 2), mSize), false);
}

void KLMarkModeObject::setFrame(const QRectF &frame)
{
    take(frame, true);
}

void KLMarkModeObject::moveBy(const QPointF &delta)
{
    // Skips take(), so the delegate can neither correct nor refuse this move.
    mLocation += delta;
    didUpdate();
}

void KLMarkModeObject::setSelectionState(bool selected)
{
    mSelected = selected;
    if (mDelegate)
        mDelegate->didUpdateSelectionState(selected);
}
