/*
 * Takes HTTP requests on a local port, keeps each body as a parsed form and answers with success,
 * so that tests can compare what a statistics client sent. A test passes config() to the client,
 * lets waitForEvent() run the event loop until a name arrives, then reads forms() or eventNames().
 * Requests are taken only while that loop runs.
 */
#pragma once

#include "shared/analytics/KLStatisticsClient.h"

#include "platform/network/LoopbackHttpServer.h"

#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

// A statistics server that keeps the form of every request it took.
class StatisticsServer
{
public:
    // Port 0 lets the system choose a free port, so tests do not compete for a fixed one. The
    // callback holds this object's address, so the object must stay where it was made.
    StatisticsServer()
        : mServer(0, platform::HttpRequestParser::Limits(), [this](const platform::HttpRequest &request) {
              mForms.append(QUrlQuery(QString::fromUtf8(request.body)));
              return platform::HttpResponse::json(200, { { "result", "Success" } });
          })
    {
        EXPECT_TRUE(mServer.start().isNull());
    }

    KLStatisticsClient::Config config(int threshold = 1) const
    {
        KLStatisticsClient::Config config;
        config.appKey = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
        // The port is known only once the server has started, which the constructor has done by
        // now.
        config.host = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(mServer.port()));
        config.deviceID = QStringLiteral("TEST-DEVICE");
        config.eventSendThreshold = threshold;
        return config;
    }

    const QList<QUrlQuery> &forms() const { return mForms; }
    // The names of the events received, in order.
    QStringList eventNames() const
    {
        QStringList names;
        // A form without events, such as one that only begins a session, parses to an empty array
        // and adds no name.
        for (const QUrlQuery &form : mForms)
            for (const QJsonValue &event :
                 QJsonDocument::fromJson(form.queryItemValue("events", QUrl::FullyDecoded).toUtf8()).array())
                names.append(event.toObject().value("key").toString());
        return names;
    }
    bool waitForEvent(const QString &name) const
    {
        return testsupport::processEventsUntil([&] { return eventNames().contains(name); });
    }

private:
    QList<QUrlQuery> mForms;
    // Declared after the forms so that it is destroyed before them: its callback appends to that
    // list.
    platform::LoopbackHttpServer mServer;
};
