/*
 * Asks for consent in a modal notice before going on, and returns true without asking once the
 * consent is stored in the user defaults.
 */
#include "app/webcapture/KLBrowserKeysNotice.h"

#include "KLWebCaptureStrings.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/NSAlertExtension.h"

#include <QMessageBox>

bool KLBrowserKeysNotice::confirm()
{
    if (KLUserDefaults::boolForKey(kAcceptedKey))
        return true;
    std::unique_ptr<QMessageBox> notice = NSAlertExtension::alertWithButtons(
        localizedWebCaptureString(QStringLiteral("DirectCapture_Notice_Title")),
        formattedWebCaptureString(QStringLiteral("DirectCapture_Notice_Message"), { KLAppInfo::appName() }),
        { localizedWebCaptureString(QStringLiteral("DirectCapture_Notice_Continue")), localizedWebCaptureString(QStringLiteral("Cancel")) });
    notice->setObjectName(QStringLiteral("WebBrowserKeysNotice"));
    // Any answer but the first button returns false and stores nothing, so the notice comes again
    // at the next call.
    if (NSAlertExtension::runModal(*notice) != NSAlertExtension::kAlertFirstButtonReturn)
        return false;
    KLUserDefaults::setBool(true, kAcceptedKey);
    // Written out at once, so the consent does not wait for a later save.
    KLUserDefaults::synchronize();
    return true;
}
