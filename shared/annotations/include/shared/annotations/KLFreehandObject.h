#pragma once

#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLStyle.h"

#include <memory>
#include <optional>

// The base of the freehand strokes (marker and brush). While a stroke is
// drawn, the path is the raw polyline of the pointer. When it ends, the
// centre line (curve fitted, or the polyline) becomes the base path and the
// outline of the centre line stroked at the stroke width becomes the path,
// filled once with the stroke colour. The centre line is the stroke's
// geometry: moving translates both paths with undo, and a new width
// rebuilds the outline from it. Documents hold the centre line in a
// "BrushBasePathElem" element.
class KLFreehandObject : public KLCommonStyles
{
public:
    KLFreehandObject();

    platform::BezierPath bezierPath() const override { return mShapePath; }
    void setPath(const platform::BezierPath &path) override { mShapePath = path; }
    platform::BezierPath basePath() const { return mBasePath; }
    void setBasePath(const platform::BezierPath &path) { mBasePath = path; }
    KLStyle *drawStyle() const { return mDrawStyle.get(); }
    void initializeStyles();

    void moveToInitialPoint(const QPointF &point);
    // A line to the point; invalidates only the new segment.
    void moveToCurrentPoint(const QPointF &point);
    // Registers the current paths for undo, then takes these.
    void undoPathLocation(const platform::BezierPath &path, const platform::BezierPath &basePath);

    // Forgets a base path left half read.
    void startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent) override;
    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;

protected:
    // The stroke drawn so far ending at `end`: a click stays its one point;
    // otherwise the polyline, curve fitted when `fit`, with a move to the
    // end; closed either way.
    platform::BezierPath centreLineEndingAt(const QPointF &end, bool fit) const;
    // Takes the centre line: the base path, its outline as the path and one
    // solid fill in the stroke colour.
    void finishStroke(const platform::BezierPath &centre);
    // The outline of the centre line at the width; with the centre line's
    // own caps and joins here.
    virtual platform::BezierPath outlineOf(const platform::BezierPath &centre, qreal width) const;
    static platform::BezierPath roundPath(const platform::BezierPath &path);
    // The style becomes one solid fill in the stroke colour.
    void useSolidFill(qint64 style);
    void updateBrushSegmentFromPoint(const QPointF &from, const QPointF &to);
    // Translates both paths, undoably.
    void moveStrokeBy(const QPointF &delta);
    // A finished stroke's outline at another width.
    void rebuildOutline(qreal width);
    // The outline's area and the shadow's.
    QRectF strokeBoundsWithoutSelection() const;
    // Hits on the stroke's body only.
    qint64 strokeHitTest(const QPointF &point) const;
    void writeBasePath(const KLXmlWriter &writer, const KLXmlWriter::Element &property) const;

    platform::BezierPath mShapePath;
    platform::BezierPath mBasePath;
    QPointF mPreviousPoint;
    std::unique_ptr<KLStyle> mDrawStyle;

private:
    // The base path being read, from its "BrushBasePathElem" element on.
    std::optional<geometry::StoredPathReader> mBasePathReader;
};
