/*
 * Builds the alert requests of the preferences window and shows them modally. A plain alert is
 * built as a question with an OK button, so both kinds share one layout of fields.
 */
#include "KLPreferenceAlert.h"

#include "KLPreferenceStrings.h"
#include "shared/ui/NSAlertExtension.h"

#include <QMessageBox>
#include <QPushButton>

KLAlertRequest preferenceAlert(const QString &message, const QString &informativeText)
{
    return preferenceQuestion(message, informativeText, localizedPreferenceString(QStringLiteral("OK")), QString());
}

KLAlertRequest preferenceQuestion(const QString &message, const QString &informativeText, const QString &proceedButton,
                                  const QString &cancelButton)
{
    KLAlertRequest request;
    request.messageText = message;
    request.informativeText = informativeText;
    request.defaultButton = proceedButton;
    request.alternateButton = cancelButton;
    return request;
}

bool askPreferenceQuestion(const KLAlertRequest &request, bool returnCancels)
{
    auto alert = NSAlertExtension::klAlertWithMessageText(request.messageText, request.defaultButton,
                                                          request.alternateButton, request.otherButton,
                                                          request.informativeText);
    const QList<QAbstractButton *> buttons = alert->buttons();
    // The size check keeps at(1) within range for an alert with a single button. The alert's
    // default button is the one Return presses, so moving it to the second makes Return decline.
    if (returnCancels && buttons.size() > 1)
        alert->setDefaultButton(qobject_cast<QPushButton *>(buttons.at(1)));
    // A result other than the first button's counts as a no.
    return NSAlertExtension::runModal(*alert) == NSAlertExtension::kAlertFirstButtonReturn;
}
