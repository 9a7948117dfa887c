#include "Peerwick/QFDeviceBrowser.h"

#include "Peerwick/QFCompatibility.h"
#include "Peerwick/QFDeviceSession.h"
#include "Peerwick/QFDeviceStore.h"
#include "Peerwick/QFPeerwickConstants.h"
#include "Peerwick/QFServiceName.h"

#include <QObject>

namespace {

qint64 browserCode(const platform::Error &error)
{
    if (error.domain() != platform::kServiceDiscoveryErrorDomain)
        return QFDeviceBrowser::kUnknownError;
    switch (error.code()) {
    case platform::kServiceDiscoveryBadArgument:
    case platform::kServiceDiscoveryUnavailable:
        return QFDeviceBrowser::kInvalidArgumentError;
    case platform::kServiceDiscoveryCancelled:
        return QFDeviceBrowser::kCancelledError;
    case platform::kServiceDiscoveryTimedOut:
        return QFDeviceBrowser::kTimedOutError;
    default:
        return QFDeviceBrowser::kUnknownError;
    }
}

} // namespace

platform::Error QFDeviceBrowser::errorWithCode(qint64 code)
{
    static const QHash<qint64, QString> messages = {
        { kInvalidArgumentError, QStringLiteral("A required argument was not provided or was not valid.") },
        { kSearchInProgressError, QStringLiteral("A new search could not be started because a search is already in progress.") },
        { kCancelledError, QStringLiteral("Device Searching cancelled") },
        { kTimedOutError, QStringLiteral("A search failed because it timed out") },
        { kUnknownError, QStringLiteral("An unknown error occurred.") },
    };
    const QString message = messages.value(code);
    return platform::Error(kDeviceBrowserErrorDomain, code,
                           { { kPeerwickErrorMessageKey, message }, { platform::kLocalizedDescriptionKey, message } });
}

std::shared_ptr<QFDeviceBrowser> QFDeviceBrowser::make(std::shared_ptr<QFDevice> device, QString serviceName,
                                                       std::shared_ptr<QFDeviceSession> deviceSession,
                                                       std::shared_ptr<platform::ServiceDiscovery> discovery, platform::Clock &clock)
{
    return std::shared_ptr<QFDeviceBrowser>(new QFDeviceBrowser(std::move(device), std::move(serviceName), std::move(deviceSession), std::move(discovery), clock));
}

QFDeviceBrowser::QFDeviceBrowser(std::shared_ptr<QFDevice> device, QString serviceName, std::shared_ptr<QFDeviceSession> session,
                                 std::shared_ptr<platform::ServiceDiscovery> discovery,
                                 platform::Clock &clock)
    : mDevice(std::move(device)), mServiceType(std::move(serviceName)), mDeviceSession(std::move(session)), mClock(clock), mDiscovery(std::move(discovery)), mSupportedVersion(kSupportedVersion), mInviteTimeOut(kDefaultInviteTimeOut)
{
}

QFDeviceBrowser::~QFDeviceBrowser()
{
    stopBrowsing();
}

void QFDeviceBrowser::startBrowsing()
{
    const std::weak_ptr<QFDeviceBrowser> weak = weak_from_this();
    platform::BrowsingHandlers handlers;
    handlers.found = [weak](const platform::DiscoveredService &service) {
        if (const auto self = weak.lock())
            self->found(service);
    };
    handlers.lost = [weak](const platform::DiscoveredService &service) {
        if (const auto self = weak.lock())
            self->lost(service);
    };
    handlers.failed = [weak](const platform::Error &error) {
        if (const auto self = weak.lock())
            self->fail(error);
    };
    mBrowser = mDiscovery->browse(mServiceType, std::move(handlers));
    if (const auto delegate = mDelegate.lock())
        delegate->didStartBrowsing();
    if (mShouldAutoInvite) {
        mBrowseTimer = std::make_unique<QObject>();
        mClock.after(std::chrono::milliseconds(kFirstAutomaticPassMs), mBrowseTimer.get(), [this] { automaticPass(); });
    }
}

void QFDeviceBrowser::stopBrowsing()
{
    mBrowser.reset();
    mNetServices.clear();
    mBrowseTimer.reset();
}

qsizetype QFDeviceBrowser::indexForDevice(const QFDevice &device) const
{
    for (qsizetype i = 0; i < mNearbyDeviceList.size(); ++i) {
        if (*mNearbyDeviceList.at(i) == device)
            return i;
    }
    return kNotFound;
}

bool QFDeviceBrowser::isCompatiblePeer(const QFRemoteDevice &device) const
{
    return QFCompatibility::isCompatiblePeer(device.version(), mSupportedVersion);
}

void QFDeviceBrowser::found(const platform::DiscoveredService &service)
{
    const std::weak_ptr<QFDeviceBrowser> weak = weak_from_this();
    const QString name = service.name;
    mNetServices.insert(name, mDiscovery->resolve(service, std::chrono::milliseconds(kResolveTimeoutMs), [weak, name](const platform::Result<platform::ResolvedService> &resolvedService) {
        if (const auto self = weak.lock())
            self->resolved(name, resolvedService);
    }));
}

