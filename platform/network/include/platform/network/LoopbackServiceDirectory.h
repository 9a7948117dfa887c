#pragma once

#include "platform/network/ServiceDiscovery.h"

namespace platform {

// Service discovery among the processes of one machine, for tests where no
// discovery daemon or multicast network can be had: a service published is a
// small file in the folder PIXMOSA_LOOPBACK_SERVICES names (its name, type,
// port and the publishing process), found by watching that folder, and
// reached at 127.0.0.1. A name another live process holds is published as
// "<name> #2" (#3, …), as the discovery daemon does; entries of processes
// that ended count as gone. Everything after discovery is real.
class LoopbackServiceDirectory : public ServiceDiscovery
{
public:
    static constexpr const char *kFolderVariable = "PIXMOSA_LOOPBACK_SERVICES";

    // Why it cannot serve in this session; empty when it can.
    static QString unavailableReason();

    explicit LoopbackServiceDirectory(QString folder);

    QString name() const override;
    std::unique_ptr<ServiceDiscoveryHandle> publish(const QString &name, const QString &type, quint16 port,
                                                    PublicationHandlers handlers) override;
    std::unique_ptr<ServiceDiscoveryHandle> browse(const QString &type, BrowsingHandlers handlers) override;
    std::unique_ptr<ServiceDiscoveryHandle> resolve(const DiscoveredService &service, std::chrono::milliseconds timeout,
                                                    Resolved resolved) override;

private:
    QString mFolder;
};

} // namespace platform
