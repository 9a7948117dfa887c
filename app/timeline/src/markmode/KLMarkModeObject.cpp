#include "app/timeline/markmode/KLMarkModeObject.h"

QRectF KLMarkModeObject::objectFrame() const
{
    return QRectF(mLocation - QPointF(mSize.width() / 2, mSize.height() / 2), mSize);
}

std::optional<QRectF> KLMarkModeObject::proposed(const QRectF &frame) const
{
    if (!mDelegate)
        return frame;
    const std::optional<QRectF> corrected = mDelegate->updatedFrame(frame);
    const QRectF taken = corrected ? *corrected : frame;
    if (!mDelegate->willUpdateFrame(taken))
        return std::nullopt;
    return taken;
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
    const QRectF frame(location - QPointF(wanted.width() / 2, wanted.height() / 2), wanted);
    const std::optional<QRectF> taken = proposed(frame);
    if (!taken)
        return;
    mLocation = taken->center();
    mSize = taken->size();
    didUpdate();
}

void KLMarkModeObject::moveToLocation(const QPointF &point)
{
    const QRectF frame(point - QPointF(mSize.width() / 2, mSize.height() / 2), mSize);
    const std::optional<QRectF> taken = proposed(frame);
    if (!taken)
        return;
    mLocation = taken->center();
    didUpdate();
}

void KLMarkModeObject::setFrame(const QRectF &frame)
{
    const std::optional<QRectF> taken = proposed(frame);
    if (!taken)
        return;
    mLocation = taken->center();
    mSize = taken->size();
    didUpdate();
}

void KLMarkModeObject::moveBy(const QPointF &delta)
{
    mLocation += delta;
    didUpdate();
}

void KLMarkModeObject::setSelectionState(bool selected)
{
    mSelected = selected;
    if (mDelegate)
        mDelegate->didUpdateSelectionState(selected);
}
