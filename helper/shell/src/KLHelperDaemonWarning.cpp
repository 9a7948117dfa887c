#include "helper/shell/KLHelperDaemonWarning.h"

#include "KLHelperDefaultsKeys.h"
#include "KLHelperStrings.h"

#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/NSAlertExtension.h"

#include <QCheckBox>
#include <QMessageBox>

namespace {

const QString kWarningShownKey = QStringLiteral("HelperDaemonWarningMessageShown_v2");

} // namespace

bool KLHelperDaemonWarning::shouldShow(bool force, bool mainAppConnected, bool buildRunsToolOnQuit)
{
    return (force || !mainAppConnected) && !KLValue::shouldHideDriverOnQuit() && !buildRunsToolOnQuit
        && !KLValue::shouldRunHelperDaemonOnQuit()
        && !KLUserDefaults::boolForKey(kWarningShownKey) && KLUserDefaults::boolForKey(kShowDaemonAlertKey);
}

void KLHelperDaemonWarning::show()
{
    std::unique_ptr<QMessageBox> alert = NSAlertExtension::klAlertWithMessageText(
        localizedHelperString(QStringLiteral("HelperDaemonWarningTitle")), localizedHelperString(QStringLiteral("Quit")),
        localizedHelperString(QStringLiteral("KeepHelperDaemonOk")), QString(),
        localizedHelperString(QStringLiteral("HelperDaemonWarningMessage")));
    auto *suppression = new QCheckBox(localizedHelperString(QStringLiteral("HelperDaemonWarningSuppression")));
    alert->setCheckBox(suppression);
    const qint64 response = NSAlertExtension::runModal(*alert);
    storeAnswer(response, suppression->isChecked());
}

void KLHelperDaemonWarning::storeAnswer(qint64 response, bool suppressed)
{
    if (response != NSAlertExtension::kAlertFirstButtonReturn)
        KLUserDefaults::setBool(true, KLValue::kRunHelperDaemonOnQuitKey);
    if (suppressed)
        KLUserDefaults::setBool(true, kWarningShownKey);
}
