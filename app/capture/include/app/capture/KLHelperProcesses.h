#pragma once

#include "platform/system/RunningPrograms.h"

#include <QList>
#include <QString>

// The helpers that run in this user's login session, as the main application
// finds them at launch: processes whose bundle has one of the helpers' bundle
// identifiers. Those of another session are not this session's to end. A helper of another build (another bundle folder, or another
// build version than the helper beside this program or the one the main
// application last started, compared as versions) is stale and is ended by
// its process id, waiting for it to be gone, never through a shell.
class KLHelperProcesses
{
public:
    struct Helper
    {
        qint64 pid = 0;
        QString bundlePath;
        QString bundleVersion;
    };

    explicit KLHelperProcesses(platform::RunningPrograms programs = platform::RunningPrograms());

    QList<Helper> runningHelpers() const;
    bool checkForProcess() const { return !runningHelpers().isEmpty(); }

    // Whether a helper is not the one of this build: expected bundle path and
    // version, and the stored version of the helper last started (empty: none).
    static bool isStale(const Helper &helper, const QString &expectedPath, const QString &expectedVersion,
                        const QString &storedVersion);

    // Ends the stale helpers; whether a helper still runs afterwards.
    bool terminateStaleHelpers(const QString &expectedPath, const QString &expectedVersion,
                               const QString &storedVersion) const;

private:
    platform::RunningPrograms mPrograms;
};
