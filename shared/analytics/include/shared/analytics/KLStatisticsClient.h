#pragma once

#include <QJsonArray>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

// A small client of the usage-statistics server's write API ("/i"): a
// session begins when the client starts, events wait in memory until the
// send threshold is reached and then go out as one JSON array. Nothing is
// written to disk; stop() drops what is waiting and sends nothing more.
// Main thread only.
class KLStatisticsClient : public QObject
{
    Q_OBJECT

public:
    struct Config
    {
        QString appKey;
        QUrl host;
        QString deviceID;
        double updateSessionPeriod = 28800;
        int eventSendThreshold = 1;
    };

    explicit KLStatisticsClient(QObject *parent = nullptr);

    // Begins a session. A configuration without key or host, or with an
    // address other than https (plain http to this machine aside), starts
    // nothing.
    void startWithConfig(const Config &config);
    void stop();
    bool isStarted() const { return mStarted; }

    // Segmentation values travel as text.
    void recordEvent(const QString &name, const QVariantMap &segmentation = QVariantMap(), qint64 count = 1);
    int queuedEventCount() const { return int(mQueue.size()); }

private:
    void send(const QList<std::pair<QString, QString>> &fields);
    void flush();

    Config mConfig;
    bool mStarted = false;
    QJsonArray mQueue;
};
