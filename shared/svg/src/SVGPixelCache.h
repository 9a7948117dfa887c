#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <QImage>
#include <QRect>
#include <QTransform>

#include <mutex>
#include <optional>

class CRenderObject;

// The pixels of a recording drawn once and placed again while nothing that
// shapes them has changed: the scale, rotation and sub-pixel position on
// the device, the visible part of the device, the styles and antialiasing.
// A move by whole pixels keeps them. The first draw of a placement paints
// the shapes into the destination itself; the pixels are drawn and kept at
// the second, and placed from then on.
//
// Pixels serve only where placing them looks exactly like drawing the
// shapes one by one: a destination of pixels, full alpha, no shadow and
// normal blending (each of these acts on every shape, not on the group).
class SVGPixelCache
{
public:
    SVGPixelCache() = default;
    SVGPixelCache(const SVGPixelCache &) = delete;
    SVGPixelCache &operator=(const SVGPixelCache &) = delete;

    // Draws the recording, placed by `imageToUser`, from pixels; false when
    // the destination or the recording does not allow it, and the caller
    // must paint the recording itself.
    bool draw(platform::GraphicsContext &context, const QTransform &imageToUser,
              CRenderObject &recording);

private:
    struct Key
    {
        qreal m11, m12, m21, m22;
        qreal fractionX, fractionY; // sub-pixel part of the placement
        QRect area;                 // device pixels, relative to the whole-pixel placement
        quint64 styleRevision;
        bool antialias;

        bool operator==(const Key &other) const = default;
    };
    // Where a recording is drawn, from which its key is worked out.
    struct Placement
    {
        QTransform imageToDevice;
        QRect deviceBounds;
        quint64 styleRevision;
        bool antialias;
    };

    static bool destinationAllows(const platform::GraphicsContext &context);
    // The whole-pixel part of a placement.
    static QPoint wholePixels(const QTransform &imageToDevice);
    // The key of a placement, of no area where nothing shows on the device;
    // none where the shapes must be drawn instead.
    std::optional<Key> keyOf(const Placement &placement, const CRenderObject &recording);
    const std::optional<QRectF> &paintedBounds(const CRenderObject &recording);
    void render(const QTransform &imageToDevice, const QRect &deviceArea, bool antialias,
                CRenderObject &recording);

    std::mutex mMutex;
    std::optional<Key> mKey; // of the pixels kept
    // The placement drawn last without keeping pixels. Its key is worked
    // out only when the next drawing needs it, so that an image drawn once
    // never measures its recording.
    std::optional<Placement> mFirstDrawn;
    QImage mPixels;
    // What the recording paints, kept with the style revision it was measured
    // at: a recording is fixed once made, and only its styles change.
    std::optional<QRectF> mPaintedBounds;
    std::optional<quint64> mBoundsRevision;
};
