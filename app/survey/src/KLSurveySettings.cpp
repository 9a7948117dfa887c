/*
 * Builds the survey's settings from build-time macros and tests page addresses.
 */
#include "app/survey/KLSurveySettings.h"

#include <QHostAddress>

KLSurveySettings KLSurveySettings::build()
{
    return { QUrl(QStringLiteral(PIXMOSA_SURVEY_HOST "/pixmosa-survey.php")), QStringLiteral(PIXMOSA_SURVEY_URL),
             QStringLiteral(PIXMOSA_SURVEY_COMPLETION_URL) };
}

bool KLSurveySettings::isAcceptablePage(const QUrl &address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    if (address.scheme() == QStringLiteral("https"))
        return true;
    return address.scheme() == QStringLiteral("http") && QHostAddress(address.host()).isLoopback();
}
