#include "shared/svg/CRenderPath.h"

#include "shared/svg/CSVGQuartzRenderer.h"
#include "shared/svg/CSVGStyle.h"

#include <algorithm>
#include <cmath>

CRenderPath::CRenderPath() = default;

CRenderPath::~CRenderPath() = default;

std::unique_ptr<CRenderObject> CRenderPath::copy() const
{
    return std::unique_ptr<CRenderObject>(new CRenderPath(*this));
}

platform::BezierPath CRenderPath::path() const
{
    if (const auto *shape = std::get_if<platform::Shape>(&mOutline))
        return shape->path();
    return std::get<platform::BezierPath>(mOutline);
}

std::optional<QRectF> CRenderPath::paintedBounds() const
{
    const auto *shape = std::get_if<platform::Shape>(&mOutline);
    const auto *path = std::get_if<platform::BezierPath>(&mOutline);
    if (!style() || (shape ? shape->elementCount() : path->elementCount()) == 0)
        return QRectF();
    QRectF bounds = shape ? shape->controlPointBounds() : path->controlPointBounds();
    if (style()->stroke()) {
        // Half the width beside the line; miter joins reach out to the
        // limit, square caps to half the diagonal.
        const double reach = std::max(style()->strokeMiterLimit(), 1.5);
        const double margin = std::abs(style()->strokeWidth()) / 2 * reach;
        bounds.adjust(-margin, -margin, margin, margin);
    }
    return transform().toQTransform().mapRect(bounds);
}

void CRenderPath::paint(platform::GraphicsContext &context)
{
    if (!style())
        return;
    if (const auto *shape = std::get_if<platform::Shape>(&mOutline))
        CSVGQuartzRenderer::drawShape(context, *shape, transform(), *style());
    else
        CSVGQuartzRenderer::drawPath(context, std::get<platform::BezierPath>(mOutline), transform(), *style());
}
