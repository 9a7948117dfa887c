#pragma once

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Pattern.h"

#include <QColor>
#include <QSizeF>

#include <cstddef>
#include <optional>
#include <vector>

namespace platform {

// How a drawing operation combines its colour S with the colour D already at
// a pixel. The separable blend modes (multiply … exclusion) blend colours and
// composite source-over; the Porter-Duff modes (clear … xor) combine the two by
// coverage; plus-lighter adds them. A mode touches only the pixels the
// operation covers — except where a shadow or a transparency layer makes the
// drawing an image first: then the modes that replace the destination (clear,
// copy, the "in" and "out" modes) apply to that image's whole rectangle. The
// non-separable modes (hue, saturation, color, luminosity) and plus-darker
// are not offered: the painter has no such compositions.
enum class BlendMode {
    Normal, // source-over
    Multiply,
    Screen,
    Overlay,
    Darken,
    Lighten,
    ColorDodge,
    ColorBurn,
    SoftLight,
    HardLight,
    Difference,
    Exclusion,
    Clear,
    Copy,
    SourceIn,
    SourceOut,
    SourceAtop,
    DestinationOver,
    DestinationIn,
    DestinationOut,
    DestinationAtop,
    Xor,
    PlusLighter,
};

// How images are resampled when drawn at another size or under a rotation.
// None takes the nearest pixel; every other level filters smoothly.
enum class InterpolationQuality { Default,
                                  None,
                                  Low,
                                  Medium,
                                  High };

// A shadow cast by everything drawn while it is set. The offset is in the
// context's default space with y growing upwards whatever the context's
// orientation (a positive height puts the shadow above the shape on screen);
// it and the blur radius are not affected by the current transform. The blur
// radius spreads the shadow like a Gaussian of standard deviation radius / 2.
struct Shadow
{
    QSizeF offset;
    qreal blurRadius = 0.0;
    QColor color = QColor(0, 0, 0, 85); // black at one third

    // A shadow with a transparent colour casts nothing.
    bool isVisible() const { return color.isValid() && color.alpha() > 0; }
    bool operator==(const Shadow &other) const = default;
};

// The part of a graphics context's state that its drawing operations read —
// fill and stroke paint, line attributes, alpha, shadow, blend mode,
// antialiasing and interpolation — with the states saved beneath the current
// one. The transform and the clip are kept by the context's painter.
class GraphicsState
{
public:
    // Solid paint; a fill colour replaces a fill pattern.
    void setFillColor(const QColor &color);
    void setFillColor(qreal red, qreal green, qreal blue, qreal alpha = 1.0);
    void setStrokeColor(const QColor &color);
    void setStrokeColor(qreal red, qreal green, qreal blue, qreal alpha = 1.0);
    QColor fillColor() const { return mState.fillColor; }
    QColor strokeColor() const { return mState.strokeColor; }
    // Fills then paint with the pattern's tiles, anchored at the origin of the
    // default space and unaffected by the current transform.
    void setFillPattern(const Pattern &pattern);

    // Line attributes of strokeRect(); paths are stroked with their own.
    void setLineWidth(qreal width) { mState.lineWidth = width; }
    void setLineCapStyle(LineCapStyle cap) { mState.lineCap = cap; }
    void setLineJoinStyle(LineJoinStyle join) { mState.lineJoin = join; }
    void setMiterLimit(qreal limit) { mState.miterLimit = limit; }
    void setLineDash(const LineDash &dash) { mState.lineDash = dash; }
    qreal lineWidth() const { return mState.lineWidth; }

    // Multiplies the opacity of everything drawn; clamped to 0 … 1.
    void setAlpha(qreal alpha);
    qreal alpha() const { return mState.alpha; }
    // Shadow{} with a transparent colour (or clearShadow()) switches it off.
    void setShadow(const Shadow &shadow);
    void clearShadow() { mState.shadow.reset(); }
    std::optional<Shadow> shadow() const { return mState.shadow; }
    void setBlendMode(BlendMode mode) { mState.blendMode = mode; }
    BlendMode blendMode() const { return mState.blendMode; }
    void setShouldAntialias(bool antialias) { mState.antialias = antialias; }
    bool shouldAntialias() const { return mState.antialias; }
    void setInterpolationQuality(InterpolationQuality quality) { mState.interpolation = quality; }
    InterpolationQuality interpolationQuality() const { return mState.interpolation; }

protected:
    struct Values
    {
        QColor fillColor = Qt::black;
        Pattern fillPattern;
        bool fillsWithPattern = false;
        QColor strokeColor = Qt::black;
        qreal lineWidth = BezierPath::kDefaultLineWidth;
        LineCapStyle lineCap = BezierPath::kDefaultLineCapStyle;
        LineJoinStyle lineJoin = BezierPath::kDefaultLineJoinStyle;
        qreal miterLimit = BezierPath::kDefaultMiterLimit;
        LineDash lineDash;
        qreal alpha = 1.0;
        std::optional<Shadow> shadow;
        BlendMode blendMode = BlendMode::Normal;
        bool antialias = true;
        InterpolationQuality interpolation = InterpolationQuality::Default;
    };

    const Values &state() const { return mState; }
    // Saves the current state on top of the saved ones.
    void pushState() { mSaved.push_back(mState); }
    // Makes the last saved state current again; false when none is saved.
    bool popState();
    std::size_t savedStateCount() const { return mSaved.size(); }
    // Forgets the states saved after the first `count`.
    void keepSavedStates(std::size_t count);

private:
    Values mState;
    std::vector<Values> mSaved;
};

} // namespace platform
