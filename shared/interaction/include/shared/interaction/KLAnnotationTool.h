#pragma once

#include "shared/interaction/KLBaseTool.h"

// A tool that creates annotations; its creator is a KLAnnotationCreator.
class KLAnnotationTool : public KLBaseTool
{
public:
    using KLBaseTool::KLBaseTool;
};
