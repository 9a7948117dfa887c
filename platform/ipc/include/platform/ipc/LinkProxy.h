#pragma once

#include "platform/ipc/LinkConnection.h"

namespace platform {

// The near end of an object that the far end vends: its root object or a named
// object behind it (the user-defaults facade, the application status). Calls go by
// operation name over the proxy's connection and are routed by object name on the
// far end. A default-constructed proxy, or one whose connection has died, answers
// every call with NotConnected.
class LinkProxy
{
public:
    LinkProxy() = default;
    LinkProxy(std::shared_ptr<LinkConnection> connection, QString objectName);

    bool isValid() const { return mConnection && mConnection->isValid(); }
    const std::shared_ptr<LinkConnection> &connection() const { return mConnection; }
    // Empty for the root object.
    const QString &objectName() const { return mObjectName; }

    // A proxy of another object that the same far end vends under objectName.
    LinkProxy objectProxy(const QString &objectName) const { return LinkProxy(mConnection, objectName); }

    Result<QVariant> call(const QString &operation, const QVariantList &arguments = {},
                          std::chrono::milliseconds timeout = kDefaultCallTimeout) const;
    Error send(const QString &operation, const QVariantList &arguments = {}) const;

    // Whether the far object serves an operation or a protocol, asked over the link.
    Result<bool> respondsToOperation(const QString &operation) const;
    Result<bool> conformsToProtocol(const QString &protocolName) const;

private:
    Result<bool> askBoolean(const QString &operation, const QString &argument) const;

    std::shared_ptr<LinkConnection> mConnection;
    QString mObjectName;
};

} // namespace platform
