#pragma once

#include "shared/svg/CSVGRenderer.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Shape.h"

// The renderer that builds each shape as a path in element coordinates and
// draws it into a graphics context with the transform and style in force.
// Text is drawn into the thread's current graphics context with the default
// font, untouched by transforms and styles.
class CSVGQuartzRenderer : public CSVGRenderer
{
public:
    // The point size of the default text font.
    static constexpr double kDefaultFontSize = 12.0;

    CSVGQuartzRenderer();
    ~CSVGQuartzRenderer() override;

    // The context drawn into; not owned. Without one nothing is drawn.
    platform::GraphicsContext *context() const { return mContext; }
    void setContext(platform::GraphicsContext *context) { mContext = context; }

    void renderPath(QStringView data) override;
    void renderRect(const QRectF &rect) override;
    // A full circle starting at (cx + r, cy).
    void renderCircleAt(const QPointF &center, double radius) override;
    void renderEllipseAt(const QPointF &center, const QSizeF &size) override;
    void renderLineFrom(const QPointF &from, const QPointF &to) override;
    void renderPolyline(QStringView points) override;
    void renderPolygon(QStringView points) override;
    void renderText(const QString &text, const QPointF &point) override;
    // Sets the context's stroke and fill colours, line width and alpha from
    // the style (colours only when the style has them).
    void renderStyle(const CSVGStyle &style) override;
    void renderCubicCurveToPath(platform::BezierPath &path, bool relatively, const QPointF &p1,
                                const QPointF &p2, const QPointF &p) override;

    // Draws path (in the coordinates that transform maps to the context's)
    // with style: alpha from the opacity, then the fill, then the stroke
    // when there is a stroke colour.
    static void drawPath(platform::GraphicsContext &context, const platform::BezierPath &path,
                         const platform::AffineTransform &transform, const CSVGStyle &style);
    // The same for a shape, drawn with the painter's own calls for it
    // (through its path where a paint server fills it); the context's
    // state is as it was afterwards.
    static void drawShape(platform::GraphicsContext &context, const platform::Shape &shape,
                          const platform::AffineTransform &transform, const CSVGStyle &style);
    // The fill under the style's fill rule: the paint server clipped to the
    // path, else the fill colour with its alpha replaced by the fill opacity.
    static void fillPath(platform::GraphicsContext &context, const platform::BezierPath &path,
                         const CSVGStyle &style);
    // The stroke with the style's width, cap, join, miter limit and stroke
    // colour, its alpha replaced by the stroke opacity.
    static void strokePath(platform::GraphicsContext &context, const platform::BezierPath &path,
                           const CSVGStyle &style);
    // Text with the default font, black, its baseline starting at point.
    static void drawText(platform::GraphicsContext &context, const QString &text,
                         const QPointF &point);

protected:
    // Draws one finished path with the transform and style in force.
    virtual void _drawCGPath(const platform::BezierPath &path);
    // Draws one shape with the transform and style in force.
    virtual void _drawShape(const platform::Shape &shape);

private:
    // Counts the outline's segments against the rendering's work, then
    // draws it.
    void countAndDraw(const platform::BezierPath &path);
    void countAndDraw(const platform::Shape &shape);
    void drawPoints(QStringView points, bool closed);

    platform::GraphicsContext *mContext = nullptr;
};
