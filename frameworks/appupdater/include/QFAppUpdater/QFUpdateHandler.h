#pragma once

#include "QFAppUpdater/QFAppUpdaterExport.h"

#include "platform/foundation/Error.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>

class QFCommunicationManager;
class QFCommunicationResponse;

namespace platform {
class Bundle;
class Clock;
} // namespace platform

// User-defaults keys.
inline const QString kQFAppUpdate_SkipThisVersion = QStringLiteral("QFAppUpdate_SkipThisVersion");
inline const QString kQFUpdateLastCheckTime = QStringLiteral("QFUpdateLastCheckTime");
// What a check sends.
inline const QString kQFAppUpdate_AppIdentifier = QStringLiteral("AppIdentifier");
inline const QString kQFAppUpdate_AppVersion = QStringLiteral("AppVersion");
inline const QString kQFAppUpdate_AppName = QStringLiteral("AppName");
inline const QString kQFRequestType = QStringLiteral("RequestType");
inline const QString kQFAppUpdate_AppType = QStringLiteral("AppType");
// What the service answers.
inline const QString kQFAppUpdate_UpdateAvailability = QStringLiteral("ResponseStatus");
inline const QString kQFAppUpdate_ApplicationVersionAvailable = QStringLiteral("AppVersionAvailable");
inline const QString kQFAppUpdate_ApplicationDownloadURL = QStringLiteral("DownloadURL");
inline const QString kQFAppUpdate_ReleaseNotes = QStringLiteral("ReleaseNotes");

// The outcome of a check: 1 a newer version is available, 2 the check failed
// (the error says why), anything else no update.
enum QFUpdateStatus : quint64 {
    kQFUpdateAvailable = 1,
    kQFUpdateCheckFailed = 2,
};

// Asks the maker's update service whether a newer version of a program
// exists, on demand or on a schedule, and remembers the version the user
// chose to skip and when the last check was made. Main thread only; the
// schedule follows the clock it is given.
class QFAPPUPDATER_EXPORT QFUpdateHandler : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(quint64 status, const QVariantMap &info, const platform::Error &error)>;
    using DateSource = std::function<QDateTime()>;

    static constexpr quint64 kQFUpdateTaskIdentifier = 3000;
    static constexpr double kUpdateInterval = 900.0;
    static constexpr double kUpdateTestInterval = 15.0;
    static constexpr std::chrono::seconds kFirstDecisionDelay { 60 };
    // A check that has not been answered after this long fails.
    static constexpr double kCheckTimeOutSeconds = 60.0;
    // The file a tester's build reads in test mode, under the home folder.
    inline static const QString kTestAnswerFile = QStringLiteral("Desktop/PixmosaUpdate/PixmosaUpdateInfo.plist");

    QFUpdateHandler(QUrl updateURL, const platform::Bundle &bundle, platform::Clock &clock,
                    DateSource now = &QDateTime::currentDateTimeUtc);
    ~QFUpdateHandler() override;

    bool isAutomaticMonitoringEnabled() const { return mMonitoring; }
    // Whether a check has been sent and not answered yet.
    bool isUpdateInProgress() const { return mChecksInFlight > 0; }
    bool enableTestMode() const { return mTestMode; }
    void setEnableTestMode(bool enable) { mTestMode = enable; }
    bool shouldAppendDefaultParameters() const { return mAppendDefaults; }
    void setShouldAppendDefaultParameters(bool append) { mAppendDefaults = append; }
    quint64 updatecheckIntervalInSeconds() const { return mInterval; }
    void setUpdatecheckIntervalInSeconds(quint64 seconds) { mInterval = seconds; }
    const QVariantMap &updateParameters() const { return mParameters; }
    void setUpdateParameters(QVariantMap parameters) { mParameters = std::move(parameters); }
    const QUrl &updateURL() const { return mURL; }
    // Whether this build reads the test answer file at all.
    static bool readsTestAnswers();

    // A check the user asked for: never silenced by the skipped version,
    // which it forgets afterwards.
    void checkForUpdate(Completion completion);
    void cancelUpdate();
    void remindmeLater();
    void remindmeLaterWithCompletion(Completion completion);
    void skipThisVersion(const QString &version);
    void startAutomaticUpdateMonitoring(Completion completion);
    void stopAutomaticUpdateMonitoring();

    // The period of the timer that re-takes the decision while monitoring.
    std::chrono::milliseconds timerPeriod() const;

private:
    void scheduleAutoUpdateMonitor();
    void monitorAutoUpdate();
    void sv_restartTimers();
    void qf_startAutomaticUpdateTimers();
    void qf_stopAutomaticUpdateTimers();
    void qf_checkForUpdate(std::shared_ptr<Completion> completion);
    void answer(const QFCommunicationResponse &response, const std::shared_ptr<Completion> &completion);
    QVariantMap requestParameters() const;
    QVariantMap testAnswer(const QVariantMap &answer) const;

    QUrl mURL;
    const platform::Bundle &mBundle;
    platform::Clock &mClock;
    DateSource mNow;
    std::unique_ptr<QFCommunicationManager> mManager;
    // The pending timer or delayed decision; deleting it cancels them.
    std::unique_ptr<QObject> mTimerContext;
    bool mMonitoring = false;
    int mChecksInFlight = 0;
    bool mTestMode = false;
    bool mAppendDefaults = false;
    quint64 mInterval = 18000;
    QVariantMap mParameters;
    std::shared_ptr<Completion> mAutomaticCompletion;
};
