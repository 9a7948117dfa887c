#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <QRectF>

#include <cmath>

// Where what paints `painted` and the shadow it casts can paint, in user
// space drawn through `transform`: the rectangle, its offset copy, and the
// blur's reach around both.
inline QRectF shadowedArea(const QRectF &painted, const platform::Shadow &shadow,
                           const platform::AffineTransform &transform)
{
    const QSizeF offset = transform.inverted().transformSize(shadow.offset);
    const qreal reach = 1.5 * shadow.blurRadius / std::sqrt(std::abs(transform.determinant())) + 2.0;
    return platform::geom::inset(
        platform::geom::unionRect(painted, platform::geom::offset(painted, offset.width(), offset.height())), -reach,
        -reach);
}
