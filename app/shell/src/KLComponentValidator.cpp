#include "app/shell/KLComponentValidator.h"

#include "KLShellStrings.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/VersionComparator.h"

#include <QSysInfo>

namespace {

bool matchesRecord(const QVariantMap &record, const QString &path)
{
    const std::shared_ptr<platform::Bundle> bundle = platform::Bundle::bundleWithPath(path);
    if (!bundle || bundle->infoDictionary().isEmpty())
        return false;
    const QString installedVersion = bundle->objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString();
    const QString version = record.value(kComponentVersionKey).toString();
    const QString bundleId = record.value(kComponentBundleIdKey).toString();
    const bool versionMatches = version.isEmpty() || !platform::isOlderVersion(version, installedVersion);
    const bool idMatches = bundleId.isEmpty() || bundleId == bundle->bundleIdentifier();
    return versionMatches && idMatches;
}

} // namespace

QVariantMap KLComponentValidator::defaultServiceInfo()
{
    return { { kServiceInfoVersionKey, QStringLiteral("1.0") }, { kIncompatibleComponentsInfoKey, QVariantList() } };
}

QVariantMap KLComponentValidator::componentInfoWithName(const QString &name, const QStringList &paths,
                                                        const QString &version, const QString &bundleId,
                                                        const QString &osVersion)
{
    QVariantMap record;
    const std::pair<const QString &, const QString &> texts[] = {
        { kComponentNameKey, name },
        { kComponentVersionKey, version },
        { kComponentBundleIdKey, bundleId },
        { kComponentOSVersionKey, osVersion },
    };
    for (const auto &[key, value] : texts) {
        if (!value.isEmpty())
            record.insert(key, value);
    }
    if (!paths.isEmpty())
        record.insert(kComponentPathsKey, paths);
    return record;
}

QVariantList KLComponentValidator::problemsForComponents(const QVariantList &records, const QString &systemVersion)
{
    QVariantList problems;
    for (const QVariant &entry : records) {
        const QVariantMap record = entry.toMap();
        const QString osVersion = record.value(kComponentOSVersionKey).toString();
        if (!osVersion.isEmpty() && platform::isOlderVersion(systemVersion, osVersion))
            continue;
        for (const QString &path : record.value(kComponentPathsKey).toStringList()) {
            if (matchesRecord(record, path))
                problems << QVariantMap { { QStringLiteral("ErrorTitle"), record.value(kComponentNameKey) },
                                          { QStringLiteral("ErrorDescription"), path } };
        }
    }
    return problems;
}

void KLComponentValidator::scanForHazardeousComponents()
{
    const QVariantList records
        = KLUserDefaults::objectForKey(kServiceInfoKey).toMap().value(kIncompatibleComponentsInfoKey).toList();
    const QVariantList problems = problemsForComponents(records, QSysInfo::productVersion());
    if (!problems.isEmpty()) {
        QStringList lines;
        for (const QVariant &problem : problems) {
            const QVariantMap entry = problem.toMap();
            lines << entry.value(QStringLiteral("ErrorTitle")).toString() + QStringLiteral(": ")
                    + entry.value(QStringLiteral("ErrorDescription")).toString();
        }
        KLAlertRequest alert;
        alert.messageText = formattedShellString(QStringLiteral("Incompatible_Components_Title"), { KLAppInfo::appName() });
        alert.informativeText
            = formattedShellString(QStringLiteral("Incompatible_Components_Description"), { KLAppInfo::appName() })
            + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
        alert.defaultButton = localizedShellString(QStringLiteral("OK"));
        KLAlertPresenter::show(alert);
    }
    kl_markCompletion();
}

void KLComponentValidator::scanForHazardeousComponentsWithCompletionHandler(Completion completion)
{
    mCompletion = std::move(completion);
    scanForHazardeousComponents();
}

void KLComponentValidator::kl_markCompletion()
{
    if (Completion completion = std::exchange(mCompletion, {}))
        completion();
}
