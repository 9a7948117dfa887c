#pragma once

#include "shared/svg/CSVGElement.h"

// "text": the element's whole text at ("x", "y"), drawn with the default font.
class CSVGTextElement : public CSVGElement
{
public:
    void render(CSVGRenderer &renderer) override;
};
