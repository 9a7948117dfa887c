#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsContext.h"

#include <QRectF>

#include <memory>
#include <optional>

class CSVGStyle;

// One recorded drawing step of an artwork: a style and the transform from
// the step's coordinates to the recording's output. The base paints nothing.
class CRenderObject
{
public:
    CRenderObject();
    virtual ~CRenderObject();

    // An object of the same class with a copy of the style (and of its paint
    // server) and the same transform.
    virtual std::unique_ptr<CRenderObject> copy() const;

    const std::shared_ptr<CSVGStyle> &style() const { return mStyle; }
    void setStyle(std::shared_ptr<CSVGStyle> style) { mStyle = std::move(style); }
    const platform::AffineTransform &transform() const { return mTransform; }
    void setTransform(const platform::AffineTransform &transform) { mTransform = transform; }

    virtual void paint(platform::GraphicsContext &context);
    // Everything paint() may cover, in the coordinates it is painted in;
    // nothing when that cannot be told beforehand. The base covers nothing.
    virtual std::optional<QRectF> paintedBounds() const;

protected:
    CRenderObject(const CRenderObject &other);
    CRenderObject &operator=(const CRenderObject &) = delete;

private:
    std::shared_ptr<CSVGStyle> mStyle;
    platform::AffineTransform mTransform;
};
