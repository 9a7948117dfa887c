#pragma once

#include "shared/svg/CSVGElement.h"

#include <QRectF>
#include <QSizeF>

// "svg": the root of an artwork, which draws its children.
class CSVGRootElement : public CSVGElement
{
public:
    static constexpr double kDefaultWidth = 640.0;
    static constexpr double kDefaultHeight = 480.0;

    // "width" and "height" in pixels (UnitsToPixels); a side that is
    // missing, 0 or unreadable takes the default.
    QSizeF size() const;
    // The four numbers of "viewBox" (x, y, width, height) separated by white
    // space and/or a comma; all zeros without the attribute. A width and
    // height both 0 are replaced by size(), so an artwork without a view box
    // is as large as its size. Throws SVGError ("Could not
    // read viewBox.") when the four numbers cannot be read.
    QRectF viewBox() const;

    void render(CSVGRenderer &renderer) override;
};
