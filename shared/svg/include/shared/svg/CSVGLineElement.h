#pragma once

#include "shared/svg/CSVGElement.h"

// "line": the line from ("x1", "y1") to ("x2", "y2").
class CSVGLineElement : public CSVGElement
{
public:
    void render(CSVGRenderer &renderer) override;
};
