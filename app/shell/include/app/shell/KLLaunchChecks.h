#pragma once

#include "shared/appservices/KLAlertPresenter.h"

#include <QString>
#include <functional>
#include <optional>

// The checks before the interface comes up: the program does not run from a
// disk image (a ".Kelvano_Dmg.png" beside its bundle) and the library's volume
// has room. Each failing check shows its alert; both always run.
class KLLaunchChecks
{
public:
    // The free bytes of the volume holding a path; nothing when it cannot be read.
    using FreeSpace = std::function<std::optional<qint64>(const QString &path)>;

    static constexpr qint64 kMinimumFreeSpace = 52428800; // 50 MiB

    explicit KLLaunchChecks(FreeSpace freeSpace = {});

    // Both checks; false when either failed (its alert was shown).
    bool prepareForLaunch();
    bool isDMGLaunch() const { return mDMGLaunch; }

    // The alert of a failing check; nothing when it passes.
    std::optional<KLAlertRequest> diskImageProblem(const QString &bundlePath);
    // The library goes to the folder that holds the package: its volume needs
    // 50 MiB; while that folder does not exist yet, the home folder's volume
    // needs them. A home volume without a free byte always fails.
    std::optional<KLAlertRequest> freeSpaceProblem(const QString &homePath, const QString &packagePath) const;

private:
    FreeSpace mFreeSpace;
    bool mDMGLaunch = false;
};
