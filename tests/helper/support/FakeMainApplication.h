#pragma once

#include "QuietApplication.h"

#include "shared/appservices/KLAppInfo.h"

#include "platform/ipc/LinkServer.h"
#include "platform/ipc/ServedObject.h"

#include <QList>
#include <QMap>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace helpertest {

// A call the fake main application received.
struct ReceivedCall
{
    QString operation;
    QVariantList arguments;
};

// The main application's root object as the helper meets it over a real
// link: registered under the main application's connection name, it records
// every call, answers with the values set per operation (null otherwise),
// and runs a hook per operation before it answers.
class FakeOwner : public platform::ServedObject
{
public:
    QList<ReceivedCall> calls;
    QMap<QString, QVariant> answers;
    QMap<QString, std::function<platform::Result<QVariant>(const QVariantList &)>> hooks;

    bool respondsToOperation(const QString &) const override { return true; }
    platform::Result<QVariant> invokeOperation(const QString &operation, const QVariantList &arguments) override
    {
        calls.append({ operation, arguments });
        if (const auto hook = hooks.value(operation))
            return hook(arguments);
        return answers.value(operation);
    }
    bool conformsToProtocol(const QString &protocolName) const override
    {
        return protocolName == QStringLiteral("KLCaptureProcessOwner");
    }

    QStringList operations() const
    {
        QStringList names;
        for (const ReceivedCall &call : calls)
            names.append(call.operation);
        return names;
    }
    QList<ReceivedCall> callsOf(const QString &operation) const
    {
        QList<ReceivedCall> found;
        for (const ReceivedCall &call : calls)
            if (call.operation == operation)
                found.append(call);
        return found;
    }
};

class FakeMainApplication
{
public:
    FakeMainApplication()
        : mOwner(std::make_shared<FakeOwner>())
    {
        auto server = platform::LinkServer::registerName(KLAppInfo::mainAppConnectionName(), mOwner);
        if (!server) {
            ADD_FAILURE() << qPrintable(server.error().localizedDescription());
            return;
        }
        mServer = std::move(server).value();
    }
    ~FakeMainApplication() { quit(); }

    FakeOwner &owner() { return *mOwner; }
    // Closes its end as a main application that ends does.
    void quit()
    {
        if (mServer)
            mServer->invalidate();
        mServer.reset();
    }

private:
    std::shared_ptr<FakeOwner> mOwner;
    std::shared_ptr<platform::LinkServer> mServer;
};

} // namespace helpertest
