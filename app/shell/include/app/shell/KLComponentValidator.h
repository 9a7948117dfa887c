#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

inline const QString kServiceInfoKey = QStringLiteral("ServiceInfo");
inline const QString kServiceInfoVersionKey = QStringLiteral("ServiceInfoVersion");
inline const QString kIncompatibleComponentsInfoKey = QStringLiteral("IncompatibleComponentsInfo");
inline const QString kComponentNameKey = QStringLiteral("ComponentName");
inline const QString kComponentPathsKey = QStringLiteral("ComponentPaths");
inline const QString kComponentVersionKey = QStringLiteral("ComponentVersion");
inline const QString kComponentBundleIdKey = QStringLiteral("ComponentBundleId");
inline const QString kComponentOSVersionKey = QStringLiteral("ComponentOSVersion");

// Looks for installed components known to break capture, from the list of
// component records under "ServiceInfo" in the settings, and warns the user
// with the ones it finds. The components of the built-in list belong to
// another desktop platform and never exist on Linux, so the built-in list is
// empty; a list of records in the settings is still checked. The list is not
// refreshed from a server: there is no list of Linux components to fetch.
class KLComponentValidator
{
public:
    using Completion = std::function<void()>;

    // The built-in service information: version "1.0", no components.
    static QVariantMap defaultServiceInfo();
    // One component record; empty arguments are left out.
    static QVariantMap componentInfoWithName(const QString &name, const QStringList &paths, const QString &version,
                                             const QString &bundleId, const QString &osVersion);

    // Scans, warns when something was found, then completes.
    void scanForHazardeousComponents();
    void scanForHazardeousComponentsWithCompletionHandler(Completion completion);

    // The problems of the records, found on a system of systemVersion: one
    // {"ErrorTitle": name, "ErrorDescription": path} per installed component
    // path that matches its record.
    static QVariantList problemsForComponents(const QVariantList &records, const QString &systemVersion);

private:
    void kl_markCompletion();

    Completion mCompletion;
};
