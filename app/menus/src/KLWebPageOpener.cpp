/*
 * Tries the desktop first and falls back to a message sheet, so a false result means the user is
 * being told already.
 */
#include "app/menus/KLWebPageOpener.h"

#include "KLMenusStrings.h"

#include "shared/ui/NSAlertExtension.h"

#include "platform/system/Workspace.h"

#include <QMessageBox>

bool KLWebPageOpener::open(const QUrl &address, QWidget *window)
{
    // A null error means that the address was taken.
    if (platform::Workspace::shared().openURL(address).isNull())
        return true;
    std::unique_ptr<QMessageBox> alert = NSAlertExtension::klAlertWithMessageText(
        localizedMenuString(QStringLiteral("NoBrowserTitle")), localizedMenuString(QStringLiteral("OK")), QString(),
        QString(), localizedMenuString(QStringLiteral("NoBrowserMessage")) + QStringLiteral("\n\n") + address.toString());
    // Lets the user select the address in the text to copy it.
    alert->setTextInteractionFlags(Qt::TextSelectableByMouse);
    NSAlertExtension::klBeginSheetModalForWindow(std::move(alert), window, {});
    return false;
}
