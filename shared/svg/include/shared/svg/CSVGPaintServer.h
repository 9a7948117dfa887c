#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <QBrush>

#include <memory>

// What paints the fill of a shape in place of a colour. The base paints
// nothing.
class CSVGPaintServer
{
public:
    virtual ~CSVGPaintServer();

    // 0 for the base, 1 for a gradient.
    virtual int type() const { return 0; }
    // Gets ready to paint, once: a gradient collects its element's
    // properties here. Throws SVGError when they cannot be read.
    virtual void prepare() {}
    // Fills the inside of the path.
    virtual void fill(platform::GraphicsContext &context, const platform::BezierPath &path);
    // After preparing: the one brush, in the coordinates of the path filled,
    // that fills as fill() does, where there is one; null where fill() must
    // paint. The base has none.
    virtual const QBrush *brush();
    // An independent server that paints the same.
    virtual std::shared_ptr<CSVGPaintServer> copy();
};
