#pragma once

#include "shared/interaction/KLBaseTool.h"

// A tool that runs an editing session of its own (crop, marquee); its
// creator is a KLEventActionToolCreator. A session keeps out of selection
// mode while such a tool is active.
class KLEventActionTool : public KLBaseTool
{
public:
    using KLBaseTool::KLBaseTool;
};
