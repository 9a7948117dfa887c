#pragma once

#include "platform/graphics/BezierPath.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

#include <atomic>
#include <memory>
#include <optional>
#include <utility>

class CSVGElement;
class CSVGPaintServer;

// The presentation style of an artwork element: how its shapes are filled
// and stroked. Every property is inherited from the enclosing element's
// style (opacity included: a child's own opacity replaces its group's, it
// does not multiply it).
//
// A style made from a parent shares the parent's paint server; copy() makes
// an independent style with a copy of the paint server.
class CSVGStyle
{
public:
    // The initial style: opaque black fill, no stroke, width 1, butt caps,
    // miter joins with limit 4, all opacities 1, non-zero winding.
    CSVGStyle();
    // Every property taken over from style (the initial style for null).
    explicit CSVGStyle(const CSVGStyle *style);
    ~CSVGStyle();

    CSVGStyle &operator=(const CSVGStyle &) = delete;

    std::shared_ptr<CSVGStyle> copy() const;

    // The element's "style" attribute first, then each of its attributes
    // in order, so that an attribute of its own wins over the same property
    // in "style".
    void setFromSVGElement(const CSVGElement &element);
    // The declarations of a "style" attribute: "name: value; name: value"
    // pieces, each split at ":" and trimmed; pieces that do not split into
    // exactly two parts are left out. The names and values are views of
    // style.
    static QList<std::pair<QStringView, QStringView>> declarationsOf(QStringView style);
    // Each declaration of the style attribute's text through
    // parseStyleWithName().
    void setFromStyle(QStringView style, const CSVGElement &owner);
    // One property by its SVG name ("fill", "stroke-width", …); numbers are
    // the leading number of the value, unknown names and keywords change
    // nothing.
    void parseStyleWithName(QStringView name, QStringView value, const CSVGElement &owner);
    // A colour, or url(#id) of a gradient in the owner's document, which
    // from then on paints the fill (a later colour changes only fill()).
    void parseFillColor(QStringView value, const CSVGElement &owner);

    bool shouldUsePaintServer() const { return mUsePaintServer; }
    const std::shared_ptr<CSVGPaintServer> &paintServer() const { return mPaintServer; }

    const std::optional<QColor> &fill() const { return mFill; }
    void setFill(const std::optional<QColor> &fill)
    {
        mFill = fill;
        noteChange();
    }
    double fillOpacity() const { return mFillOpacity; }
    void setFillOpacity(double opacity)
    {
        mFillOpacity = opacity;
        noteChange();
    }
    platform::WindingRule fillRule() const { return mFillRule; }
    void setFillRule(platform::WindingRule rule)
    {
        mFillRule = rule;
        noteChange();
    }
    const std::optional<QColor> &stroke() const { return mStroke; }
    void setStroke(const std::optional<QColor> &stroke)
    {
        mStroke = stroke;
        noteChange();
    }
    double strokeWidth() const { return mStrokeWidth; }
    void setStrokeWidth(double width)
    {
        mStrokeWidth = width;
        noteChange();
    }
    double strokeOpacity() const { return mStrokeOpacity; }
    void setStrokeOpacity(double opacity)
    {
        mStrokeOpacity = opacity;
        noteChange();
    }
    platform::LineCapStyle strokeLineCap() const { return mStrokeLineCap; }
    void setStrokeLineCap(platform::LineCapStyle cap)
    {
        mStrokeLineCap = cap;
        noteChange();
    }
    platform::LineJoinStyle strokeLineJoin() const { return mStrokeLineJoin; }
    void setStrokeLineJoin(platform::LineJoinStyle join)
    {
        mStrokeLineJoin = join;
        noteChange();
    }
    double strokeMiterLimit() const { return mStrokeMiterLimit; }
    void setStrokeMiterLimit(double limit)
    {
        mStrokeMiterLimit = limit;
        noteChange();
    }
    double opacity() const { return mOpacity; }

    void setOpacity(double opacity)
    {
        mOpacity = opacity;
        noteChange();
    }

    // Counts the changes made to any style of the process (through the
    // setters and the parsing functions), so that pixels drawn from styles
    // can tell they are stale.
    static quint64 revision() { return sRevision.load(std::memory_order_relaxed); }

private:
    static void noteChange() { sRevision.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<quint64> sRevision { 0 };

    // Shares the paint server.
    CSVGStyle(const CSVGStyle &) = default;

    bool mUsePaintServer = false;
    std::shared_ptr<CSVGPaintServer> mPaintServer;
    std::optional<QColor> mFill;
    double mFillOpacity = 1.0;
    platform::WindingRule mFillRule = platform::WindingRule::NonZero;
    std::optional<QColor> mStroke;
    double mStrokeWidth = 1.0;
    double mStrokeOpacity = 1.0;
    platform::LineCapStyle mStrokeLineCap = platform::LineCapStyle::Butt;
    platform::LineJoinStyle mStrokeLineJoin = platform::LineJoinStyle::Miter;
    double mStrokeMiterLimit = 4.0;
    double mOpacity = 1.0;
};
