#pragma once

#include "shared/svg/CRenderObject.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Shape.h"

#include <variant>

// A recorded shape: its outline in element coordinates, a path or a shape
// the painter draws with its own call, filled and stroked as its style says.
class CRenderPath : public CRenderObject
{
public:
    CRenderPath();
    ~CRenderPath() override;

    std::unique_ptr<CRenderObject> copy() const override;

    // The outline as a path, whichever form it was recorded in.
    platform::BezierPath path() const;
    void setPath(platform::BezierPath path) { mOutline = std::move(path); }
    void setShape(platform::Shape shape) { mOutline = std::move(shape); }

    void paint(platform::GraphicsContext &context) override;
    std::optional<QRectF> paintedBounds() const override;

private:
    CRenderPath(const CRenderPath &other) = default;

    std::variant<platform::BezierPath, platform::Shape> mOutline;
};