void QFDeviceBrowser::resolved(const QString &name, const platform::Result<platform::ResolvedService> &service)
{
    // The resolution goes after this call, not within it.
    const std::shared_ptr<platform::ServiceDiscoveryHandle> resolution = mNetServices.take(name);
    if (!service) {
        fail(service.error());
        return;
    }
    const QFServiceName parsed = QFServiceName::parse(service->service.name);
    auto device = std::make_shared<QFRemoteDevice>(parsed.peerId, parsed.version);
    device->setNetService(*service);
    device->setSupportedVersion(parsed.supportedVersion);
    removeListed(device->peerID());
    mNearbyDeviceList.append(device);
    if (mShouldAutoInvite && !mDeviceSession->isConnected()) {
        mBrowseTimer.reset();
        automaticPass();
    }
    if (const auto delegate = mDelegate.lock())
        delegate->didDiscoverDevice(device);
}

void QFDeviceBrowser::lost(const platform::DiscoveredService &service)
{
    auto device = std::make_shared<QFRemoteDevice>(QFServiceName::parse(service.name).peerId, kCompatibilityVersion);
    removeListed(device->peerID());
    if (const auto delegate = mDelegate.lock(); delegate && !(mShouldAutoInvite && !mIsDiscoveredOnce))
        delegate->didLoseDevice(device);
}

void QFDeviceBrowser::fail(const platform::Error &error)
{
    if (const auto delegate = mDelegate.lock())
        delegate->discoveryDidFailWithError(errorWithCode(browserCode(error)));
}

void QFDeviceBrowser::automaticPass()
{
    mBrowseTimer.reset();
    if (!mAutoInviteDevice.isEmpty()) {
        for (const Device &listed : mNearbyDeviceList) {
            if (listed->peerID() == mAutoInviteDevice) {
                invite(listed);
                if (const auto delegate = mDelegate.lock())
                    delegate->didAutoInviteOnRequestedDevice();
                break;
            }
        }
    } else {
        mDelayedInvite = std::make_unique<QObject>();
        mClock.after(std::chrono::milliseconds(kAutomaticInviteDelayMs), mDelayedInvite.get(), [this] { invitePairedNearbyDevice(); });
    }
    if (!mIsDiscoveredOnce) {
        mIsDiscoveredOnce = true;
        if (const auto delegate = mDelegate.lock())
            delegate->didCompleteBrowsing();
    }
}

void QFDeviceBrowser::invitePairedNearbyDevice()
{
    if (mDelayedInvite)
        mDelayedInvite.release()->deleteLater(); // not from within its own timer
    if (!mDeviceStore)
        return;
    for (const std::shared_ptr<QFDevice> &paired : mDeviceStore->storedDevices()) {
        const qsizetype index = indexForDevice(*paired);
        if (index == kNotFound || !isCompatiblePeer(*mNearbyDeviceList.at(index)))
            continue;
        const Device listed = mNearbyDeviceList.at(index);
        invite(listed);
        if (const auto delegate = mDelegate.lock())
            delegate->didAutoInviteOnDevice(listed);
        return;
    }
}

void QFDeviceBrowser::invite(const Device &device)
{
    if (isInvitedOrConnected(*device))
        return;
    mDeviceSession->setRecentlyInvitedDevice(device);
    mDeviceSession->inviteDevice(device, mInviteTimeOut);
    if (const auto delegate = mDelegate.lock())
        delegate->didInviteOnDevice(device);
}

bool QFDeviceBrowser::isInvitedOrConnected(const QFDevice &device) const
{
    const Device &invited = mDeviceSession->recentlyInvitedDevice();
    return invited && *invited == device
        && (invited->deviceState() == QFRemoteDevice::QFRemoteDeviceStateInvited
            || invited->deviceState() == QFRemoteDevice::QFRemoteDeviceStateConnected);
}

QFDeviceBrowser::InviteResult QFDeviceBrowser::inviteDevice(const Device &device, double timeOut)
{
    mDelayedInvite.reset();
    if (isInvitedOrConnected(*device))
        return kInviteSent;
    if (!QFCompatibility::canBeInvited(device->version()) || !isCompatiblePeer(*device)) {
        device->setDeviceState(QFRemoteDevice::QFRemoteDeviceStateIdle);
        return kIncompatible;
    }
    cancelInvite();
    mInviteTimeOut = timeOut;
    invite(device);
    return kInviteSent;
}

void QFDeviceBrowser::cancelInvite()
{
    const Device invited = mDeviceSession->recentlyInvitedDevice();
    if (!invited || invited->deviceState() == QFRemoteDevice::QFRemoteDeviceStateIdle)
        return;
    mDeviceSession->disconnect();
    invited->setDeviceState(QFRemoteDevice::QFRemoteDeviceStateIdle);
    if (const auto delegate = mDelegate.lock())
        delegate->didCancelInviteForDevice(invited);
    mDeviceSession->setRecentlyInvitedDevice(nullptr);
}

void QFDeviceBrowser::startForceAutoInvite()
{
    mDelayedInvite.reset();
    mShouldAutoInvite = true;
    invitePairedNearbyDevice();
}

void QFDeviceBrowser::removeListed(const QString &peerID)
{
    mNearbyDeviceList.removeIf([&peerID](const Device &listed) { return listed->peerID() == peerID; });
}
