#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>

// The stroke renderer of an annotation's style list. It belongs to a host,
// the annotation whose outline it draws, held weakly, and reads the host's
// stroke properties at every draw; of its own it keeps a dash pattern of up
// to five values counted in stroke widths, a phase, a line join and a cap.
class KLStroke
{
public:
    // What a stroke reads of its host. A host without a stroke switch, style
    // or shadow keeps the defaults: always on, solid, no shadow.
    class Host
    {
    public:
        virtual ~Host() = default;
        virtual bool strokeCheck() const { return true; }
        virtual qreal strokeWidth() const = 0;
        virtual void setStrokeWidth(qreal width) = 0;
        // Nothing when the host has no stroke colour; such a stroke draws
        // nothing visible.
        virtual std::optional<platform::Color> strokeColor() const = 0;
        virtual void setStrokeColor(const std::optional<platform::Color> &color) = 0;
        // 0 solid, 1 dashed, 2 dotted; any other keeps the stroke's own pattern.
        virtual qint64 strokeStyle() const { return 0; }
        virtual QSizeF shadowOffset() const { return { 0, 0 }; }
        virtual qreal shadowBlurRadius() const { return 0.0; }
    };

    static constexpr int kMaximumDashCount = 5;

    // A stroke without a host.
    KLStroke() = default;
    // A stroke of `host`, whose stroke width becomes 2 and its stroke colour
    // black; miter join, butt cap, solid.
    explicit KLStroke(std::weak_ptr<Host> host);
    virtual ~KLStroke() = default;

    // The host, or null when it is gone (or there was none).
    std::shared_ptr<Host> styles() const { return mHost.lock(); }
    // Binds the stroke to another host without touching the host's values.
    void setHost(std::weak_ptr<Host> host) { mHost = std::move(host); }

    // A stroke of the same class on the same host with the same pattern,
    // phase, join and cap (and what the subclass adds). Copying leaves the
    // host as it is.
    virtual std::unique_ptr<KLStroke> copyWithZone() const;

    // The first min(count, 5) values, in stroke widths, through single
    // precision; a count of 0 draws solid.
    void setPattern(const QList<qreal> &pattern, int count);
    QList<qreal> pattern() const { return mPattern; }
    // In points, given to the path as it stands.
    qreal phase() const { return mPhase; }
    void setPhase(qreal phase) { mPhase = phase; }
    platform::LineJoinStyle lineJoinStyle() const { return mLineJoin; }
    void setLineJoinStyle(platform::LineJoinStyle join) { mLineJoin = join; }
    platform::LineCapStyle capStyle() const { return mLineCap; }
    void setCapStyle(platform::LineCapStyle cap) { mLineCap = cap; }

    // Whether the host has its stroke switched on.
    virtual bool isEnabled() const;

    // The pattern a stroke style draws with: none for 0, 4 on 4 off for 1,
    // 0.5 on 1.5 off for 2, the stroke's own pattern for any other.
    QList<qreal> patternForStrokeStyle(qint64 style) const;
    // The join and cap a stroke style gives a path: the stroke's own for 0,
    // round ones for 1 and 2; any other style leaves the path's.
    void setLineStyle(qint64 style, platform::BezierPath &path) const;
    // Prepares a path for stroking with the host's width, colour (made the
    // current context's stroke colour), join, cap and dash scaled to the
    // width. With a transformation, the width and the dash lengths are
    // mapped through it as lengths along x.
    void setAttributesToPath(platform::BezierPath &path) const;
    void setAttributesToPath(platform::BezierPath &path, const platform::AffineTransform &transformation) const;

    // Strokes a prepared copy of the path into the current graphics context
    // when the stroke is enabled and the host's width is above 0.
    virtual void drawPath(const platform::BezierPath &path) const;
    virtual void drawPath(const platform::BezierPath &path, const platform::AffineTransform &transformation) const;
    // The margin the stroke may paint around a path: five stroke widths plus
    // the shadow's reach on each axis.
    virtual QSizeF extraSpaceNeeded() const;
    // The bounds of the area a stroke of the path covers with the host's
    // width, style and the stroke's phase.
    virtual QRectF addExtraSpaceOccupiedForPath(const platform::BezierPath &path) const;

protected:
    KLStroke(const KLStroke &other) = default;
    KLStroke &operator=(const KLStroke &other) = default;

private:
    std::optional<platform::BezierPath> preparedPath(const platform::BezierPath &path) const;

    std::weak_ptr<Host> mHost;
    QList<qreal> mPattern;
    qreal mPhase = 0.0;
    platform::LineJoinStyle mLineJoin = platform::LineJoinStyle::Miter;
    platform::LineCapStyle mLineCap = platform::LineCapStyle::Butt;
};
