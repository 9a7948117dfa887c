#pragma once

#include "Peerwick/QFRemoteDevice.h"

#include "platform/foundation/Error.h"

#include <memory>

// What a browser tells its client, on the main thread. Every method does
// nothing unless overridden.
class PEERWICK_EXPORT QFDeviceBrowserDelegate
{
public:
    using Device = std::shared_ptr<QFRemoteDevice>;

    virtual ~QFDeviceBrowserDelegate() = default;

    virtual void didStartBrowsing() {}
    // A service was resolved and listed.
    virtual void didDiscoverDevice(const Device &) {}
    // A service disappeared; the device is rebuilt from its name, of version "1.5".
    virtual void didLoseDevice(const Device &) {}
    // The first automatic pass has run (once a browser).
    virtual void didCompleteBrowsing() {}
    // Errors of kDeviceBrowserErrorDomain, 2000 to 2004.
    virtual void discoveryDidFailWithError(const platform::Error &) {}
    virtual void didInviteOnDevice(const Device &) {}
    // A paired nearby device, or the peer asked for, was invited by the automatic pass.
    virtual void didAutoInviteOnDevice(const Device &) {}
    virtual void didAutoInviteOnRequestedDevice() {}
    // cancelInvite() withdrew an invitation or a connection.
    virtual void didCancelInviteForDevice(const Device &) {}
};
