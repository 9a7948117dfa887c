#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"

#include <QRectF>
#include <QSizeF>

#include <array>
#include <memory>

class KLCommonStyles;

// The fill renderer of an annotation's style list: paints the inside of a
// path with its host's fill, read at every draw. Fill styles of the host:
// 0 radial gradient from the start colour at the centre to the end colour,
// 1 linear gradient along the object's angle, 2 and 3 the fill colour, 4 no
// fill, 5 the host's image clipped to the path. The host's style 0 switches
// the fill off whatever the fill style.
class KLFill
{
public:
    using Components = std::array<double, 4>;

    // The host's fill styles.
    static constexpr qint64 kRadialFill = 0;
    static constexpr qint64 kLinearFill = 1;
    static constexpr qint64 kSolidFill = 2;
    static constexpr qint64 kPlainFill = 3;
    static constexpr qint64 kImageFill = 5;

    // A fill without a host.
    KLFill() = default;
    // A fill of `host`, into which it writes the fill defaults.
    explicit KLFill(std::weak_ptr<KLCommonStyles> host);

    std::shared_ptr<KLCommonStyles> host() const { return mHostObject.lock(); }
    // Binds another host without writing anything into it.
    void setHost(std::weak_ptr<KLCommonStyles> host) { mHostObject = std::move(host); }
    // Fill colour white (a callout's blue), start colour white (a callout's
    // lighter blue), end colour grey 0.33, colour stop 50.
    void defaultProperties();

    bool isEnabled() const;
    // Paints the fill of the path into the current graphics context.
    void drawPath(const platform::BezierPath &path);
    // The same; the transformation plays no part in a fill.
    void drawPath(const platform::BezierPath &path, const platform::AffineTransform &transformation);
    void fillPath(const platform::BezierPath &path) const;
    void fillImageToPath(const platform::BezierPath &path) const;
    void fillGradientToPath(const platform::BezierPath &path);
    // Draws the shading for fill style 0 (radial, from the first circle to the
    // second) or 1 (linear, between the points), extended at both ends.
    void applyFillFromPoint(const QPointF &from, const QPointF &to, qreal startRadius, qreal endRadius) const;
    // Takes the host's start and end colours as red, green, blue and alpha.
    void getGradientColorsAndOpacity();
    Components startComponents() const { return mStartComponents; }
    Components endComponents() const { return mEndComponents; }

    // The shadow's reach on each axis.
    QSizeF extraSpaceNeeded() const;
    // The bounds of the path's stroked outline.
    QRectF addExtraSpaceOccupiedForPath(const platform::BezierPath &path) const;

    // A fill without a host.
    std::unique_ptr<KLFill> copyWithZone() const;

private:
    Components mStartComponents {};
    Components mEndComponents {};
    std::weak_ptr<KLCommonStyles> mHostObject;
};
