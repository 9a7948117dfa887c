/*
 * Looks up the helper application's connection by name, makes one call with the arguments and
 * returns only the error, dropping any answered value.
 */
#include "helper/link/KLRunningHelper.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/records/KLLinkOperations.h"

#include "platform/ipc/LinkConnection.h"
#include "platform/ipc/LinkProxy.h"

platform::Error KLRunningHelper::handOverCommand(const QStringList &arguments)
{
    const platform::Result<std::shared_ptr<platform::LinkConnection>> connection
        = platform::LinkConnection::lookup(KLAppInfo::helperAppConnectionName());
    if (!connection)
        return connection.error();
    const platform::Result<QVariant> answer
        = connection.value()->rootProxy().call(KLHelperOperations::kPerformCommandLine, { arguments });
    // Runs after a failed call too, since the call's error is not looked at until the return.
    connection.value()->invalidate();
    return answer.error();
}
