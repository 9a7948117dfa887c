#include "shared/defaults/KLRemoteUserDefaults.h"

#include "KLDefaultsLogging.h"

#include "shared/defaults/KLServedUserDefaults.h"
#include "shared/defaults/KLUserDefaults.h"

#include "shared/appservices/KLOtherProgram.h"

std::optional<KLRemoteUserDefaults> KLRemoteUserDefaults::ofOtherProgram()
{
    const std::shared_ptr<KLOtherProgram> other = KLUserDefaults::helperProxy();
    if (!other)
        return std::nullopt;
    return KLRemoteUserDefaults(other->rootProxy());
}

KLRemoteUserDefaults::KLRemoteUserDefaults(const platform::LinkProxy &rootProxy)
    : mDefaults(rootProxy.objectProxy(KLServedUserDefaults::kObjectName))
{
}

std::optional<QVariant> KLRemoteUserDefaults::call(const QString &operation, const QVariantList &arguments) const
{
    if (!mDefaults.isValid()) {
        qCDebug(lcDefaults).noquote() << "the other program is not linked; not sent:" << operation;
        return std::nullopt;
    }
    const platform::Result<QVariant> answer = mDefaults.call(operation, arguments);
    if (!answer) {
        qCWarning(lcDefaults).noquote() << "the other program's defaults did not take" << operation << ":"
                                        << answer.error().localizedDescription();
        return std::nullopt;
    }
    return *answer;
}

std::optional<QVariant> KLRemoteUserDefaults::objectForKey(const QString &key) const
{
    return call(KLServedUserDefaults::kObjectForKey, { key });
}

bool KLRemoteUserDefaults::setObject(const QVariant &value, const QString &key) const
{
    return call(KLServedUserDefaults::kSetObjectForKey, { value, key }).has_value();
}

bool KLRemoteUserDefaults::setValue(const QVariant &value, const QString &key) const
{
    return call(KLServedUserDefaults::kSetValueForKey, { value, key }).has_value();
}

bool KLRemoteUserDefaults::setURL(const QUrl &url, const QString &key) const
{
    return call(KLServedUserDefaults::kSetURLForKey, { url.toString(), key }).has_value();
}

bool KLRemoteUserDefaults::setInteger(qint64 value, const QString &key) const
{
    return call(KLServedUserDefaults::kSetIntegerForKey, { value, key }).has_value();
}

bool KLRemoteUserDefaults::setFloat(float value, const QString &key) const
{
    return call(KLServedUserDefaults::kSetFloatForKey, { value, key }).has_value();
}

bool KLRemoteUserDefaults::setDouble(double value, const QString &key) const
{
    return call(KLServedUserDefaults::kSetDoubleForKey, { value, key }).has_value();
}

bool KLRemoteUserDefaults::setBool(bool value, const QString &key) const
{
    return call(KLServedUserDefaults::kSetBoolForKey, { value, key }).has_value();
}

bool KLRemoteUserDefaults::removeObjectForKey(const QString &key) const
{
    return call(KLServedUserDefaults::kRemoveObjectForKey, { key }).has_value();
}
