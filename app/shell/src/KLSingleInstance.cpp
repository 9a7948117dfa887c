#include "app/shell/KLSingleInstance.h"

#include "shared/appservices/KLAppInfo.h"

#include "platform/foundation/Dispatch.h"
#include "platform/ipc/LinkConnection.h"
#include "platform/ipc/LinkProxy.h"
#include "platform/ipc/LinkServer.h"
#include "platform/ipc/ServedProtocol.h"

namespace {

const QString kOpenArguments = QStringLiteral("openArguments:");

const platform::ServedProtocol<KLSingleInstance> &servedProtocol()
{
    static const auto protocol
        = platform::ServedProtocol<KLSingleInstance>(QStringLiteral("KLInstanceProtocol"))
              .add(kOpenArguments, &KLSingleInstance::openArguments);
    return protocol;
}

} // namespace

QString KLSingleInstance::instanceName()
{
    return KLAppInfo::mainAppInstanceName();
}

platform::Result<std::unique_ptr<KLSingleInstance>> KLSingleInstance::registerInstance(const QString &name,
                                                                                       ArgumentsHandler handler)
{
    std::unique_ptr<KLSingleInstance> instance(new KLSingleInstance(std::move(handler)));
    platform::Result<std::shared_ptr<platform::LinkServer>> server
        = platform::LinkServer::registerName(name, servedProtocol().serve(*instance));
    if (!server)
        return server.error();
    instance->mServer = std::move(server).value();
    return instance;
}

platform::Error KLSingleInstance::handOver(const QString &name, const QStringList &arguments)
{
    platform::Result<std::shared_ptr<platform::LinkConnection>> connection = platform::LinkConnection::lookup(name);
    if (!connection)
        return connection.error();
    const platform::Result<QVariant> answer = connection.value()->rootProxy().call(kOpenArguments, { arguments });
    connection.value()->invalidate();
    return answer.error();
}

KLSingleInstance::~KLSingleInstance()
{
    if (mServer)
        mServer->invalidate();
}

void KLSingleInstance::openArguments(const QStringList &arguments)
{
    // Served inside a call; the handler may open windows, so it runs afterwards.
    platform::dispatchMain([handler = mHandler, arguments] {
        if (handler)
            handler(arguments);
    });
}
