#include "app/defaults/KLHotKeyCommandsView.h"

#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "app/defaults/KLShortCutKeyTableViewController.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLHotKeyCommandLine.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

KLHotKeyCommandsView::KLHotKeyCommandsView(const QString &helperPath, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KLHotKeyCommands"));
    const QString program = KLHotKeyCommandLine::programForShortcuts(helperPath);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);
    layout->addWidget(preferenceLabel(localizedPreferenceString(QStringLiteral("HotKeyCommandsInstruction")), 12), 0, 0, 1, 3);
    int row = 1;
    for (const KLHotKeyCommandLine::Command &command : KLHotKeyCommandLine::commands()) {
        auto *field = preferenceTextField();
        field->setObjectName(command.action);
        field->setReadOnly(true);
        field->setText(KLHotKeyCommandLine::commandLine(command.action, program));
        field->setCursorPosition(0);
        auto *copy = new QPushButton(localizedPreferenceString(QStringLiteral("CopyHotKeyCommand")));
        copy->setObjectName(command.action);
        connect(copy, &QPushButton::clicked, field, [field] { QGuiApplication::clipboard()->setText(field->text()); });
        layout->addWidget(preferenceLabel(KLShortCutKeyTableViewController::descriptionForAction(command.action), 12), row, 0);
        layout->addWidget(field, row, 1);
        layout->addWidget(copy, row, 2);
        ++row;
    }
    layout->setColumnStretch(1, 1);
}

QString KLHotKeyCommandsView::helperBesideThisProgram()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + KLAppInfo::helperAppNameWithoutExtension();
}

QLineEdit *KLHotKeyCommandsView::commandField(const QString &action) const
{
    return findChild<QLineEdit *>(action);
}

QPushButton *KLHotKeyCommandsView::copyButton(const QString &action) const
{
    return findChild<QPushButton *>(action);
}
