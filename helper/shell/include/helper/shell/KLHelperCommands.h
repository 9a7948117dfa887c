#pragma once

#include "platform/foundation/Error.h"

#include <QObject>
#include <QStringList>

class KLHelperHotKeys;

// The commands of the helper's command line (KLHotKeyCommandLine), given to
// this process at its start or handed over by a later start of the program:
// each does what a press of its hot key does, under the same conditions, and
// waits until the hot keys act (a few seconds after the helper took them).
// Main thread only.
class KLHelperCommands : public QObject
{
public:
    explicit KLHelperCommands(KLHelperHotKeys &hotKeys);

    // The command of the area capture, as the desktop's shortcut settings
    // should run this program: the example the helper's alerts give.
    static QString exampleCommand();

    // Served as "performCommandLine:": answers at once, refusing arguments
    // that are not a command; the command is carried out afterwards.
    platform::Error performCommandLine(const QStringList &arguments);
    // Carries out the hot key of the action (a name of KLHotKeyActions) as
    // soon as the hot keys act.
    void perform(const QString &action);
    // The hot keys act now: what waited is carried out, in order.
    void hotKeysDidBecomeEnabled();

private:
    KLHelperHotKeys &mHotKeys;
    QStringList mWaiting;
};
