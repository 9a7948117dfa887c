#pragma once

#include "shared/appservices/KLOtherProgram.h"

// The other program at the far end of a live link, as the link's handler
// registers it under "KLProxyService": its root proxy, the protocol that root
// was set up to serve, and its modal state and tutorial mode asked of its
// "appInstance" object.
// A question the far end cannot answer (the link died) reads as no.
class KLLinkedProgram : public KLOtherProgram
{
public:
    KLLinkedProgram(platform::LinkProxy rootProxy, QString protocolName);

    bool hasModalWindow() const override;
    bool hasAttachedSheet() const override;
    bool tutorialMode() const override;
    platform::LinkProxy rootProxy() const override { return mRootProxy; }
    bool conformsToProtocol(const QString &protocolName) const override { return protocolName == mProtocolName; }

private:
    bool askApplication(const QString &operation) const;

    platform::LinkProxy mRootProxy;
    QString mProtocolName;
};
