#pragma once

#include "platform/graphics/AffineTransform.h"

#include <QBrush>
#include <QColor>
#include <QFlags>
#include <QLinearGradient>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRadialGradient>
#include <QRectF>

#include <optional>

namespace platform {

// Whether a gradient also paints before its start (the start colour carries
// on) and after its end (the end colour carries on). Without either it paints
// only between its two ends.
enum class GradientDrawingOption {
    DrawsBeforeStartLocation = 0x1,
    DrawsAfterEndLocation = 0x2,
};
Q_DECLARE_FLAGS(GradientDrawingOptions, GradientDrawingOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(GradientDrawingOptions)

// How the colours between two stops are blended. Premultiplied blends the
// colours weighted by their alpha (a stop that fades out keeps the hue of
// the other); straight blends each of red, green, blue and alpha on its own.
enum class GradientInterpolation { Premultiplied,
                                   Straight };

struct GradientStop
{
    qreal location = 0.0; // 0 … 1 along the gradient
    QColor color;

    bool operator==(const GradientStop &other) const = default;
};

// Colours at locations from 0 to 1, blended linearly between stops. Drawn by
// GraphicsContext::drawLinearGradient and drawRadialGradient.
class Gradient
{
public:
    // Locations are clamped to 0 … 1 and the stops sorted by location (stops
    // at the same location keep their order: the colour changes sharply
    // there, from the first of them to the last). Without stops the gradient
    // is transparent.
    explicit Gradient(QList<GradientStop> stops,
                      GradientInterpolation interpolation = GradientInterpolation::Premultiplied);
    // From `start` at 0 to `end` at 1.
    Gradient(const QColor &start, const QColor &end);

    const QList<GradientStop> &stops() const { return mStops; }
    GradientInterpolation interpolation() const { return mInterpolation; }

    // The Qt gradients; they pad beyond their ends.
    QLinearGradient linear(const QPointF &start, const QPointF &end) const;
    QRadialGradient radial(const QPointF &startCenter, qreal startRadius,
                           const QPointF &endCenter, qreal endRadius) const;

    // The area a gradient paints, as far as it lies within `bounds`. A
    // linear gradient that extends at both ends paints everywhere: no value.
    // A linear gradient with equal ends paints nothing: an empty path.
    static std::optional<QPainterPath> linearExtent(const QPointF &start, const QPointF &end,
                                                    GradientDrawingOptions options,
                                                    const QRectF &bounds);
    // A radial gradient paints the union of the circles it blends through
    // (for the locations the options allow and radii of zero or more).
    static QPainterPath radialExtent(const QPointF &startCenter, qreal startRadius,
                                     const QPointF &endCenter, qreal endRadius,
                                     GradientDrawingOptions options, const QRectF &bounds);

    // Whether the gradient, drawn with these options, paints every point, as
    // the Qt gradient does: a linear gradient with distinct ends that
    // extends at both; a radial one that extends at both with its start
    // circle inside the end circle, clear of it (where radial() does not move
    // the focus).
    static bool paintsEverywhere(const QPointF &start, const QPointF &end, GradientDrawingOptions options);
    static bool paintsEverywhere(const QPointF &startCenter, qreal startRadius, const QPointF &endCenter,
                                 qreal endRadius, GradientDrawingOptions options);

    // The one brush that fills the inside of a path as clipping to it and
    // drawing the gradient would, the gradient's coordinates mapped into the
    // path's by `gradientToPath`: where the gradient paints everywhere and
    // that transform can be inverted. Otherwise no brush.
    std::optional<QBrush> linearBrush(const QPointF &start, const QPointF &end, GradientDrawingOptions options,
                                      const AffineTransform &gradientToPath) const;
    std::optional<QBrush> radialBrush(const QPointF &startCenter, qreal startRadius, const QPointF &endCenter,
                                      qreal endRadius, GradientDrawingOptions options,
                                      const AffineTransform &gradientToPath) const;

private:
    void applyStops(QGradient &gradient) const;

    QList<GradientStop> mStops;
    GradientInterpolation mInterpolation = GradientInterpolation::Premultiplied;
};

} // namespace platform
