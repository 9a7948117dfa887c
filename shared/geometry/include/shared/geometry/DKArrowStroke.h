#pragma once

#include "shared/geometry/DKLineDash.h"
#include "shared/geometry/KLStroke.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/TextAttributes.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// Turns the centre line of an arrow into one filled outline: the line is
// shortened at each end to leave room for its head, stroked with the host's
// stroke width, round caps and joins and the optional dash, and closed head
// shapes are added at the start and the end of the given line.
//
// Head kinds: 0 none; 1 a plain head cut from the path itself; 2 an
// inflected arrowhead; 3 a dot of diameter W; 4, 5, 6 one, two or three tail
// feathers; 7 the dimension-line head (as 1); 8 the plain head with a cross
// bar through the end point. Other kinds trim like 1 and draw nothing. L and
// W are the head length and width.
//
// The arrow path is computed afresh on every request. Without a host (or
// once it is gone) the body's stroke width is 0 and drawing draws nothing.
class DKArrowStroke : public KLStroke
{
public:
    // Start kind 0, end kind 1, W 7.8, L 10, no host.
    DKArrowStroke();
    // A stroke of `host` with nothing set: kinds 0, head sizes 0, no
    // outline, no formatter, no dash (see KLStroke(host)).
    explicit DKArrowStroke(std::weak_ptr<Host> host);

    qint32 arrowHeadAtStart() const { return mArrowHeadAtStart; }
    void setArrowHeadAtStart(qint32 kind) { mArrowHeadAtStart = kind; }
    qint32 arrowHeadAtEnd() const { return mArrowHeadAtEnd; }
    void setArrowHeadAtEnd(qint32 kind) { mArrowHeadAtEnd = kind; }
    qreal arrowHeadWidth() const { return m_arrowWidth; }
    void setArrowHeadWidth(qreal width) { m_arrowWidth = width; }
    qreal arrowHeadLength() const { return m_arrowLength; }
    void setArrowHeadLength(qreal length) { m_arrowLength = length; }
    // Dimension-line options and text format: kept and copied, drawn by
    // nothing. The formatter is held as its format pattern.
    qint32 dimensioningLineOptions() const { return mDimensionOptions; }
    void setDimensioningLineOptions(qint32 options) { mDimensionOptions = options; }
    std::optional<QString> formatter() const { return m_dims_formatter; }
    void setFormatter(const std::optional<QString> &formatter) { m_dims_formatter = formatter; }
    // Gives the held formatter the format; without one nothing happens.
    void setFormat(const QString &format);
    // An outline stroked around the finished arrow.
    std::optional<QColor> outlineColour() const { return m_outlineColour; }
    qreal outlineWidth() const { return m_outlineWidth; }
    void setOutlineColour(const std::optional<QColor> &colour, qreal width);
    // The dash of the arrow's body; the heads stay solid.
    std::optional<DKLineDash> dash() const { return mDash; }
    void setDash(const std::optional<DKLineDash> &dash) { mDash = dash; }

    // Sizes the heads for a stroke width: standardArrowForStrokeWidth().
    void setWidth(qreal strokeWidth);
    // W = ((width − 1.5) × 0.4 + 1.5) × 6 and L = max(W, 10). The host's
    // stroke width is left alone.
    void standardArrowForStrokeWidth(qreal strokeWidth);

    // How much of the body a head of that kind takes.
    qreal trimLengthForKind(qint32 kind) const;
    // The unit shape a head of that kind is made of, tip on the origin and
    // pointing along −x, reversed; nothing for kinds 0, 9 and beyond.
    std::optional<platform::BezierPath> arrowHeadElementForKind(qint32 kind) const;
    // The head of that kind at the path's start (orientation 0) or end (any
    // other orientation).
    platform::BezierPath arrowHeadForPath(const platform::BezierPath &path, qint32 kind, int orientation) const;
    platform::BezierPath arrowHeadForPathStart(const platform::BezierPath &path) const;
    platform::BezierPath arrowHeadForPathEnd(const platform::BezierPath &path) const;

    // The outline of the whole arrow, to fill with the non-zero rule; nothing
    // for a path of fewer than two elements or a body the trims use up.
    std::optional<platform::BezierPath> arrowPathFromOriginalPath(const platform::BezierPath &path) const;
    // Fills the arrow path in the host's stroke colour (then strokes it in
    // the outline colour, when one is set) into the current graphics context.
    // The colours stay set.
    using KLStroke::drawPath;
    void drawPath(const platform::BezierPath &path) const override;
    // The room the arrow may need around its path: 100 × 100.
    QSizeF extraSpaceNeeded() const override;
    // The bounds of the arrow path's stroked outline; the zero rect without
    // an arrow path.
    QRectF addExtraSpaceOccupiedForPath(const platform::BezierPath &path) const override;

    std::unique_ptr<KLStroke> copyWithZone() const override;

    // Dimension-text attributes shared by every arrow stroke: "Helvetica
    // Bold" at 11 points, black, centred.
    static platform::TextAttributes dimensioningLineTextAttributes();
    static void setDimensioningLineTextAttributes(const platform::TextAttributes &attributes);
    // The shared dimension line: kind 7 at both ends, options 1, L 12, W 7.
    static const DKArrowStroke &standardDimensioningLine();

private:
    DKArrowStroke(const DKArrowStroke &other) = default;

    qreal hostStrokeWidth() const;

    qint32 mArrowHeadAtStart = 0;
    qint32 mArrowHeadAtEnd = 0;
    qreal m_arrowLength = 0.0;
    qreal m_arrowWidth = 0.0;
    qint32 mDimensionOptions = 0;
    std::optional<QString> m_dims_formatter;
    std::optional<QColor> m_outlineColour;
    qreal m_outlineWidth = 0.0;
    std::optional<DKLineDash> mDash;
};
