#pragma once

#include "app/publishing/KLPublishControllerDelegate.h"

// What the video site's publish panel, which has its own Share and Cancel,
// tells the publish sheet beside the common panel's words.
class KLYouTubeShareControllerDelegate : public KLPublishControllerDelegate
{
public:
    // Publish the panel's items now.
    virtual void didClickShare() = 0;
    // End the sheet without publishing.
    virtual void didClose() = 0;
};
