/*
 * Binds a connection to one object name, so that callers give only the operation and its
 * arguments. Calls and one-way sends are passed on to the connection, and the two capability
 * questions are ordinary calls whose answer must be a boolean.
 */
#include "platform/ipc/LinkProxy.h"

#include "platform/ipc/LinkError.h"

namespace platform {

namespace {
Error noConnection()
{
    return linkError(LinkErrorCode::NotConnected, QStringLiteral("the proxy has no connection"));
}
} // namespace

LinkProxy::LinkProxy(std::shared_ptr<LinkConnection> connection, QString objectName)
    : mConnection(std::move(connection)), mObjectName(std::move(objectName))
{
}

Result<QVariant> LinkProxy::call(const QString &operation, const QVariantList &arguments,
                                 std::chrono::milliseconds timeout) const
{
    // A proxy may hold no connection; it then answers with an error instead of dereferencing null.
    if (!mConnection)
        return noConnection();
    return mConnection->call(mObjectName, operation, arguments, timeout);
}

Error LinkProxy::send(const QString &operation, const QVariantList &arguments) const
{
    if (!mConnection)
        return noConnection();
    return mConnection->send(mObjectName, operation, arguments);
}

Result<bool> LinkProxy::respondsToOperation(const QString &operation) const
{
    return askBoolean(kRespondsToSelectorOperation, operation);
}

Result<bool> LinkProxy::conformsToProtocol(const QString &protocolName) const
{
    return askBoolean(kConformsToProtocolOperation, protocolName);
}

Result<bool> LinkProxy::askBoolean(const QString &operation, const QString &argument) const
{
    const Result<QVariant> answer = call(operation, { argument });
    if (!answer)
        return answer.error();
    // A strict type check, because toBool() also converts: the number 1 or the text "yes" would
    // otherwise count as true.
    if (answer->metaType().id() != QMetaType::Bool) {
        return linkError(LinkErrorCode::MalformedMessage,
                         QStringLiteral("\u201c%1\u201d was answered with something other than a boolean").arg(operation));
    }
    return answer->toBool();
}

} // namespace platform
