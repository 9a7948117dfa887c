#pragma once

#include "shared/svg/CSVGGradientStop.h"
#include "shared/svg/CSVGPaintServer.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Gradient.h"

#include <QPointF>

#include <optional>
#include <vector>

class CSVGGradientElement;

// The paint server of a linear or radial gradient element. At its first
// preparation it has the element collect its properties and builds the
// shading from them; later changes of the element are not seen.
//
// Colours between stops blend straight (not premultiplied) in RGB; stop
// offsets are made non-decreasing within 0 … 1; beyond the ends the end
// colours carry on, whatever the spread method; no stops paint nothing.
// A linear shading runs from the start point to the end point; a radial one
// from a circle of radius 0 at the focal point (moved onto the circle when
// it lies outside) to the circle of the radius about the centre. The
// gradient transform maps the gradient's coordinates into the shape's.
class CSVGPaintServerGradient : public CSVGPaintServer
{
public:
    // The element owns its server and outlives it.
    explicit CSVGPaintServerGradient(CSVGGradientElement *owner);
    ~CSVGPaintServerGradient() override;

    int type() const override { return 1; }
    void prepare() override;
    void fill(platform::GraphicsContext &context, const platform::BezierPath &path) override;
    // The Qt gradient where it paints the whole plane (both ends carry on)
    // and the gradient transform can be inverted.
    const QBrush *brush() override;
    // Prepares this server first; the copy then never asks the element.
    std::shared_ptr<CSVGPaintServer> copy() override;

    void setStartPoint(const QPointF &point) { mStart = point; }
    void setEndPoint(const QPointF &point) { mEnd = point; }
    void setRadius(double radius) { mRadius = radius; }
    void setCenter(const QPointF &point) { mCenter = point; }
    void setFocalPoint(const QPointF &point) { mFocalPoint = point; }
    void setGradientStops(const std::vector<CSVGGradientStop> &stops) { mGradientStops = stops; }
    void setGradientTransform(const platform::AffineTransform &transform) { mAffineTransform = transform; }
    void setGradientSpreadMethod(int method) { mSpreadMethod = method; }
    void setGradientUnit(int unit) { mUnit = unit; }

private:
    // A gradient ready to draw: colours from start to end, and for a
    // radial shading the radius of the circle about end.
    struct Shading
    {
        platform::Gradient colours;
        QPointF start;
        QPointF end;
        double radius = 0.0;
    };

    // The same owner, properties and shading.
    CSVGPaintServerGradient(const CSVGPaintServerGradient &other) = default;

    void setupGradient();
    void updateStopsCache();
    void createLinearGradient();
    void createRadialGradient();

    CSVGGradientElement *mOwnerElement;
    std::vector<CSVGGradientStop> mGradientStops;
    std::optional<Shading> mGradient;
    std::optional<QBrush> mBrush;
    bool mShouldSetupGradient = true;
    bool mIsRadialGradient;
    platform::AffineTransform mAffineTransform;
    int mSpreadMethod = 0;
    int mUnit = 0;
    double mRadius = 0.0;
    QPointF mCenter;
    QPointF mFocalPoint;
    QPointF mStart;
    QPointF mEnd;
    QList<platform::GradientStop> mCachedStops;
};
