#pragma once

#include "shared/svg/CSVGElement.h"

// "polyline": lines through the number pairs of "points".
class CSVGPolylineElement : public CSVGElement
{
public:
    void render(CSVGRenderer &renderer) override;
};
