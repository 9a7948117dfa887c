#include "helper/shell/KLHelperProcess.h"

#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLWindowPool.h"

#include "platform/foundation/UserDefaults.h"

namespace {

const QString kDeviceInstalledKey = QStringLiteral("PixmosaDeviceInstalled");

} // namespace

KLHelperProcess::KLHelperProcess()
{
    if (!problem().isEmpty())
        return;
    QVariantMap defaults {
        { QStringLiteral("kRecordFPS"), qint64(30) },
        { QStringLiteral("RecordingCodecForLion"), qint64(0) },
        { QStringLiteral("MagnifierEnabledState"), qint64(0) },
    };
    if (!KLUserDefaults::objectForKey(kDeviceInstalledKey).isValid())
        defaults.insert(kDeviceInstalledKey, false);
    KLUserDefaults::standardUserDefaults().registerDefaults(defaults);
    // The helper's windows are its capture and recording interface: the pool never hides them.
    KLWindowPool::sharedWindowPool().setHidesWindows(false);
}
