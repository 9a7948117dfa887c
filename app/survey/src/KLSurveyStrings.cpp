/*
 * Defines the survey's log category and looks its texts up in the main bundle.
 */
#include "KLSurveyStrings.h"

#include "KLSurveyLogging.h"

#include "platform/foundation/Bundle.h"

Q_LOGGING_CATEGORY(lcSurvey, "pixmosa.app.survey")

QString localizedSurveyString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, key, QStringLiteral("Survey"));
}
