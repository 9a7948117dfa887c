#pragma once

#include "CommunicatorTestServer.h"

#include "app/survey/KLSurveySettings.h"

#include "shared/appservices/KLAnalyticsSink.h"

#include <QVariantMap>

namespace surveytest {

// The survey server and the survey's pages on 127.0.0.1:
//   /pixmosa-survey.php  the survey server: the answer the test sets
//   /survey.html         the survey's first page; it sets the cookie "session"
//   /links.html          a page that follows a link to another site at once
//   /cookie.html         a page that shows the cookie it was sent
//   /survey-thanks…      the thank-you page, whatever follows the path
//   /all-done…           another page that ends a survey
class SurveySite
{
public:
    SurveySite();

    QVariantMap answer;
    int answerStatus = 200;

    QUrl url(const QString &path) const { return mServer.url(path); }
    KLSurveySettings settings() const;
    // The requests for the path, in the order they came.
    QList<platform::HttpRequest> requestsFor(const QByteArray &path) const;
    qsizetype requestCount() const { return mServer.requests().size(); }

private:
    platform::HttpResponse respond(const platform::HttpRequest &request) const;

    communicatortest::RecordingServer mServer;
    communicatortest::TestPayloadKey mKey;
};

// Keeps the usage events posted while it lives.
class RecordedEvents
{
public:
    RecordedEvents();
    ~RecordedEvents();

    // The survey's steps, in order.
    QStringList surveySteps() const;

private:
    class Sink;
    std::shared_ptr<Sink> mSink;
};

} // namespace surveytest
