#pragma once

#include "platform/ipc/ConnectionName.h"
#include "platform/ipc/PeerCredentials.h"
#include "platform/ipc/ServedObject.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QStringList>
#include <QThread>
#include <functional>
#include <mutex>

namespace linktest {

// A connection name of this test suite for role.
inline QString testConnectionName(const QString &role)
{
    return platform::connectionName(QStringLiteral("TESTTEAM01"), QStringLiteral("org.pixmosa.tests"), role,
                                    QStringLiteral("1"));
}

// Runs the main event loop until done() holds or timeout passes; answers done().
inline bool processEventsUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

// Collects the messages logged while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        sCurrent = this;
        mPrevious = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(mPrevious);
        sCurrent = nullptr;
    }

    bool contains(const QString &text) const
    {
        std::lock_guard lock(mMutex);
        for (const QString &message : mMessages) {
            if (message.contains(text))
                return true;
        }
        return false;
    }
    QStringList messages() const
    {
        std::lock_guard lock(mMutex);
        return mMessages;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (sCurrent) {
            std::lock_guard lock(sCurrent->mMutex);
            sCurrent->mMessages.append(message);
        }
    }

    static inline LogCapture *sCurrent = nullptr;
    QtMessageHandler mPrevious = nullptr;
    mutable std::mutex mMutex;
    QStringList mMessages;
};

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
