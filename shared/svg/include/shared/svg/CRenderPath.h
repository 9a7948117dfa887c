#pragma once

#include "shared/svg/CRenderObject.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Shape.h"

// A recorded shape: its outline in element coordinates, a shape the painter
// draws with its own call or a path kept in the painter's form, filled and
// stroked as its style says.
class CRenderPath : public CRenderObject
{
public:
    explicit CRenderPath(platform::Shape shape);
    ~CRenderPath() override;

    std::unique_ptr<CRenderObject> copy() const override;

    // The outline as a path, whichever form it was recorded in.
    platform::BezierPath path() const { return mShape.path(); }

    void paint(platform::GraphicsContext &context) override;
    std::optional<QRectF> paintedBounds() const override;

private:
    CRenderPath(const CRenderPath &other) = default;

    platform::Shape mShape;
};
