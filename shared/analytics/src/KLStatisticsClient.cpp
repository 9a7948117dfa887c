/*
 * Queues events as JSON and posts them as form fields to a statistics server. Starting stores the
 * configuration and opens a session; recording fills the queue, which is flushed once it reaches
 * the threshold. Each request goes through send, which adds the app key, device and time.
 */
#include "shared/analytics/KLStatisticsClient.h"

#include "QFCommunicator/QFHTTPHandler.h"
#include "platform/foundation/Dispatch.h"
#include "platform/network/HttpClient.h"
#include "platform/network/HttpTransfer.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

KLStatisticsClient::KLStatisticsClient(QObject *parent) : QObject(parent) {}

void KLStatisticsClient::startWithConfig(const Config &config)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    // A refused configuration leaves the client stopped, so later events are dropped without an
    // error. A second start keeps the first configuration.
    if (mStarted || config.appKey.isEmpty() || !QFHTTPHandler::isSecureAddress(config.host))
        return;
    // Must precede send, which reads the key, device and host from mConfig.
    mConfig = config;
    mStarted = true;
    send({ { QStringLiteral("begin_session"), QStringLiteral("1") } });
}

void KLStatisticsClient::stop()
{
    mStarted = false;
    // Events still below the threshold are discarded here, not sent.
    mQueue = QJsonArray();
}

void KLStatisticsClient::recordEvent(const QString &name, const QVariantMap &segmentation, qint64 count)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    if (!mStarted)
        return;
    QJsonObject event { { QStringLiteral("key"), name },
                        { QStringLiteral("count"), count },
                        { QStringLiteral("timestamp"), QDateTime::currentMSecsSinceEpoch() } };
    if (!segmentation.isEmpty()) {
        QJsonObject texts;
        // Values go out as text, so 3 becomes "3"; a value QVariant cannot convert becomes an
        // empty string.
        for (auto it = segmentation.cbegin(); it != segmentation.cend(); ++it)
            texts.insert(it.key(), it.value().toString());
        event.insert(QStringLiteral("segmentation"), texts);
    }
    mQueue.append(event);
    // A threshold of 3 sends on the third event; 0 or a negative one counts as 1.
    if (mQueue.size() >= std::max(1, mConfig.eventSendThreshold))
        flush();
}

void KLStatisticsClient::flush()
{
    const QString events = QString::fromUtf8(QJsonDocument(mQueue).toJson(QJsonDocument::Compact));
    // Emptied before the outcome is known, so a failed request's events are not sent again.
    mQueue = QJsonArray();
    send({ { QStringLiteral("events"), events } });
}

void KLStatisticsClient::send(const QList<std::pair<QString, QString>> &fields)
{
    QUrlQuery form;
    const auto add = [&](const QString &key, const QString &value) {
        // Encoded beforehand because QUrlQuery leaves "+" as it is, which form decoding reads as a
        // space: "a+b" travels as "a%2Bb".
        form.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(key)),
                          QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("app_key"), mConfig.appKey);
    add(QStringLiteral("device_id"), mConfig.deviceID);
    add(QStringLiteral("timestamp"), QString::number(QDateTime::currentMSecsSinceEpoch()));
    for (const auto &[key, value] : fields)
        add(key, value);
    QUrl url = mConfig.host;
    // Appends to the configured path instead of replacing it: "/base" becomes "/base/i".
    url.setPath(url.path() + QStringLiteral("/i"));
    platform::HttpTransfer *transfer = platform::HttpClient::shared().send(
        platform::HttpClientRequest::post(url, form.query(QUrl::FullyEncoded).toUtf8(),
                                          QByteArrayLiteral("application/x-www-form-urlencoded")),
        this);
    // Fire and forget: a statistics server that cannot be reached loses the event.
    connect(transfer, &platform::HttpTransfer::finished, transfer, &QObject::deleteLater);
}
