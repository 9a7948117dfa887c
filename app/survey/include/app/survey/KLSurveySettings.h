#pragma once

#include <QString>
#include <QUrl>

// Where the survey lives: the maker's survey information endpoint
// ("pixmosa-survey.php" on the survey host), the survey page offered when the
// endpoint names none, and the survey service's thank-you page. The build's
// settings unless a test gives others.
struct KLSurveySettings
{
    QUrl informationEndpoint;
    QString defaultSurveyURL;
    QString completionURL;

    static KLSurveySettings build();

    // A survey page the program may show: https, or http to this machine only.
    static bool isAcceptablePage(const QUrl &address);
};
