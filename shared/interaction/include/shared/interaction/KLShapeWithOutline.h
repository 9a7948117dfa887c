#pragma once

#include "shared/annotations/KLShapeObject.h"

#include <memory>

// A shape of another class (a spotlight hole, a crop shape) with the
// outline the shape tool made for a type: the same unit outline, or none
// for the outlines drawn point by point. Null without an outline shape.
template<typename Shape>
std::shared_ptr<Shape> shapeWithOutlineOf(const std::shared_ptr<KLShapeObject> &outline)
{
    if (!outline)
        return nullptr;
    auto shape = std::make_shared<Shape>();
    if (outline->bezierPath().isEmpty()) {
        shape->initWithLayer(nullptr, nullptr);
    } else {
        shape->setPath(outline->bezierPath());
        shape->initializeShapeWithRect(KLDrawableObject::unitRectAtOrigin());
    }
    return shape;
}
