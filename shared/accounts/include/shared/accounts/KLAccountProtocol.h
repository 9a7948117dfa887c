#pragma once

#include "QFRequest/QFRequestDelegate.h"
#include "platform/foundation/Error.h"

#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

class KLAppPublishDelegate;

// What every site's account answers. An account is also the delegate of the
// site requests it starts.
class KLAccountProtocol : public QFRequestDelegate
{
public:
    using QFRequestDelegate::QFRequestDelegate;

    // The secret parts (passwords, tokens), loaded from, written to and
    // removed from the user's secret store; they never enter the defaults.
    // A store that refuses a write or a removal says why.
    virtual void readSecureData() = 0;
    virtual platform::Error saveSecureData() const = 0;
    virtual platform::Error deleteSecureData() const = 0;
    // The secret an older version of the program filed, for an account moved
    // from its settings.
    virtual void readOldVersionSecureData() { readSecureData(); }
    // What the user defaults keep of the account: a fixed list of keys of its
    // information; none when the account is not stored.
    virtual std::optional<QVariantMap> getUserDefaultsData() const = 0;
    // Checks the credentials with the site; the delegate hears the outcome.
    virtual void authenticateWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &delegate) = 0;
    // Uploads the exported items (one dictionary each); the delegate hears the outcome.
    virtual void publishItems(const QVariantList &items, const QVariantMap &info,
                              const std::weak_ptr<KLAppPublishDelegate> &delegate)
        = 0;
    // Of the upload running, in percent.
    virtual double progress() const = 0;
    virtual void cancelAuthenticationRequest() = 0;
    // The hourly refresh.
    virtual void updateAccount() = 0;
};
