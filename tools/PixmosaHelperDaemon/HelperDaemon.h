#pragma once

#include "shared/utilities/KLDefaultOutputGuard.h"

#include <QStringList>

// Keeps the virtual audio device from staying the default output when none
// of its owner programs runs: the process that loaded it, or any program of
// the owner list (the helper, and those the command line adds). Judges the
// default at once when it starts, so that a device left as the default by a
// helper that died goes at once.
class HelperDaemon
{
public:
    explicit HelperDaemon(QStringList ownerPrograms);

    platform::Error start();

private:
    bool isOwnerRunning(const platform::MixerDevice *device) const;

    QStringList mOwnerPrograms;
    KLDefaultOutputGuard mGuard;
};
