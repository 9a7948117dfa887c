/*
 * Asks the user whether to connect to an SSH server whose key is not known yet, showing the key's
 * type and fingerprint. askToTrust runs the dialog and turns its result into a yes or no; the
 * constructor lays it out and ties the two buttons to accept and reject. The dialog only asks, and
 * recording the key is not done here.
 */
#include "app/publishing/KLSSHHostKeySheet.h"

#include "platform/foundation/Bundle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The texts are the Sharing pane's, where the question is usually asked.
QString sheetText(const QString &key, const QString &english)
{
    // The English text goes along as the fallback for a key that the table lacks.
    return platform::Bundle::mainBundle().localizedString(key, english, QStringLiteral("Preferences"));
}

QLabel *wrappedLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

KLSSHHostKeySheet::KLSSHHostKeySheet(const platform::SshHostKey &key, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SSHHostKeySheet"));
    setWindowModality(Qt::WindowModal);
    // The usual SSH port is left out: port 22 shows the bare host, port 2222 adds "(port 2222)".
    const QString host = key.port == 22 ? key.host : QStringLiteral("%1 (port %2)").arg(key.host).arg(key.port);
    setWindowTitle(host);
    auto *layout = new QHBoxLayout(this);
    auto *icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon);
    auto *column = new QVBoxLayout;
    QLabel *title = wrappedLabel(sheetText(QStringLiteral("SFTP_Unknown_Host_Title"), QStringLiteral("Connect to %1 for the first time?")).arg(host));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    column->addWidget(wrappedLabel(sheetText(QStringLiteral("SFTP_Host_Key_Type"), QStringLiteral("The server shows this %1 key:")).arg(key.type)));
    mFingerprint = new QLabel(key.fingerprint);
    // Fixed-width letters make the fingerprint easier to compare, and selectable text lets the
    // user copy it.
    mFingerprint->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mFingerprint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(mFingerprint);
    column->addWidget(wrappedLabel(sheetText(QStringLiteral("SFTP_Host_Key_Advice"),
                                             QStringLiteral("Connect only if this is your server's fingerprint; it is then remembered in ~/.ssh/known_hosts."))));
    auto *buttons = new QHBoxLayout;
    mRefuse = new QPushButton(sheetText(QStringLiteral("SFTP_Unknown_Host_Refuse"), QStringLiteral("Do Not Connect")));
    mTrust = new QPushButton(sheetText(QStringLiteral("SFTP_Unknown_Host_Trust"), QStringLiteral("Connect")));
    // Refusing is the default, so Return does not accept the key unless the focus has been moved
    // to the other button.
    mRefuse->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(mTrust);
    buttons->addWidget(mRefuse);
    column->addLayout(buttons);
    layout->addLayout(column, 1);
    setMinimumWidth(460);
    connect(mRefuse, &QPushButton::clicked, this, &QDialog::reject);
    connect(mTrust, &QPushButton::clicked, this, &QDialog::accept);
}

bool KLSSHHostKeySheet::askToTrust(const platform::SshHostKey &key, KLSFTPAccount &)
{
    // Without an active window the parent is null and the dialog stands on its own.
    KLSSHHostKeySheet sheet(key, QApplication::activeWindow());
    // Blocks in its own event loop until answered. Escape rejects a dialog too, so it counts as a
    // refusal.
    return sheet.exec() == QDialog::Accepted;
}
