#pragma once

#include "shared/svg/CSVGElement.h"

// "circle": a circle of radius "r" about ("cx", "cy").
class CSVGCircleElement : public CSVGElement
{
public:
    void render(CSVGRenderer &renderer) override;
};
