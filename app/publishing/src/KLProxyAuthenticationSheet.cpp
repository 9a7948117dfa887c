/*
 * Asks for the user name and password of a proxy in a window-modal dialog. The constructor builds
 * the fields once, and prepareForHost readies them for a given host before the sheet is shown.
 */
#include "app/publishing/KLProxyAuthenticationSheet.h"

#include "KLPublishingStrings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

KLProxyAuthenticationSheet::KLProxyAuthenticationSheet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProxyAuthenticationWindow"));
    setWindowTitle(publishingString(QStringLiteral("ProxyAuthenticationWindow")));
    setWindowModality(Qt::WindowModal);

    mAuthPrompt = new QLabel(this);
    mAuthPrompt->setWordWrap(true);
    mUserField = new QLineEdit(this);
    mPassField = new QLineEdit(this);
    mPassField->setEchoMode(QLineEdit::Password);
    mSaveSwitch = new QCheckBox(publishingString(QStringLiteral("Proxy save credentials")), this);

    auto *form = new QFormLayout;
    form->addRow(publishingString(QStringLiteral("Proxy user name")), mUserField);
    form->addRow(publishingString(QStringLiteral("Proxy password")), mPassField);
    form->addRow(QString(), mSaveSwitch);

    auto *buttons = new QDialogButtonBox(this);
    // The roles decide which signal the box sends: AcceptRole ends in accept, RejectRole in
    // reject, whatever the buttons are called.
    buttons->addButton(publishingString(QStringLiteral("OK")), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(publishingString(QStringLiteral("CANCEL")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mAuthPrompt);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

// Call it before each showing. The user name stays from the last time, while the password and the
// save choice start afresh, so neither carries over to another host.
void KLProxyAuthenticationSheet::prepareForHost(const QString &host)
{
    // Both values go into one arg call, so a "%1" inside the first text is not replaced by the
    // host.
    mAuthPrompt->setText(QStringLiteral("%1%2.").arg(publishingString(QStringLiteral("Proxy details string")), host));
    mPassField->clear();
    // The focus then goes to the first field left to fill in: the user name if it is empty,
    // otherwise the password.
    mSaveSwitch->setChecked(false);
    (mUserField->text().isEmpty() ? mUserField : mPassField)->setFocus();
}
