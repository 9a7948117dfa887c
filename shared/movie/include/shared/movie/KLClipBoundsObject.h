#pragma once

#include "shared/annotations/KLShapeObject.h"

#include <QImage>

#include <memory>

class KLMovieClip;

// One clip's frame on the video canvas: it shows the clip's current picture
// at the clip's placement and lets the user move, resize and rotate that
// placement with the ordinary knobs. Every change of its geometry goes to
// the clip at once, through the clip's time manager (the clip rectangle
// (location − size ÷ 2, size) as its final bounds, the angle as its
// rotation), once it has a clip and an outline. It is never saved.
//
// It is selectable, and has its knobs, only while its clip is visible.
// Resizing keeps the aspect ratio when the setting
// "VideoSubClipAspectRatioResize" is on, else while Shift is held.
class KLClipBoundsObject : public KLShapeObject
{
public:
    static inline const QString kAspectRatioResizeKey = QStringLiteral("VideoSubClipAspectRatioResize");

    QString className() const override { return QStringLiteral("KLClipBoundsObject"); }

    // The clip, held strongly.
    std::shared_ptr<KLMovieClip> representedObject() const { return mRepresentedObject; }
    void setRepresentedObject(const std::shared_ptr<KLMovieClip> &clip) { mRepresentedObject = clip; }
    // While set, the clip is drawn as this still picture (during a drag of
    // its bounds).
    QImage currentClipImage() const { return mCurrentClipImage; }
    void setCurrentClipImage(const QImage &image);
    QRectF clipRect() const;

    void setSize(const QSizeF &size) override;
    void moveBy(const QPointF &delta) override;
    void moveToLocation(const QPointF &location) override;
    void rotateByAngle(qreal angle) override;

    // The current picture in the clip rectangle, unturned, without outline,
    // fill or shadow; nothing without a picture.
    void drawInRect(const QRectF &rect) override;
    void drawSelectedState() override;

    bool isSelectable() const override;
    bool supportsKnob(qint64 partCode) const override;
    bool isRotatable() const override { return true; }
    bool isIndependentLayer() const override { return true; }
    bool supportsCopy() const override { return true; }
    bool isArchivable() const override { return false; }
    bool hasStyleProeprties() const override { return false; }
    bool isAspectRatioResize() const override;
    bool isAspectRatioResizeOnShiftKey() const override { return true; }

private:
    bool reportsToClip() const;
    void setClipBounds();

    std::shared_ptr<KLMovieClip> mRepresentedObject;
    QImage mCurrentClipImage;
};
