#include "shared/appservices/KLLinkedProgram.h"

#include "KLAppServicesLogging.h"

#include "shared/appservices/KLAppInstance.h"

KLLinkedProgram::KLLinkedProgram(platform::LinkProxy rootProxy, QString protocolName)
    : mRootProxy(std::move(rootProxy)), mProtocolName(std::move(protocolName))
{
}

bool KLLinkedProgram::hasModalWindow() const
{
    return askApplication(QStringLiteral("hasModalWindow"));
}

bool KLLinkedProgram::hasAttachedSheet() const
{
    return askApplication(QStringLiteral("hasAttachedSheet"));
}

bool KLLinkedProgram::tutorialMode() const
{
    return askApplication(QStringLiteral("tutorialMode"));
}

bool KLLinkedProgram::askApplication(const QString &operation) const
{
    if (!mRootProxy.isValid())
        return false;
    const platform::Result<QVariant> answer = mRootProxy.objectProxy(kAppInstanceObjectName).call(operation);
    if (!answer) {
        qCWarning(lcAppServices).noquote() << "the other program did not answer" << operation << "-"
                                           << answer.error().localizedDescription();
        return false;
    }
    return answer->toBool();
}
