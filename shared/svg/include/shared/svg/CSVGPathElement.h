#pragma once

#include "shared/svg/CSVGElement.h"

// "path": the path data of "d".
class CSVGPathElement : public CSVGElement
{
public:
    void render(CSVGRenderer &renderer) override;
};
