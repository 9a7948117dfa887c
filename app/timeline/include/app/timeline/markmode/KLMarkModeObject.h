#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// What a mark-mode shape asks and tells as it is moved and resized.
class KLMarkModeObjectDelegate
{
public:
    virtual ~KLMarkModeObjectDelegate() = default;
    // A correction of the proposed frame; none keeps it.
    virtual std::optional<QRectF> updatedFrame(const QRectF &frame) { return frame; }
    // Whether the (corrected) frame may be taken.
    virtual bool willUpdateFrame(const QRectF &frame) = 0;
    virtual void didUpdateFrame(const QRectF &frame) = 0;
    virtual void didUpdateSelectionState(bool selected) = 0;
};

// The invisible shape of a marked range in the mark-mode track: a rectangle
// in the track's points whose location is its centre. Every change is
// proposed to the delegate, which may correct or refuse it, and reported
// after it is made; the delegate turns the frame into times.
class KLMarkModeObject
{
public:
    // The unit rectangle centred on the origin.
    KLMarkModeObject() = default;

    KLMarkModeObjectDelegate *delegate() const { return mDelegate; }
    void setDelegate(KLMarkModeObjectDelegate *delegate) { mDelegate = delegate; }
    // The height the owner wants the shape to have.
    double height() const { return mHeight; }
    void setHeight(double height) { mHeight = height; }
    QPointF location() const { return mLocation; }
    QSizeF size() const { return mSize; }
    bool selectionState() const { return mSelected; }
    // (location − size / 2, size).
    QRectF objectFrame() const;

    // Around the present centre; a negative height first moves the centre
    // down by it and is taken as positive.
    void setSize(const QSizeF &size);
    void moveToLocation(const QPointF &point);
    // Place and size in one proposal (a width below 0 runs leftwards).
    void setFrame(const QRectF &frame);
    // Taken as it is, then reported.
    void moveBy(const QPointF &delta);
    void setSelectionState(bool selected);

private:
    // The proposal as the delegate corrects it, unless it refuses it; the
    // size is taken too when asked.
    void take(const QRectF &frame, bool withSize);
    void didUpdate();

    KLMarkModeObjectDelegate *mDelegate = nullptr;
    QPointF mLocation;
    QSizeF mSize { 1, 1 };
    double mHeight = 0;
    bool mSelected = false;
};
