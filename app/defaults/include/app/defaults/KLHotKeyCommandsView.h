#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

// The Shortcut Keys pane's list of the helper's commands, for desktops that
// keep global keys to themselves: one row per hot key that has a command, its
// title, the exact command to paste into the desktop's keyboard shortcut
// settings, and a button that copies it to the clipboard.
class KLHotKeyCommandsView : public QWidget
{
    Q_OBJECT
public:
    // The commands name the helper at helperPath as the shortcut settings should.
    explicit KLHotKeyCommandsView(const QString &helperPath, QWidget *parent = nullptr);

    // The helper beside this program.
    static QString helperBesideThisProgram();

    // The row of the action (a name of KLHotKeyActions); null for one without a command.
    QLineEdit *commandField(const QString &action) const;
    QPushButton *copyButton(const QString &action) const;
};
