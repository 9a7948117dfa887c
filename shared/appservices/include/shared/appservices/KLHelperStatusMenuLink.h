#pragma once

#include "shared/appservices/KLService.h"

// What the preferences ask of the main application's end of the helper link
// (registered under "CaptureProcessService") about the helper's status-menu
// item; nothing happens while the link is not valid.
class KLHelperStatusMenuLink : public KLService
{
public:
    virtual void activateStatusMenu() = 0;
    virtual void removeStatusMenu() = 0;
};
