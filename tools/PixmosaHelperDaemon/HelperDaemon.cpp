#include "HelperDaemon.h"

#include "platform/sound/SoundMixer.h"
#include "platform/system/RunningPrograms.h"

#include <algorithm>

HelperDaemon::HelperDaemon(QStringList ownerPrograms)
    : mOwnerPrograms(std::move(ownerPrograms)), mGuard([this](const platform::MixerDevice *device) { return isOwnerRunning(device); })
{
}

platform::Error HelperDaemon::start()
{
    return mGuard.start();
}

bool HelperDaemon::isOwnerRunning(const platform::MixerDevice *device) const
{
    if (device && KLDefaultOutputGuard::isOwnerRunning(*device))
        return true;
    const QStringList running = platform::RunningPrograms().runningExecutableNames();
    return std::any_of(mOwnerPrograms.begin(), mOwnerPrograms.end(), [&](const QString &name) { return running.contains(name); });
}
