#pragma once

#include <QString>

// The survey's texts, by key in the string table "Survey"; a missing key is shown as it is.
QString localizedSurveyString(const QString &key);
