/*
 * Checks an alert's keys, looks up their texts and runs the custom alert window until it is
 * answered, or logs the reason and gives -1 when the keys make no alert.
 */
#include "app/shell/KLAlert.h"

#include "app/shell/KLCustomAlertWindowController.h"
#include "shared/ui/KLInterfaceStrings.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcAlert, "pixmosa.app.shell.alert")

qint64 invalid(const char *reason)
{
    qCCritical(lcAlert) << "KLAlert:" << reason;
    return -1;
}

} // namespace

qint64 KLAlert::showAlertWithTitle(const QString &titleKey, const QString &descriptionKey,
                                   const QStringList &buttonKeys)
{
    // One of the two texts is enough; the one without a key is left unset in the window.
    if (titleKey.isEmpty() && descriptionKey.isEmpty())
        return invalid("Invalid alert. Reason: No title; no description.");
    if (buttonKeys.isEmpty())
        return invalid("Invalid alert. Reason: No buttons.");
    KLCustomAlertWindowController controller;
    if (!titleKey.isEmpty())
        controller.setAlertTitle(KLInterfaceStrings::localizedDefault(titleKey));
    if (!descriptionKey.isEmpty())
        controller.setAlertDescription(KLInterfaceStrings::localizedDefault(descriptionKey));
    // Keys past the places are dropped without a log: of five keys the fifth is never shown.
    QStringList titles;
    for (const QString &key : buttonKeys)
        titles.append(KLInterfaceStrings::localizedDefault(key));
    // The window has four places.
    controller.setAlertButtonTitles(titles.mid(0, KLCustomAlertWindowController::kButtonPlaces));
    return controller.runModal();
}
