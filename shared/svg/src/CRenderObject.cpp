/*
 * Holds the style and transform that recorded objects share as a base, and paints nothing itself.
 */
#include "shared/svg/CRenderObject.h"

#include "shared/svg/CSVGStyle.h"

CRenderObject::CRenderObject() = default;

CRenderObject::~CRenderObject() = default;

// The style is duplicated, not shared, so restyling a copy leaves the original as it was.
CRenderObject::CRenderObject(const CRenderObject &other)
    : mStyle(other.mStyle ? other.mStyle->copy() : nullptr), mTransform(other.mTransform)
{
}

std::unique_ptr<CRenderObject> CRenderObject::copy() const
{
    return std::unique_ptr<CRenderObject>(new CRenderObject(*this));
}

void CRenderObject::paint(platform::GraphicsContext &) {}

std::optional<QRectF> CRenderObject::paintedBounds() const
{
    return QRectF();
}
