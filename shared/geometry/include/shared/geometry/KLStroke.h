#pragma once

#include "platform/graphics/BezierPath.h"

#include <QColor>

#include <memory>

// The stroke element of an annotation's style list. It belongs to a host,
// the annotation whose stroke it draws, held weakly, and keeps a dash pattern
// of up to five values with a phase, a line join and a line cap.
class KLStroke
{
public:
    // What a stroke reads of its host.
    class Host
    {
    public:
        virtual ~Host() = default;
        virtual qreal strokeWidth() const = 0;
        virtual void setStrokeWidth(qreal width) = 0;
        virtual QColor strokeColor() const = 0;
        virtual void setStrokeColor(const QColor &color) = 0;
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

    // A stroke of the same class on the same host with the same dash, join
    // and cap (and what the subclass adds). Copying leaves the host as it is.
    virtual std::unique_ptr<KLStroke> copyWithZone() const;

    // The first five values of the pattern are kept.
    platform::LineDash dashPattern() const { return mDash; }
    void setDashPattern(const platform::LineDash &dash);
    platform::LineJoinStyle lineJoin() const { return mLineJoin; }
    void setLineJoin(platform::LineJoinStyle join) { mLineJoin = join; }
    platform::LineCapStyle lineCap() const { return mLineCap; }
    void setLineCap(platform::LineCapStyle cap) { mLineCap = cap; }

protected:
    KLStroke(const KLStroke &other) = default;
    KLStroke &operator=(const KLStroke &other) = default;

private:
    std::weak_ptr<Host> mHost;
    platform::LineDash mDash;
    platform::LineJoinStyle mLineJoin = platform::LineJoinStyle::Miter;
    platform::LineCapStyle mLineCap = platform::LineCapStyle::Butt;
};
