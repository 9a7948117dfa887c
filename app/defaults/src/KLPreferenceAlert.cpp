#include "KLPreferenceAlert.h"

#include "KLPreferenceStrings.h"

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
