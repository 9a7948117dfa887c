/*
 * Serves the survey's pages and the survey server's answer from one recording loopback server, and
 * collects the survey's analytics events. Each request passes through respond(), which picks a
 * page by the path without its query, while the server keeps the request for requestsFor() to
 * search later. The answer and its status are read when the request arrives, so a test sets them
 * before it shows the survey. The event recorder is registered with the shared app services for
 * exactly as long as it lives.
 */
#include "SurveyTestSupport.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

#include <QJsonDocument>

namespace surveytest {

namespace {

platform::HttpResponse page(const QByteArray &title, const QByteArray &body = {})
{
    platform::HttpResponse response;
    response.contentType = "text/html; charset=utf-8";
    response.body = "<!DOCTYPE html><html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
    return response;
}

} // namespace

SurveySite::SurveySite() : mServer([this](const platform::HttpRequest &request) { return respond(request); })
{
}

KLSurveySettings SurveySite::settings() const
{
    return { url(QStringLiteral("/pixmosa-survey.php")), url(QStringLiteral("/survey.html")).toString(),
             url(QStringLiteral("/survey-thanks")).toString() };
}

QList<platform::HttpRequest> SurveySite::requestsFor(const QByteArray &path) const
{
    QList<platform::HttpRequest> found;
    for (const platform::HttpRequest &request : mServer.requests()) {
        // The target still carries its query, so /survey-thanks?from=7 is found under
        // /survey-thanks. The comparison is exact after that: /survey-thanks/more would not be
        // found.
        if (request.target.split('?').first() == path)
            found.append(request);
    }
    return found;
}

platform::HttpResponse SurveySite::respond(const platform::HttpRequest &request) const
{
    const QByteArray path = request.target.split('?').first();
    if (path == "/pixmosa-survey.php")
        return communicatortest::jsonAnswer(answerStatus, QJsonDocument::fromVariant(answer).toJson());
    if (path == "/survey.html") {
        platform::HttpResponse response = page("Survey", "<h1>How do you like Pixmosa?</h1><p><a href=\"/survey-thanks\">Done</a></p>");
        response.headers.set("Set-Cookie", "session=first-visit; Path=/");
        return response;
    }
    if (path == "/links.html") {
        // Only the host is changed. The port stays, so if the survey window did load the link, the
        // request would come back to this server and show up in requestsFor().
        const QByteArray elsewhere = url(QStringLiteral("/elsewhere.html")).toString().replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost")).toUtf8();
        return page("Links", "<a id=\"out\" href=\"" + elsewhere + "\">Our site</a><script>document.getElementById('out').click();</script>");
    }
    if (path == "/cookie.html")
        return page("Cookie:" + request.header("Cookie"));
    // A prefix match, so that longer paths such as /survey-thanks-2 also get the page.
    if (path.startsWith("/survey-thanks") || path.startsWith("/all-done"))
        return page("Thank you");
    platform::HttpResponse missing = page("Missing");
    missing.status = 404;
    return missing;
}

class RecordedEvents::Sink : public KLAnalyticsSink
{
public:
    void postEvent(const QString &name, const QVariantMap &properties) override
    {
        // The step's name is the property's key, and its value is not kept. An event with several
        // properties adds its keys in sorted order, as QVariantMap holds them.
        if (name == QStringLiteral("Survey"))
            steps.append(properties.keys());
    }
    QStringList steps;
};

RecordedEvents::RecordedEvents() : mSink(std::make_shared<Sink>())
{
    KLAppServices::appServices().registerAnalyticsService(mSink, kAnalyticsService);
}

RecordedEvents::~RecordedEvents()
{
    // Takes the same sink and key as the registration; the app services are shared, so a sink left
    // behind would go on receiving events from later tests.
    KLAppServices::appServices().unregisterAnalyticsService(mSink, kAnalyticsService);
}

QStringList RecordedEvents::surveySteps() const
{
    return mSink->steps;
}

} // namespace surveytest
