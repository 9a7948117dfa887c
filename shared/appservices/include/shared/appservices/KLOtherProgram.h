#pragma once

#include "shared/appservices/KLService.h"

#include "platform/ipc/LinkProxy.h"

#include <QString>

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
    // The other program's status is in tutorial mode.
    virtual bool tutorialMode() const = 0;

    // The other program's root object on the link, through which the objects it
    // vends beside the root ("userDefaults" ...) are reached. Its connection may
    // have died since it was registered; an invalid proxy when there is none.
    virtual platform::LinkProxy rootProxy() const { return {}; }
    // Whether the root proxy was set up to serve the protocol: the main
    // application's proxy of the helper serves "KLCaptureAndRecordProtocol", the
    // helper's proxy of the main application "KLCaptureProcessOwner".
    virtual bool conformsToProtocol(const QString &protocolName) const
    {
        Q_UNUSED(protocolName);
        return false;
    }
};
