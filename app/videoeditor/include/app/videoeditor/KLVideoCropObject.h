#pragma once

#include "shared/annotations/KLCropShapeObject.h"

#include "platform/graphics/Image.h"

#include <QString>

#include <array>

// "KLVideoCropRectDidUpdateNotification": the crop rectangle (the sender)
// moved or changed its size.
inline const QString kKLVideoCropRectDidUpdateNotification = QStringLiteral("KLVideoCropRectDidUpdateNotification");

// The video crop tool's rectangle over the uncropped picture: a dashed
// outline whose dashes keep their size on screen, with four corner knobs
// (the knobs at the middle of the edges are not offered) and no rotation.
// Moves and knob resizes that would leave the crop canvas (the movie's
// dimension at the origin) are ignored; setting the size or the centre is
// not limited. Every change of place or size is announced with
// kKLVideoCropRectDidUpdateNotification. With the aspect lock on, knob
// resizes keep the proportions; with it off, Shift does. Main thread only.
class KLVideoCropObject : public KLCropShapeObject
{
public:
    KLVideoCropObject();

    QString className() const override;
    bool maintainAspectRatio() const { return mMaintainAspectRatio; }
    void setMaintainAspectRatio(bool maintain) { mMaintainAspectRatio = maintain; }
    QSizeF minSize() const { return mMinSize; }
    void setMinSize(const QSizeF &size) { mMinSize = size; }
    // The rectangle in movie coordinates.
    QRectF cropRect() const;

    void moveBy(const QPointF &delta) override;
    void moveToLocation(const QPointF &location) override;
    void setSize(const QSizeF &size) override;
    QRectF fitBounds(const QRectF &rect) const override;

    bool isRotatable() const override { return false; }
    bool supportsRotation() const override { return false; }
    bool isAspectRatioResize() const override { return mMaintainAspectRatio; }
    bool isAspectRatioResizeOnShiftKey() const override { return !mMaintainAspectRatio; }
    bool supportsKnob(qint64 partCode) const override;
    qint64 knobAtCursorPoint(const QPointF &point) const override;

    void drawInRect(const QRectF &rect) override;
    void drawSelectedState() override;
    void drawKnob(qint64 partCode) override;

private:
    void announceChange() const;

    std::array<platform::Image, 4> mCornerImages;
    bool mMaintainAspectRatio = false;
    QSizeF mMinSize;
};
