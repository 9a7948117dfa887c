#pragma once

#include "QFAppUpdater/QFSignatureVerifier.h"
#include "QFAppUpdater/QFUpdateHandler.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLService.h"

#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

class KLUpdateAvailableWindow;
class KLUpdateProgressWindow;
class QFDownloader;
struct QFDownloaderResponse;

inline const QString kEnableDirectDownload = QStringLiteral("EnableDirectDownload");
inline const QString kUpdateScriptURL = QStringLiteral("UpdateScriptURL");

// The main application's face of the update check: checks on a schedule
// while "CheckForUpdates" is on and when the user asks, the window that
// offers a new version, and its download. A download is verified against the
// update's signature before it gets its name; the user is then shown the file
// and installs it with the system's tools. Nothing downloaded is ever run,
// and an update script the service names is never fetched.
//
// Registered under "AppUpdate" (kAppUpdateService); main thread only.
class KLUpdateHandler : public QObject, public KLService
{
    Q_OBJECT
public:
    // Shows the alert; true when the user took its first button.
    using Question = std::function<bool(const KLAlertRequest &)>;

    enum State {
        Manual = 0,    // a check the user asked for, or what follows it
        Automatic = 1, // a result of the schedule or of a reminder, or what follows it
        Idle = 2,
    };

    static constexpr quint64 kCheckInterval = 86400;
    static constexpr quint64 kTestBuildCheckInterval = 30;

    // What the handler works with; program() gives the program's own.
    struct Environment
    {
        QUrl checkURL;
        platform::Clock *clock = nullptr;
        // The private folder downloads go into.
        QString updateFolder;
        QFSignatureVerifier verifier;
        Question ask;
        std::function<bool()> isApplicationActive;
        // Calls activated once, when the program next becomes the active one,
        // unless context has gone by then.
        std::function<void(QObject *context, std::function<void()> activated)> whenActivated;

        static Environment program();
    };

    explicit KLUpdateHandler(Environment environment);
    ~KLUpdateHandler() override;

    // The handler registered under "AppUpdate", made and registered on first use.
    static std::shared_ptr<KLUpdateHandler> sharedHandler();

    // The launch step: the schedule starts when "CheckForUpdates" is on.
    void didTriggerAppLaunch();
    // The menu command: a check whose result is always told.
    void manualUpdate();
    // Whether the menu command may run: nothing under way and the network reachable.
    bool canCheckManually() const;
    bool isUpdateActive() const { return mState != Idle; }
    State currentUpdateState() const { return mState; }
    const QVariantMap &updateInfo() const { return mUpdateInfo; }
    QFUpdateHandler *updateHandler() const { return mUpdater.get(); }
    bool isDownloading() const;

    // The choices of the update-available window.
    void downloadUpdate();
    void remindMeLater();
    void skipThisVersion();
    void cancelAppDownload();

    KLUpdateAvailableWindow *updateAvailableWindow() const { return mAvailableWindow.get(); }
    KLUpdateProgressWindow *progressWindow() const { return mProgressWindow.get(); }
    // Where the download of the update information goes.
    QString downloadPath(const QVariantMap &info) const;

private:
    void initializeUpdateHandler();
    void autoUpdate();
    void handleAutomaticUpdate();
    void startMonitoring();
    void stopAutoUpdate();
    void updateTypeChanged(const platform::Notification &notification);
    QFUpdateHandler::Completion automaticCompletion();
    void handleUpdateCallback(quint64 status, const QVariantMap &info, const platform::Error &error);
    void didCompleteUpdate();
    void putUpUpdateAvailableAlert();
    void showUpdateAvailableWindow();
    void openDirectDownload(const QString &address);
    void didFinishDownload(const QFDownloaderResponse &response);
    void didErrorOccurredForAppDownload(const platform::Error &error);
    void tellDownloaded(const QString &path);
    void ask(const KLAlertRequest &alert) const;

    Environment mEnv;
    State mState = Idle;
    std::unique_ptr<QFUpdateHandler> mUpdater;
    QVariantMap mUpdateInfo;
    std::unique_ptr<QFDownloader> mDownloader;
    std::unique_ptr<KLUpdateAvailableWindow> mAvailableWindow;
    std::unique_ptr<KLUpdateProgressWindow> mProgressWindow;
    bool mWaitingForActivation = false;
    platform::ObserverToken mSettingObserver;
};
