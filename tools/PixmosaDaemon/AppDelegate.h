#pragma once

#include "platform/foundation/Error.h"
#include "platform/system/RunningPrograms.h"

#include <QString>
#include <QStringList>

// Starts the helper at login: the installed helper program beside this one,
// unless a helper runs in this login session already.
class AppDelegate
{
public:
    // The delay between the launcher's start and its check.
    static constexpr int kLaunchDelayMs = 1000;

    explicit AppDelegate(QString helperProgram, platform::RunningPrograms programs = platform::RunningPrograms());

    static QStringList helperAppBundleIdentifiers();
    // The helper's executable in the folder of this program's executable.
    static QString installedHelperProgram();

    // Whether a process of this session runs one of the helper's bundles.
    bool checkHelperActive() const;
    // Starts the helper when none runs; an error when it cannot be started.
    [[nodiscard]] platform::Error launchHelperIfNeeded() const;

private:
    QString mHelperProgram;
    platform::RunningPrograms mPrograms;
};
