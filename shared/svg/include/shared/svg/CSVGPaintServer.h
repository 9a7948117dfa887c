#pragma once

#include "platform/graphics/GraphicsContext.h"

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
    // Paints into context, which the caller has clipped to the shape.
    virtual void paint(platform::GraphicsContext &context);
    // An independent server that paints the same.
    virtual std::shared_ptr<CSVGPaintServer> copy();
};
