#pragma once

#include "app/inspectors/KLTextUIPropertiesHandler.h"

// The text tool's panel over a video: the image editor's text panel with
// all its sections and defaults of its own, so that texts on a video and
// on a picture each open with the look last chosen there; the palette
// shows the text's start and end under it.
class KLVideoTextUIPropertiesHandler : public KLTextUIPropertiesHandler
{
public:
    KLVideoTextUIPropertiesHandler();
};
