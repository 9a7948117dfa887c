#pragma once

#include "shared/accounts/KLEvernoteAccount.h"

// The blog site's account: a list of blogs ("BlogList"), each named by
// "name" and known by its address "url"; the post's page opens after
// publishing unless the user says otherwise.
class KLTumblrAccount : public KLEvernoteAccount
{
public:
    using KLEvernoteAccount::KLEvernoteAccount;

    QString categoryListKey() const override;
    QString categoryKey() const override;
    QString categorIDKey() const override;
    int openURLDefaultValue() const override { return 1; }
};
