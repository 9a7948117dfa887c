/*
 * Offers the hot key actions in a combo box and shows the command line for the chosen one, ready
 * to be copied. The action's identifier travels as the combo box item's data, and
 * showChosenCommand() turns it, with the program path fixed at construction, into the text that
 * the copy button puts on the clipboard.
 */
#include "app/defaults/KLHotKeyCommandsView.h"

#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "app/defaults/KLShortCutKeyTableViewController.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLHotKeyCommandLine.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

KLHotKeyCommandsView::KLHotKeyCommandsView(const QString &helperPath, QWidget *parent)
    : QWidget(parent), mProgram(KLHotKeyCommandLine::programForShortcuts(helperPath))
{
    setObjectName(QStringLiteral("KLHotKeyCommands"));
    mActions = new QComboBox;
    for (const KLHotKeyCommandLine::Command &command : KLHotKeyCommandLine::commands())
        mActions->addItem(KLShortCutKeyTableViewController::descriptionForAction(command.action), command.action);
    mCommand = preferenceTextField();
    // Read-only, yet the text can still be selected by hand.
    mCommand->setReadOnly(true);
    mCommand->setAccessibleName(localizedPreferenceString(QStringLiteral("HotKeyCommandLine")));
    mCopy = new QPushButton(localizedPreferenceString(QStringLiteral("CopyHotKeyCommand")));
    connect(mActions, &QComboBox::currentIndexChanged, this, &KLHotKeyCommandsView::showChosenCommand);
    connect(mCopy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(mCommand->text()); });

    auto *label = preferenceLabel(localizedPreferenceString(QStringLiteral("HotKeyCommandsInstruction")), 12);
    label->setBuddy(mActions);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(mActions);
    row->addWidget(mCommand, 1);
    row->addWidget(mCopy);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label);
    layout->addLayout(row);
    // The first item became current while the list was being filled, before the signal was
    // connected, so the first command has to be shown explicitly.
    showChosenCommand();
}

QString KLHotKeyCommandsView::helperBesideThisProgram()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + KLAppInfo::helperAppNameWithoutExtension();
}

bool KLHotKeyCommandsView::chooseAction(const QString &action)
{
    // findData() gives -1 for an action that is not in the list; the choice then stays as it was
    // and the caller gets false.
    const int index = mActions->findData(action);
    if (index < 0)
        return false;
    mActions->setCurrentIndex(index);
    return true;
}

void KLHotKeyCommandsView::showChosenCommand()
{
    mCommand->setText(KLHotKeyCommandLine::commandLine(mActions->currentData().toString(), mProgram));
    // Setting the text leaves the cursor at its end; moving it to 0 shows the start of a command
    // longer than the field.
    mCommand->setCursorPosition(0);
}
