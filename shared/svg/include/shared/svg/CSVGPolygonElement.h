#pragma once

#include "shared/svg/CSVGElement.h"

// "polygon": the closed outline through the number pairs of "points".
class CSVGPolygonElement : public CSVGElement
{
public:
    void render(CSVGRenderer &renderer) override;
};
