#pragma once

#include "shared/svg/CRenderObject.h"

#include "platform/graphics/BezierPath.h"

// A recorded shape: its path in element coordinates, filled and stroked as
// its style says.
class CRenderPath : public CRenderObject
{
public:
    CRenderPath();
    ~CRenderPath() override;

    std::unique_ptr<CRenderObject> copy() const override;

    const platform::BezierPath &path() const { return mPath; }
    void setPath(const platform::BezierPath &path) { mPath = path; }

    void paint(platform::GraphicsContext &context) override;
    std::optional<QRectF> paintedBounds() const override;

private:
    CRenderPath(const CRenderPath &other) = default;

    platform::BezierPath mPath;
};
