#pragma once

#include "platform/foundation/Error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The helper's command line, which a desktop's own shortcut settings can
// bind where no program may hold global hot keys: one command for each hot
// key that captures or records, and it does what that hot key does.
//
//     PixmosaHelper --capture screen|area|window|menu|timed
//     PixmosaHelper --record screen|area
//     PixmosaHelper --stop-recording
//
// The same table names the commands in the helper's alert, the Shortcut Keys
// pane and the desktop entries' actions.
class KLHotKeyCommandLine
{
public:
    struct Command
    {
        // The hot key's action, a name of KLHotKeyActions.
        QString action;
        // What follows the program on the command line.
        QStringList arguments;
    };

    // The commands, in the order the Shortcut Keys table lists their actions.
    static const QList<Command> &commands();
    // The command of the action; nothing for a hot key without one.
    static std::optional<Command> commandForAction(const QString &action);

    // The action the arguments (those after the program, without Qt's own)
    // ask for; nothing when there are none, and an error saying what is wrong
    // with them when they are not one of the commands.
    static platform::Result<std::optional<QString>> actionForArguments(const QStringList &arguments);
    // The usage text for program, one command a line.
    static QString usage(const QString &program);

    // The program as a shortcut setting should name the helper at helperPath:
    // its bare name where the search path finds that file, else the whole
    // path, in single quotes when it holds more than letters, digits and "/._-+".
    static QString programForShortcuts(const QString &helperPath);
    // The whole command of the action for that program; empty for an action without one.
    static QString commandLine(const QString &action, const QString &program);
};
