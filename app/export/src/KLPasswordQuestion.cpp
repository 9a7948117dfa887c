/*
 * Builds the password dialog for an account and opens it without blocking. The answer reaches the
 * caller's handler later, through the dialog's finished signal.
 */
#include "KLPasswordQuestion.h"

#include "KLExportStrings.h"

#include "shared/accounts/KLAccount.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/appservices/KLAppInfo.h"

#include "platform/system/SecretStore.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void askAccountPassword(const KLAccount &account, QWidget *parent, KLPublishController::PasswordAnswerHandler answer)
{
    auto *dialog = new QDialog(parent);
    // Nobody keeps a pointer to the dialog, so it deletes itself when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(KLAppInfo::appName());
    auto *layout = new QVBoxLayout(dialog);
    const QString server = account.getAccountInfo().value(KProtocolURL).toString();
    layout->addWidget(new QLabel(exportString(QStringLiteral("Publish_Password_Question")).arg(account.accountName(), server)));
    auto *password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    layout->addWidget(password);
    const bool keyring = platform::SecretStore::shared().keepsSecretsAfterExit();
    auto *keep = new QCheckBox(keyring ? exportString(QStringLiteral("Publish_Password_Keep"))
                                       : exportString(QStringLiteral("Publish_Password_Keep_Session")).arg(KLAppInfo::appName()));
    keep->setChecked(true);
    layout->addWidget(keep);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(exportString(QStringLiteral("Publish_Password_Publish")));
    // Disabled by hand at first, because textChanged does not fire for the empty text the field
    // starts with. From then on the handler below keeps an empty password from being accepted.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    QObject::connect(password, &QLineEdit::textChanged, buttons,
                     [buttons](const QString &text) { buttons->button(QDialogButtonBox::Ok)->setEnabled(!text.isEmpty()); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The finished signal covers OK, Cancel and closing the window alike, so one handler serves
    // all three. Both fields are children of the dialog and still exist while it is emitted.
    QObject::connect(dialog, &QDialog::finished, dialog, [password, keep, answer = std::move(answer)](int result) {
        if (result == QDialog::Accepted)
            answer(KLPublishController::PasswordAnswer { password->text().toUtf8(), keep->isChecked() });
        else
            answer(std::nullopt);
    });
    dialog->open();
    password->setFocus();
}
