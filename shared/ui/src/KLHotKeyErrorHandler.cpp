/*
 * Asks in an alert that carries the application's name whether to open the shortcut preference,
 * and tells the delegate when the first button is chosen. With a window at hand the alert becomes
 * its sheet, otherwise it runs modally; both ways end in the same answer handler.
 */
#include "shared/ui/KLHotKeyErrorHandler.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/ui/KLInterfaceStrings.h"
#include "shared/ui/NSAlertExtension.h"

#include <QApplication>
#include <QMessageBox>

void KLHotKeyErrorHandler::informMenuPreferenceNotSet(std::shared_ptr<KLHotKeyErrorHandlerDelegate> delegate,
                                                      QWidget *mainWindow)
{
    mDelegate = std::move(delegate);
    const QStringList name { KLAppInfo::appName() };
    std::unique_ptr<QMessageBox> alert = NSAlertExtension::klAlertWithMessageText(
        KLInterfaceStrings::localizedFormat(kMenuAlertTitle, name), KLInterfaceStrings::localized(kMenuAlertOkButton),
        KLInterfaceStrings::localized(kMenuAlertCancel), QString(),
        KLInterfaceStrings::localizedFormat(kMenuAlertBody, name));
    // The handler holds its own shared pointer, so the delegate outlives a sheet still unanswered
    // when a later call replaces mDelegate.
    const auto answered = [delegate = mDelegate](qint64 response) {
        if (response == NSAlertExtension::kAlertFirstButtonReturn && delegate)
            delegate->showShortcutPreference();
    };
    QWidget *window = mainWindow ? mainWindow : QApplication::activeWindow();
    if (!window) {
        answered(NSAlertExtension::runModal(*alert));
        return;
    }
    NSAlertExtension::klBeginSheetModalForWindow(std::move(alert), window, answered);
}
