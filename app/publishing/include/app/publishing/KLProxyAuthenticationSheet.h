#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

// The sheet in which the user gives the user name and password that a proxy
// or a site asks for, and whether they are kept in the keyring. The
// password is never shown, logged or kept by the sheet beyond its field.
class KLProxyAuthenticationSheet : public QDialog
{
    Q_OBJECT

public:
    explicit KLProxyAuthenticationSheet(QWidget *parent = nullptr);

    // Readies the sheet for host: the prompt names it, the password is
    // empty, the switch is off; the user name stays as the user left it.
    void prepareForHost(const QString &host);

    QLabel *promptField() const { return mAuthPrompt; }
    QLineEdit *userField() const { return mUserField; }
    QLineEdit *passwordField() const { return mPassField; }
    QCheckBox *saveSwitch() const { return mSaveSwitch; }

private:
    QLabel *mAuthPrompt = nullptr;
    QLineEdit *mUserField = nullptr;
    QLineEdit *mPassField = nullptr;
    QCheckBox *mSaveSwitch = nullptr;
};
