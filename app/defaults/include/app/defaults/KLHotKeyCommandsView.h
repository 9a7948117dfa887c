#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

// The Shortcut Keys pane's line of the helper's commands, for desktops that
// keep global keys to themselves: a choice of the hot keys that have a
// command, the exact command of the chosen one to paste into the desktop's
// keyboard shortcut settings, and a button that copies it to the clipboard.
// Two short lines, so that the pane keeps its size.
class KLHotKeyCommandsView : public QWidget
{
    Q_OBJECT
public:
    // The commands name the helper at helperPath as the shortcut settings should.
    explicit KLHotKeyCommandsView(const QString &helperPath, QWidget *parent = nullptr);

    // The helper beside this program.
    static QString helperBesideThisProgram();

    // Shows the command of the action (a name of KLHotKeyActions); false for
    // an action without one, which leaves the choice as it was.
    bool chooseAction(const QString &action);
    QLineEdit *commandField() const { return mCommand; }
    QPushButton *copyButton() const { return mCopy; }

private:
    void showChosenCommand();

    QString mProgram;
    QComboBox *mActions = nullptr;
    QLineEdit *mCommand = nullptr;
    QPushButton *mCopy = nullptr;
};
