#pragma once

#include "shared/svg/CSVGElement.h"

// "defs": definitions that draw only where something refers to them (a
// gradient fill, a "use"); the element itself draws nothing.
class CSVGDefsElement : public CSVGElement
{
};
