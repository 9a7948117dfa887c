#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {
class LinkServer;
}

// Keeps the main application to one process per user. The first start
// registers the instance name in the link's private socket folder (same user
// only, see platform/ipc); a later start finds the name taken, hands its
// command-line arguments (files, addresses, options) to the running process
// and ends. The running process hears them through its handler, on the main
// thread.
class KLSingleInstance
{
public:
    using ArgumentsHandler = std::function<void(const QStringList &arguments)>;

    // "ZQ7W3NX2HD.com.quenfield.Pixmosa.Instance": one per user, whatever the build.
    static QString instanceName();

    // Claims name for this process. NameInUse (a link error) when another
    // process of this user holds it.
    static platform::Result<std::unique_ptr<KLSingleInstance>> registerInstance(const QString &name,
                                                                                ArgumentsHandler handler);
    // Hands arguments to the process that holds name and returns once it has
    // taken them.
    [[nodiscard]] static platform::Error handOver(const QString &name, const QStringList &arguments);

    ~KLSingleInstance();
    KLSingleInstance(const KLSingleInstance &) = delete;
    KLSingleInstance &operator=(const KLSingleInstance &) = delete;

    // Served to later starts: "openArguments:".
    void openArguments(const QStringList &arguments);

private:
    explicit KLSingleInstance(ArgumentsHandler handler) : mHandler(std::move(handler)) {}

    ArgumentsHandler mHandler;
    std::shared_ptr<platform::LinkServer> mServer;
};
