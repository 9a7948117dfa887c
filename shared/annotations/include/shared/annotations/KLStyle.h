#pragma once

#include "shared/annotations/KLFill.h"
#include "shared/geometry/KLStroke.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BezierPath.h"

#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

class KLCommonStyles;

// An ordered list of fill and stroke renderers that draws one path through
// all of them, in list order. The style owns its renderers; they refer back
// to the host weakly.
class KLStyle
{
public:
    using Renderer = std::variant<std::unique_ptr<KLFill>, std::unique_ptr<KLStroke>>;

    KLStyle() = default;
    KLStyle(const KLStyle &) = delete;
    KLStyle &operator=(const KLStyle &) = delete;

    // A stroke and then a fill, neither with a host yet.
    static std::unique_ptr<KLStyle> defaultStyle();

    // Appends; the list exists from the first renderer on.
    void addStyleToList(Renderer renderer);
    bool hasStyleList() const { return mStyleList.has_value(); }
    const std::vector<Renderer> &getStyleList() const;
    // Empties the list (which stays).
    void removeStyles();
    // Puts the fill in the place of the fills the list holds, before the
    // strokes.
    void replaceFill(std::unique_ptr<KLFill> fill);
    // Puts the stroke in the place of the strokes the list holds, at the end.
    void replaceStroke(std::unique_ptr<KLStroke> stroke);

    qreal phaseValue() const { return mPhase; }
    // Given to every stroke as its dash phase before each draw.
    void setPhaseValue(qreal phase) { mPhase = phase; }

    // Draws the path through every renderer. A style that never had a list
    // strokes the path with the current graphics state instead.
    void drawPath(const platform::BezierPath &path);
    // The same with each renderer's transformed drawing; nothing without a
    // list.
    void drawPath(const platform::BezierPath &path, const platform::AffineTransform &transformation);
    // Draws one renderer alone, when it is enabled.
    void drawPath(const platform::BezierPath &path, Renderer &renderer);

    // The component-wise largest margin of the renderers.
    QSizeF extraSpaceNeeded() const;
    // The union of the renderers' painted bounds.
    QRectF addExtraSpaceOccupiedForPath(const platform::BezierPath &path) const;

    // Binds every renderer to the host, writing nothing into it.
    void setHostObject(const std::shared_ptr<KLCommonStyles> &host);

    // A style with a copy of each renderer, in order.
    std::unique_ptr<KLStyle> copyWithZone() const;

private:
    std::optional<std::vector<Renderer>> mStyleList;
    qreal mPhase = 0.0;
};
