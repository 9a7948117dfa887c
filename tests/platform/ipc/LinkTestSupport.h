#pragma once

#include "platform/ipc/ConnectionName.h"
#include "platform/ipc/PeerCredentials.h"
#include "platform/ipc/ServedObject.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"

#include <QHash>
#include <functional>

namespace linktest {

// A connection name of this test suite for role.
inline QString testConnectionName(const QString &role)
{
    return platform::connectionName(QStringLiteral("TESTTEAM01"), QStringLiteral("org.pixmosa.tests"), role,
                                    QStringLiteral("1"));
}

// The names the suite's owner and helper register.
inline const QString kOwnerName = testConnectionName(QStringLiteral("Owner"));
inline const QString kHelperName = testConnectionName(QStringLiteral("Helper"));

using testsupport::LogCapture;
using testsupport::processEventsUntil;

// Makes the link expect peers of another user for as long as it lives.
class ForeignPeerUser
{
public:
    ForeignPeerUser() { platform::setLinkPeerUserForTesting(platform::linkPeerUser() + 1); }
    ~ForeignPeerUser() { platform::setLinkPeerUserForTesting(std::nullopt); }
    ForeignPeerUser(const ForeignPeerUser &) = delete;
    ForeignPeerUser &operator=(const ForeignPeerUser &) = delete;
};

// A served object whose operations are functions a test sets up.
class ScriptedObject final : public platform::ServedObject
{
public:
    using Operation = std::function<platform::Result<QVariant>(const QVariantList &arguments)>;

    ScriptedObject &on(const QString &operation, Operation function)
    {
        mOperations.insert(operation, std::move(function));
        return *this;
    }

    bool respondsToOperation(const QString &operation) const override { return mOperations.contains(operation); }
    platform::Result<QVariant> invokeOperation(const QString &operation, const QVariantList &arguments) override
    {
        const auto it = mOperations.constFind(operation);
        if (it == mOperations.cend())
            return platform::Error(QStringLiteral("ScriptedObject"), 1);
        return it.value()(arguments);
    }

private:
    QHash<QString, Operation> mOperations;
};

inline std::shared_ptr<ScriptedObject> scripted()
{
    return std::make_shared<ScriptedObject>();
}

} // namespace linktest
