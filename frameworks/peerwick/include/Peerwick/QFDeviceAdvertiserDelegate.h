#pragma once

#include "Peerwick/QFDevice.h"
#include "Peerwick/QFRemoteDevice.h"

#include "platform/foundation/Error.h"

#include <memory>

// What an advertiser tells its client, on the main thread. The four pure
// methods must be answered; the others do nothing unless overridden.
class PEERWICK_EXPORT QFDeviceAdvertiserDelegate
{
public:
    using Device = std::shared_ptr<QFRemoteDevice>;

    virtual ~QFDeviceAdvertiserDelegate() = default;

    // A compatible peer invites: the client answers with acceptInvite() or rejectInvite().
    virtual void didRecieveInviteFromDevice(const Device &device) = 0;
    // A peer was turned away: incompatible, or invitations are refused now.
    virtual void didRecieveInviteFromIncompatibleDevice(const Device &device) = 0;
    // Errors of kDeviceAdvertiserErrorDomain, 1001 to 1005.
    virtual void didFailAdvertisingWithError(const platform::Error &error) = 0;
    virtual void didSucceededAdvertisingDevice(const std::shared_ptr<QFDevice> &device) = 0;
    // A paired peer was accepted without asking, or any peer because
    // acceptance is forced.
    virtual void didIntitiateAutoConnectWithDevice(const Device &) {}
    virtual void forcedInviteAcceptOnDevice(const Device &) {}
    // The service is not visible for now (the discovery daemon went away).
    virtual void didStopAdvertising() {}
    // The peer whose invitation waited for an answer hung up: the question is void.
    virtual void didWithdrawInviteFromDevice(const Device &) {}
};
