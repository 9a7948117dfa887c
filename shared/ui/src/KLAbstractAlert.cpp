/*
 * Holds the texts of an alert, given directly or as keys that are looked up in the main bundle,
 * and checks that they are enough to show one. The lookup happens once, at construction.
 */
#include "shared/ui/KLAbstractAlert.h"

#include "platform/foundation/Bundle.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcAlerts, "pixmosa.shared.ui.alerts")

QString localized(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key);
}

std::optional<QStringList> localized(const std::optional<QStringList> &keys)
{
    // Missing keys stay missing instead of turning into an empty list.
    if (!keys)
        return std::nullopt;
    QStringList titles;
    for (const QString &key : *keys)
        titles.append(localized(key));
    return titles;
}

} // namespace

KLAbstractAlert::KLAbstractAlert(const QString &title, const QString &message,
                                 const std::optional<QStringList> &buttonTitles,
                                 const std::optional<QStringList> &alternateButtonTitles)
    : mTitle(title), mMessage(message), mButtonTitles(buttonTitles), mAlternatButtonTitles(alternateButtonTitles)
{
}

KLAbstractAlert::KLAbstractAlert(const LocalizationKeys &keys)
    : KLAbstractAlert(localized(keys.titleKey), localized(keys.messageKey), localized(keys.buttonTitleKeys),
                      localized(keys.alternateButtonTitleKeys))
{
}

// Logs just the first problem found, in the order title, message, buttons. A missing and an empty
// button list count alike, and the alternate buttons are not checked.
bool KLAbstractAlert::validateAlertComponents() const
{
    const char *problem = nullptr;
    if (mTitle.isEmpty())
        problem = "Alert requires a valid title";
    else if (mMessage.isEmpty())
        problem = "Alert requires a valid descriptive message";
    else if (!mButtonTitles || mButtonTitles->isEmpty())
        problem = "Alert requires a button";
    if (!problem)
        return true;
    qCCritical(lcAlerts) << "KLAbstractAlert:" << problem;
    return false;
}
