#pragma once

#include "platform/ipc/LinkProxy.h"

#include <QUrl>
#include <optional>

// The other program's standard user defaults, reached over the link through
// the object it vends beside its root object (KLServedUserDefaults). Each call
// is synchronous and runs in the other process. A call over a link that is down
// is not made; a call that fails is logged. Either way the caller learns it
// from the answer and goes on: nothing is queued or retried. Main thread only,
// as the link is.
class KLRemoteUserDefaults
{
public:
    // The store of the other program whose proxy is registered under
    // "KLProxyService"; nothing when none is registered.
    static std::optional<KLRemoteUserDefaults> ofOtherProgram();

    explicit KLRemoteUserDefaults(const platform::LinkProxy &rootProxy);

    // The value (an invalid QVariant when the key is missing there); nothing
    // when the call could not be made or failed.
    std::optional<QVariant> objectForKey(const QString &key) const;

    // Each answers whether the write was made.
    bool setObject(const QVariant &value, const QString &key) const;
    bool setValue(const QVariant &value, const QString &key) const;
    bool setURL(const QUrl &url, const QString &key) const;
    bool setInteger(qint64 value, const QString &key) const;
    bool setFloat(float value, const QString &key) const;
    bool setDouble(double value, const QString &key) const;
    bool setBool(bool value, const QString &key) const;
    bool removeObjectForKey(const QString &key) const;

private:
    std::optional<QVariant> call(const QString &operation, const QVariantList &arguments) const;

    platform::LinkProxy mDefaults;
};
