#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// One publishing account: its information (site, id, name, validation state
// and the site's own settings) and its secret (a password or sign-in token).
// The secret never enters the information: it is kept in the user's secret
// store under the account's id and is not written anywhere else.
class KLAccount
{
public:
    explicit KLAccount(const QVariantMap &info);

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

    // Whether a sign-in with the site runs now; accounts without a sign-in never sign in.
    virtual bool isAuthInProgress() const { return false; }
    virtual void cancelAuthenticationRequest() {}
    virtual ~KLAccount() = default;

    QByteArray secret() const { return mSecret; }
    void setSecret(const QByteArray &secret) { mSecret = secret; }

    // The information as the user defaults keep it: never a secret.
    QVariantMap getUserDefaultsData() const;
    // Loads, stores and removes the secret in the user's secret store. A store
    // that cannot be reached leaves the account without its secret (the
    // failure is logged without the secret).
    void readSecureData();
    void saveSecureData() const;
    void deleteSecureData() const;

    bool isEqualTo(const KLAccount &other) const { return getAccountId() == other.getAccountId(); }

private:
    QVariantMap mAccountInfo;
    QByteArray mSecret;
};
