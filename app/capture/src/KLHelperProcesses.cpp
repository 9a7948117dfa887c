/*
 * Finds the helper programs running in this session and ends those that do not belong to the
 * expected build. A process counts as a helper by its bundle identifier, not by its path, so
 * copies in other places are found too. The launch code uses the result to decide whether to start
 * a helper.
 */
#include "app/capture/KLHelperProcesses.h"

#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/VersionComparator.h"
#include "platform/system/ProcessTerminator.h"

#include <QDir>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcHelpers, "pixmosa.app.capture")

} // namespace

KLHelperProcesses::KLHelperProcesses(platform::RunningPrograms programs)
    : mPrograms(std::move(programs))
{
}

QList<KLHelperProcesses::Helper> KLHelperProcesses::runningHelpers() const
{
    QList<Helper> helpers;
    const QStringList identifiers = KLValue::helperAppBundleIdentifiers();
    for (const platform::RunningPrograms::Process &process : mPrograms.runningProcessesOfThisSession()) {
        const auto bundle = platform::Bundle::bundleWithPath(process.bundlePath);
        // Programs without a readable bundle or with an empty info dictionary are passed over.
        if (!bundle || bundle->infoDictionary().isEmpty() || !identifiers.contains(bundle->bundleIdentifier()))
            continue;
        helpers.append({ process.pid, process.bundlePath,
                         bundle->objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString() });
    }
    return helpers;
}

bool KLHelperProcesses::isStale(const Helper &helper, const QString &expectedPath, const QString &expectedVersion,
                                const QString &storedVersion)
{
    if (QDir::cleanPath(helper.bundlePath) != QDir::cleanPath(expectedPath))
        return true;
    if (platform::compareVersions(helper.bundleVersion, expectedVersion) != platform::VersionOrder::Same)
        return true;
    // With path and version as expected, the stored version still counts: a helper of version 12
    // is stale if 11 was stored. An empty stored version skips this test.
    return !storedVersion.isEmpty()
        && platform::compareVersions(helper.bundleVersion, storedVersion) != platform::VersionOrder::Same;
}

bool KLHelperProcesses::terminateStaleHelpers(const QString &expectedPath, const QString &expectedVersion,
                                              const QString &storedVersion) const
{
    for (const Helper &helper : runningHelpers()) {
        if (!isStale(helper, expectedPath, expectedVersion, storedVersion))
            continue;
        qCInfo(lcHelpers).noquote() << "ending the helper of another build:" << helper.pid << helper.bundlePath
                                    << helper.bundleVersion;
        platform::ProcessTerminator::terminate(helper.pid);
    }
    // Looked up afresh after the terminations; true lets the launch go on with a running helper
    // instead of starting one.
    return checkForProcess();
}
