#pragma once

#include "platform/ipc/ServedObject.h"
#include "platform/ipc/ServedProtocol.h"

namespace platform {
class UserDefaults;
}

// A program's standard user defaults as it vends them to the other program,
// beside its root object under kObjectName: the other program's mirrored writes
// and settings copies run here, straight on the store (they are never mirrored
// back). The operations are the store's own, by selector.
class KLServedUserDefaults final : public platform::ServedObject
{
public:
    inline static const QString kObjectName = QStringLiteral("userDefaults");
    inline static const QString kProtocolName = QStringLiteral("KLUserDefaults");

    inline static const QString kObjectForKey = QStringLiteral("objectForKey:");
    inline static const QString kSetObjectForKey = QStringLiteral("setObject:forKey:");
    inline static const QString kSetValueForKey = QStringLiteral("setValue:forKey:");
    inline static const QString kSetURLForKey = QStringLiteral("setURL:forKey:");
    inline static const QString kSetIntegerForKey = QStringLiteral("setInteger:forKey:");
    inline static const QString kSetFloatForKey = QStringLiteral("setFloat:forKey:");
    inline static const QString kSetDoubleForKey = QStringLiteral("setDouble:forKey:");
    inline static const QString kSetBoolForKey = QStringLiteral("setBool:forKey:");
    inline static const QString kRemoveObjectForKey = QStringLiteral("removeObjectForKey:");
    inline static const QString kSynchronize = QStringLiteral("synchronize");

    // The store must outlive the served object.
    explicit KLServedUserDefaults(platform::UserDefaults &store)
        : mStore(store)
    {
    }

    bool respondsToOperation(const QString &operation) const override;
    platform::Result<QVariant> invokeOperation(const QString &operation, const QVariantList &arguments) override;
    bool conformsToProtocol(const QString &protocolName) const override;

private:
    static const platform::ServedProtocol<KLServedUserDefaults> &protocol();

    QVariant objectForKey(const QString &key) const;
    platform::Error setObject(const QVariant &value, const QString &key);
    void setInteger(qint64 value, const QString &key);
    void setFloat(float value, const QString &key);
    void setDouble(double value, const QString &key);
    void setBool(bool value, const QString &key);
    void removeObjectForKey(const QString &key);
    platform::Error synchronize();

    platform::UserDefaults &mStore;
};
