#pragma once

#include "shared/appservices/KLAlertPresenter.h"

#include <QString>
#include <functional>

// Moves the program to another library: the user is asked to restart, and on
// the restart button the new library location is stored ("PackageLoaction ")
// and the program starts again with it.
class KLLibrarySwitch
{
public:
    // Asks the user; true when the first button (the one that goes on) was chosen.
    using Question = std::function<bool(const KLAlertRequest &)>;
    using Relaunch = std::function<void()>;

    // The program's modal alerts and restart.
    KLLibrarySwitch();
    KLLibrarySwitch(Question ask, Relaunch relaunch);

    // True when the user chose to restart; beforeRestart runs after the
    // location is stored and before the restart.
    bool restartWithLibrary(const QString &packagePath, const std::function<void()> &beforeRestart = {}) const;

private:
    Question mAsk;
    Relaunch mRelaunch;
};
