#pragma once

#include "shared/svg/CSVGElement.h"

// "ellipse": the ellipse about ("cx", "cy") with radii "rx" and "ry".
class CSVGEllipseElement : public CSVGElement
{
public:
    void render(CSVGRenderer &renderer) override;
};
