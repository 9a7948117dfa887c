#pragma once

#include "shared/accounts/KLAccountProtocol.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// One publishing account: its information (site, id, name, validation state
// and the site's own settings) and its secret (a password or sign-in token).
// The secret never enters the information: it is kept in the user's secret
// store under the account's id, and a password or token handed in with new
// information (a sign-in's result, an entry of an older version) becomes the
// secret instead. The user defaults keep only the keys of storedKeys().
// Site classes derive from it and register in KLAccountClasses.
class KLAccount : public KLAccountProtocol, public std::enable_shared_from_this<KLAccount>
{
public:
    KLAccount();
    ~KLAccount() override;

    // The information becomes info, with "OpenURLAfterPublishing" set to
    // openURLDefaultValue() when info has none.
    void initializeAccountInfo(const QVariantMap &info);
    virtual int openURLDefaultValue() const { return 1; }

    QString siteId() const;
    QString accountName() const;
    void setAccountName(const QString &name);
    QString getAccountId() const;
    void setAccountId(const QString &accountId);
    bool isValidated() const;
    void setIsValidated(bool validated);
    // The account's information; callers may change it.
    QVariantMap &getAccountInfo() { return mAccountInfo; }
    const QVariantMap &getAccountInfo() const { return mAccountInfo; }
    // Adds the entries of info (they win); a secret among them becomes the
    // account's secret. Nothing is saved until the list is.
    void updateAccountWithInfo(const QVariantMap &info);
    void updateProperty(const QString &key, const QVariant &value);
    QVariant getPropertyforkey(const QString &key) const { return mAccountInfo.value(key); }

    QByteArray secret() const { return mSecret; }
    void setSecret(const QByteArray &secret) { mSecret = secret; }

    // Loads, stores and removes the secret in the user's secret store. A store
    // that cannot be reached leaves the account without its secret (the
    // failure is logged without the secret).
    void readSecureData() override;
    platform::Error saveSecureData() const override;
    platform::Error deleteSecureData() const override;
    // The information's keys among storedKeys().
    std::optional<QVariantMap> getUserDefaultsData() const override;
    // Accounts without a sign-in of their own have nothing to check or send.
    void authenticateWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &) override {}
    void publishItems(const QVariantList &, const QVariantMap &, const std::weak_ptr<KLAppPublishDelegate> &) override {}
    double progress() const override { return 0; }
    void cancelAuthenticationRequest() override {}
    void updateAccount() override {}
    // Stops the running upload; its delegate hears nothing more.
    virtual void cancelUpload() {}
    // The places the account publishes to (folders, albums, blogs,
    // notebooks), each a dictionary the publish takes as its details.
    virtual QVariantList getCategories() const { return {}; }
    virtual QString getCategoryNameAtIndex(qsizetype) const { return {}; }
    // Whether a sign-in with the site runs now.
    virtual bool isAuthInProgress() const { return false; }

    bool isEqualTo(const KLAccount &other) const { return getAccountId() == other.getAccountId(); }

protected:
    // The keys of the information the user defaults keep: never a secret.
    virtual QStringList storedKeys() const;

private:
    // Moves a password or token out of the information into the secret.
    void takeSecretFrom(QVariantMap &info);

    QVariantMap mAccountInfo;
    QByteArray mSecret;
};
