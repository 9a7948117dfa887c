#pragma once

#include "shared/svg/CSVGElement.h"

// "g": a group whose children draw between the renderer's group brackets.
class CSVGGroupElement : public CSVGElement
{
public:
    void render(CSVGRenderer &renderer) override;
};
