#pragma once

#include "shared/svg/CSVGElement.h"

#include <QRectF>

#include <optional>

// "rect": the rectangle ("x", "y", "width", "height"); corner radii are not
// read.
class CSVGRectElement : public CSVGElement
{
public:
    // Read from the attributes at the first call and kept: later changes
    // of the attributes are not seen.
    QRectF rect() const;

    void render(CSVGRenderer &renderer) override;

private:
    mutable std::optional<QRectF> mRect;
};
