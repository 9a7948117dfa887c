#pragma once

#include "platform/network/ServiceDiscovery.h"

namespace platform {

// Service discovery where no back-end serves: publishing, searching and
// resolving each fail, soon after they are asked, with
// kServiceDiscoveryUnavailable and the reason it was given.
class NullServiceDiscovery : public ServiceDiscovery
{
public:
    explicit NullServiceDiscovery(QString reason) : mReason(std::move(reason)) {}

    QString name() const override;
    std::unique_ptr<ServiceDiscoveryHandle> publish(const QString &name, const QString &type, quint16 port,
                                                    PublicationHandlers handlers) override;
    std::unique_ptr<ServiceDiscoveryHandle> browse(const QString &type, BrowsingHandlers handlers) override;
    std::unique_ptr<ServiceDiscoveryHandle> resolve(const DiscoveredService &service, std::chrono::milliseconds timeout,
                                                    Resolved resolved) override;

private:
    std::unique_ptr<ServiceDiscoveryHandle> fail(std::function<void(const Error &)> failed) const;

    QString mReason;
};

} // namespace platform
