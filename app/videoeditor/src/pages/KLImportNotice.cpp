/*
 * Shows a modal notice about importing, unless the stored setting suppresses it, and stores the
 * state of the alert's check box when the alert closes.
 */
#include "app/videoeditor/pages/KLImportNotice.h"

#include "app/videoeditor/pages/KLVideoPalettePagesStrings.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/ui/NSAlertExtension.h"

#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QMessageBox>

void KLImportNotice::showUnlessSuppressed(QWidget *window)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    // True means suppressed, although the key's name reads the other way round.
    if (defaults.boolForKey(kShowImportAlertMessage))
        return;
    std::unique_ptr<QMessageBox> alert = NSAlertExtension::klAlertWithMessageText(
        videoPalettePagesString(QStringLiteral("Please Note")), videoPalettePagesString(QStringLiteral("OK")), {}, {},
        videoPalettePagesString(QStringLiteral("Import Alert Messege")).arg(KLAppInfo::appName()));
    alert->setObjectName(QStringLiteral("KLImportNotice"));
    // Reparenting without the flags would turn the alert into a plain child widget of the window.
    if (window)
        alert->setParent(window, alert->windowFlags());
    auto *suppression = new QCheckBox(videoPalettePagesString(QStringLiteral("Import Alert Suppression")));
    suppression->setChecked(false);
    // The alert takes ownership of the box, so the box is read below while the alert still exists.
    alert->setCheckBox(suppression);
    NSAlertExtension::runModal(*alert);
    defaults.setBool(suppression->isChecked(), kShowImportAlertMessage);
}
