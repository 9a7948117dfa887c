#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BezierPath.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

class CSVGStyle;

// What an element tree draws into. Elements push their transform and style
// around their content and ask for shapes in their own coordinates (SVG's,
// y growing downwards); the renderer keeps the full transform from element
// coordinates to its output, which starts as the flip (x, y) → (x, height −
// y), so the output is y-up with the drawing from (0, 0) to size().
//
// The base keeps the stacks and draws nothing.
class CSVGRenderer
{
public:
    CSVGRenderer();
    virtual ~CSVGRenderer();

    CSVGRenderer(const CSVGRenderer &) = delete;
    CSVGRenderer &operator=(const CSVGRenderer &) = delete;

    // The elements one rendering may draw, each drawing of a use's target
    // counted again: uses of groups of uses multiply, so a few lines of
    // artwork could otherwise ask for millions of shapes.
    static constexpr int kMaximumRenderedElements = 10000;
    // The work one rendering may do, counted as path segments (and text
    // characters) drawn once every use is expanded: a use of a group draws
    // each of its paths once more, so uses of a long path multiply its
    // segments long before they reach the element limit.
    static constexpr qint64 kMaximumRenderedSegments = 100000;

    QSizeF size() const { return mSize; }
    // Set before startRendering().
    void setSize(const QSizeF &size) { mSize = size; }

    // Fresh stacks: the flip and the initial style.
    virtual void startRendering();
    virtual void finishRendering();
    // Counts an element about to be drawn; throws SVGError once more than
    // kMaximumRenderedElements have been since startRendering().
    void countRenderedElement();
    // Counts the segments (or characters) of a shape about to be drawn;
    // throws SVGError once more than kMaximumRenderedSegments have been since
    // startRendering().
    void countRenderedSegments(qint64 segments);

    // Pushes transform applied before the one in force.
    virtual void pushTransform(const platform::AffineTransform &transform);
    virtual void popTransform();
    // The transform in force; the identity before startRendering().
    platform::AffineTransform peekTransform() const;
    void pushStyle(std::shared_ptr<CSVGStyle> style);
    void popStyle();
    // The style in force; null before startRendering().
    std::shared_ptr<CSVGStyle> peekStyle() const;

    // Path data as a path element's "d" holds it.
    virtual void renderPath(QStringView data);
    virtual void renderRect(const QRectF &rect);
    virtual void renderCircleAt(const QPointF &center, double radius);
    virtual void renderEllipseAt(const QPointF &center, const QSizeF &size);
    virtual void renderLineFrom(const QPointF &from, const QPointF &to);
    // The text of a "points" attribute: the leading numbers of its runs
    // between commas and white space, taken in pairs (an odd last one is
    // dropped).
    virtual void renderPolyline(QStringView points);
    virtual void renderPolygon(QStringView points);
    virtual void renderText(const QString &text, const QPointF &point);
    virtual void renderStyle(const CSVGStyle &style);
    // A cubic curve to p with controls p1 and p2, all three offsets from
    // the path's current point when relatively is set.
    virtual void renderCubicCurveToPath(platform::BezierPath &path, bool relatively,
                                        const QPointF &p1, const QPointF &p2, const QPointF &p);
    virtual void beginRenderingGroup();
    virtual void finishRenderingGroup();

private:
    QSizeF mSize;
    int mRenderedElements = 0;
    qint64 mRenderedSegments = 0;
    std::vector<platform::AffineTransform> mTransformStack;
    std::vector<std::shared_ptr<CSVGStyle>> mStyleStack;
};
