/*
 * Builds the dialog that offers a new version with its release notes, and turns the user's answer
 * into one of three signals. An answer only hides the window, so the same object can be filled
 * again by prepare() and shown for a later offer. Each button hides the window before it emits, so
 * a slot that opens another window or an alert does not find this one still on screen.
 */
#include "app/update/KLUpdateAvailableWindow.h"

#include "KLUpdateStrings.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

KLUpdateAvailableWindow::KLUpdateAvailableWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KLUpdateAvailableWindow"));
    setWindowTitle(localizedUpdateString(QStringLiteral("Software Update")));
    setMinimumSize(520, 380);

    mMessage = new QLabel;
    mMessage->setWordWrap(true);
    QFont heading = mMessage->font();
    heading.setBold(true);
    heading.setPointSize(13);
    mMessage->setFont(heading);

    auto *notesTitle = new QLabel(localizedUpdateString(QStringLiteral("Release Notes:")));
    // Plain text only: the notes come from the server, so nothing in them
    // may load, link or run anything.
    mReleaseNotes = new QTextBrowser;
    mReleaseNotes->setOpenLinks(false);
    mReleaseNotes->setOpenExternalLinks(false);
    QFont notesFont = mReleaseNotes->font();
    notesFont.setPointSize(12);
    mReleaseNotes->setFont(notesFont);

    mSkip = new QPushButton(localizedUpdateString(QStringLiteral("Skip This Version")));
    mRemindLater = new QPushButton(localizedUpdateString(QStringLiteral("Remind Me Later")));
    mDownload = new QPushButton(localizedUpdateString(QStringLiteral("Download")));
    // The Return key then chooses the download.
    mDownload->setDefault(true);
    connect(mSkip, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT skipChosen();
    });
    connect(mRemindLater, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT remindLaterChosen();
    });
    connect(mDownload, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT downloadChosen();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mSkip);
    buttons->addStretch();
    buttons->addWidget(mRemindLater);
    buttons->addWidget(mDownload);

    // The widgets above are made without a parent; this layout hands them to the dialog, which
    // then deletes them.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mMessage);
    layout->addWidget(notesTitle);
    layout->addWidget(mReleaseNotes, 1);
    layout->addLayout(buttons);
}

void KLUpdateAvailableWindow::prepare(const QString &message, const QString &releaseNotes)
{
    mMessage->setText(message);
    if (!releaseNotes.isEmpty())
        mReleaseNotes->setPlainText(releaseNotes);
    // A window used before may still be scrolled to where the user left it.
    mReleaseNotes->verticalScrollBar()->setValue(0);
}

// Qt calls this for Escape and for the close button. The base version would hide the dialog
// without one of the three signals, and the update handler would never learn that its offer had
// ended.
void KLUpdateAvailableWindow::reject()
{
    hide();
    Q_EMIT remindLaterChosen();
}
