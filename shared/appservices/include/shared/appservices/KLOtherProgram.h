#pragma once

#include "shared/appservices/KLService.h"

// What this program asks of the other program (the main application of the
// helper, or the helper of the main application). The link's proxy implements it
// and is registered under kProxyService while the link is up; tests register a
// fake.
class KLOtherProgram : public KLService
{
public:
    // The other program's application has a modal window up.
    virtual bool hasModalWindow() const = 0;
    // The other program's main window has a sheet attached.
    virtual bool hasAttachedSheet() const = 0;
};
