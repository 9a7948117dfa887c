#include "shared/defaults/KLServedUserDefaults.h"

#include "platform/foundation/UserDefaults.h"

const platform::ServedProtocol<KLServedUserDefaults> &KLServedUserDefaults::protocol()
{
    // Values and URLs arrive as property-list values and text, so the object,
    // value and URL writes are one operation.
    static const auto served = platform::ServedProtocol<KLServedUserDefaults>(kProtocolName)
                                   .add(kObjectForKey, &KLServedUserDefaults::objectForKey)
                                   .add(kSetObjectForKey, &KLServedUserDefaults::setObject)
                                   .add(kSetValueForKey, &KLServedUserDefaults::setObject)
                                   .add(kSetURLForKey, &KLServedUserDefaults::setObject)
                                   .add(kSetIntegerForKey, &KLServedUserDefaults::setInteger)
                                   .add(kSetFloatForKey, &KLServedUserDefaults::setFloat)
                                   .add(kSetDoubleForKey, &KLServedUserDefaults::setDouble)
                                   .add(kSetBoolForKey, &KLServedUserDefaults::setBool)
                                   .add(kRemoveObjectForKey, &KLServedUserDefaults::removeObjectForKey)
                                   .add(kSynchronize, &KLServedUserDefaults::synchronize);
    return served;
}

bool KLServedUserDefaults::respondsToOperation(const QString &operation) const
{
    return protocol().contains(operation);
}

platform::Result<QVariant> KLServedUserDefaults::invokeOperation(
    const QString &operation, const QVariantList &arguments)
{
    return protocol().invoke(*this, operation, arguments);
}

bool KLServedUserDefaults::conformsToProtocol(const QString &protocolName) const
{
    return protocol().conformsTo(protocolName);
}

QVariant KLServedUserDefaults::objectForKey(const QString &key) const
{
    return mStore.objectForKey(key);
}

platform::Error KLServedUserDefaults::setObject(const QVariant &value, const QString &key)
{
    return mStore.setObject(value, key);
}

void KLServedUserDefaults::setInteger(qint64 value, const QString &key)
{
    mStore.setInteger(value, key);
}

void KLServedUserDefaults::setFloat(float value, const QString &key)
{
    mStore.setDouble(value, key);
}

void KLServedUserDefaults::setDouble(double value, const QString &key)
{
    mStore.setDouble(value, key);
}

void KLServedUserDefaults::setBool(bool value, const QString &key)
{
    mStore.setBool(value, key);
}

void KLServedUserDefaults::removeObjectForKey(const QString &key)
{
    mStore.removeObjectForKey(key);
}

platform::Error KLServedUserDefaults::synchronize()
{
    return mStore.synchronize();
}
