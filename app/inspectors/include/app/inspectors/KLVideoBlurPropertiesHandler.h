#pragma once

#include "app/inspectors/KLBlurPropertiesHandler.h"

// The blur tool's panel over a video: the image editor's blur panel with
// all its sections and defaults of its own; the palette shows the blur's
// start and end under it.
class KLVideoBlurPropertiesHandler : public KLBlurPropertiesHandler
{
public:
    KLVideoBlurPropertiesHandler();
};
