/*
 * Carries an update from the check to the finished download: scheduled and user-started checks
 * meet in handleUpdateCallback(), which tells them apart by mState. An available version goes to
 * the offer window, whose signals lead to downloading, postponing or skipping. mUpdateInfo holds
 * the offered version between these steps, and didCompleteUpdate() ends a round by clearing it and
 * setting the state to Idle, so whatever needs the information must run before that call. The
 * updater is made on demand by initializeUpdateHandler(), and callbacks that may come late check a
 * QPointer first or use the handler as their context.
 */
#include "app/update/KLUpdateHandler.h"

#include "KLUpdateStrings.h"
#include "QFAppUpdater/QFAppUpdaterErrors.h"
#include "QFAppUpdater/QFDownloader.h"
#include "app/defaults/KLGeneralPreferences.h"
#include "app/update/KLUpdateAvailableWindow.h"
#include "app/update/KLUpdateProgressWindow.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/NSAlertExtension.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/network/NetworkReachability.h"
#include "platform/system/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcUpdate, "pixmosa.update")

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kAvailableWindowDelay = 3000ms;

// The preference is a number: 0 switches the schedule off, any other value leaves it on.
bool checksAutomatically() { return KLUserDefaults::integerForKey(kCheckForUpdates) != 0; }

// True only for the first button; every other way of ending the alert counts as no.
bool askWithAlertPanel(const KLAlertRequest &request)
{
    auto alert = NSAlertExtension::klAlertWithMessageText(request.messageText, request.defaultButton,
                                                          request.alternateButton, request.otherButton,
                                                          request.informativeText);
    return NSAlertExtension::runModal(*alert) == NSAlertExtension::kAlertFirstButtonReturn;
}

KLAlertRequest updateAlert(const QString &message, const QString &informative)
{
    KLAlertRequest alert;
    alert.messageText = message;
    alert.informativeText = informative;
    alert.defaultButton = localizedUpdateString(QStringLiteral("OK"));
    return alert;
}

// The file's extension as the address gives it, two parts for a compressed tar.
QString downloadSuffix(const QUrl &address)
{
    // QFileInfo serves only to take the text of the path apart; no file is touched. A path ending
    // in "App-2.1.zip" gives ".zip". For "App-2.1.tar.xz" the suffix is "xz" and the complete base
    // name "App-2.1.tar", so the result is ".tar.xz". A name without a dot gives an empty string.
    const QFileInfo name(address.path());
    const QString suffix = name.suffix();
    if (suffix.isEmpty())
        return QString();
    if (name.completeBaseName().endsWith(QStringLiteral(".tar")))
        return QStringLiteral(".tar.") + suffix;
    return QLatin1Char('.') + suffix;
}

} // namespace

// Supplies what the handler needs from its surroundings in the running program. The handler
// reaches the clock, the alerts and the activation state through this structure, so a different
// one can be passed to its constructor.
KLUpdateHandler::Environment KLUpdateHandler::Environment::program()
{
    Environment environment;
    environment.checkURL = QUrl(KLValue::updateCheckPath());
    environment.clock = &platform::Clock::steady();
    environment.updateFolder
        = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("PixmosaUpdate"));
    environment.ask = &askWithAlertPanel;
    environment.isApplicationActive = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    environment.whenActivated = [](QObject *context, std::function<void()> activated) {
        // The slot has to know its own connection, which exists only after connect() has returned.
        // The shared holder is captured empty and filled by the assignment.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, context,
                                       [connection, activated](Qt::ApplicationState state) {
                                           // Changes to inactive, hidden or suspended leave the
                                           // connection waiting.
                                           if (state != Qt::ApplicationActive)
                                               return;
                                           // Disconnecting comes first so that the function runs
                                           // once, even if it causes another change of state.
                                           QObject::disconnect(*connection);
                                           activated();
                                       });
    };
    return environment;
}

KLUpdateHandler::KLUpdateHandler(Environment environment) : mEnv(std::move(environment))
{
    // Through this observer a change of the preference takes effect while the program runs,
    // without waiting for the next launch.
    mSettingObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kAutomaticUpdateStatusChangedNotification,
        [this](const platform::Notification &notification) { updateTypeChanged(notification); });
    // The registry outlives the application object; the windows may not.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            mAvailableWindow.reset();
            mProgressWindow.reset();
        });
}

KLUpdateHandler::~KLUpdateHandler() = default;

// The first call makes the handler and registers it; later calls get the same object back from the
// registry, so the schedule and the state exist once for the callers of this function.
std::shared_ptr<KLUpdateHandler> KLUpdateHandler::sharedHandler()
{
    KLAppServices &services = KLAppServices::appServices();
    if (auto handler = services.serviceForKey<KLUpdateHandler>(kAppUpdateService))
        return handler;
    auto handler = std::make_shared<KLUpdateHandler>(Environment::program());
    services.registerServiceObject(handler, kAppUpdateService);
    return handler;
}

// With the preference off no updater is made at launch; a manual check or switching the preference
// on makes it later.
void KLUpdateHandler::didTriggerAppLaunch()
{
    if (checksAutomatically())
        autoUpdate();
}

// downloadUpdate() makes the downloader and didFinishDownload() gives it up, so its existence
// serves as the flag.
bool KLUpdateHandler::isDownloading() const { return mDownloader != nullptr; }

// --- Setting up and following the setting -------------------------------------

void KLUpdateHandler::initializeUpdateHandler()
{
    // An existing updater keeps its settings and its schedule, so callers may call this before
    // each use of mUpdater. After stopAutoUpdate() the next call builds a new one.
    if (mUpdater)
        return;
    mUpdater = std::make_unique<QFUpdateHandler>(mEnv.checkURL, platform::Bundle::mainBundle(), *mEnv.clock);
    mUpdater->setShouldAppendDefaultParameters(true);
    mUpdater->setEnableTestMode(KLValue::isTestBuild());
    mUpdater->setUpdatecheckIntervalInSeconds(KLValue::isTestBuild() ? kTestBuildCheckInterval : kCheckInterval);
    mUpdater->setUpdateParameters({ { kQFAppUpdate_AppName, KLAppInfo::appName() },
                                    { kQFAppUpdate_AppVersion, KLAppInfo::applicationVersionString() },
                                    { kQFAppUpdate_AppIdentifier, KLAppInfo::appBundleIdentifier() } });
}

// Leaves a round that is under way alone; only an idle handler starts the schedule.
void KLUpdateHandler::autoUpdate()
{
    if (mState == Idle)
        startMonitoring();
}

// Asks the preference instead of the state. It is called after a download has ended, when
// didCompleteUpdate() has just made the handler idle.
void KLUpdateHandler::handleAutomaticUpdate()
{
    if (checksAutomatically())
        startMonitoring();
}

void KLUpdateHandler::startMonitoring()
{
    initializeUpdateHandler();
    mUpdater->startAutomaticUpdateMonitoring(automaticCompletion());
}

void KLUpdateHandler::stopAutoUpdate()
{
    if (mUpdater)
        mUpdater->stopAutomaticUpdateMonitoring();
    // Without an updater, the next check or reminder starts from a new one made by
    // initializeUpdateHandler().
    mUpdater.reset();
}

void KLUpdateHandler::updateTypeChanged(const platform::Notification &notification)
{
    // A change during a running round is not acted on here. The end of a download and
    // skipThisVersion() read the preference again and so take it up.
    if (mState != Idle)
        return;
    // A notification without the key yields 0 and counts as switched off.
    if (notification.userInfo.value(kAutoUpdateStatusKey).toLongLong() != 0)
        autoUpdate();
    else
        stopAutoUpdate();
}

// Makes the callback for scheduled checks and reminders. The state becomes Automatic only when a
// result arrives, so it stays Idle while the schedule is merely waiting. The QPointer turns a
// result that arrives after the handler is gone into nothing.
QFUpdateHandler::Completion KLUpdateHandler::automaticCompletion()
{
    QPointer<KLUpdateHandler> self(this);
    return [self](quint64 status, const QVariantMap &info, const platform::Error &error) {
        if (!self)
            return;
        self->mState = Automatic;
        self->handleUpdateCallback(status, info, error);
    };
}

// --- Checks and their results ---------------------------------------------------

void KLUpdateHandler::manualUpdate()
{
    if (isUpdateActive())
        return;
    initializeUpdateHandler();
    // Set before the check starts, so that its result is treated as one the user is waiting for
    // and is answered even when there is no update or the check failed.
    mState = Manual;
    QPointer<KLUpdateHandler> self(this);
    mUpdater->checkForUpdate([self](quint64 status, const QVariantMap &info, const platform::Error &error) {
        if (self)
            self->handleUpdateCallback(status, info, error);
    });
}

bool KLUpdateHandler::canCheckManually() const
{
    return !isUpdateActive() && platform::NetworkReachability::shared().isReachable();
}

// Sorts the result of either kind of check. An available version keeps the state as it is until
// the user has answered the offer. Otherwise the round ends here: a manual check gets an alert,
// either about the network or that the program is up to date, while an automatic one ends
// silently.
void KLUpdateHandler::handleUpdateCallback(quint64 status, const QVariantMap &info, const platform::Error &error)
{
    if (status == kQFUpdateAvailable) {
        // Kept because the window may appear much later, and because downloading and skipping read
        // the version and the addresses from it.
        mUpdateInfo = info;
        putUpUpdateAvailableAlert();
        return;
    }
    if (mState == Manual) {
        if (!error.isNull())
            ask(updateAlert(localizedUpdateString(QStringLiteral("Network_Disconnection")),
                            localizedUpdateString(QStringLiteral("Network_Error"))));
        else
            ask(updateAlert(localizedUpdateString(QStringLiteral("UpToDateTitle")),
                            formattedUpdateString(QStringLiteral("currentVersionString"),
                                                  { KLAppInfo::appName(), KLAppInfo::applicationVersionString() })));
    }
    didCompleteUpdate();
}

// Ends a round. skipThisVersion() and tellDownloaded() read mUpdateInfo, so they have to do their
// work before this clears it.
void KLUpdateHandler::didCompleteUpdate()
{
    mDownloader.reset();
    mState = Idle;
    mUpdateInfo.clear();
}

// An automatic result waits for the user to come back to the program, and
// then a little more, so that the window does not jump at someone busy elsewhere.
void KLUpdateHandler::putUpUpdateAvailableAlert()
{
    // The result of a manual check is shown at once, even when the program is not in front.
    if (mState != Manual && !mEnv.isApplicationActive()) {
        // One wait is enough: a further result has already replaced mUpdateInfo, and the pending
        // wait will show that newer one.
        if (mWaitingForActivation)
            return;
        mWaitingForActivation = true;
        mEnv.whenActivated(this, [this] {
            // Cleared before the delay so that a new wait can be set up. After the delay the whole
            // test runs again: someone who comes back and leaves within the three seconds gets the
            // window at the next activation instead.
            mWaitingForActivation = false;
            mEnv.clock->after(kAvailableWindowDelay, this, [this] { putUpUpdateAvailableAlert(); });
        });
        return;
    }
    showUpdateAvailableWindow();
}

void KLUpdateHandler::showUpdateAvailableWindow()
{
    // The window and its connections are made together and once. Connecting at every showing would
    // make a single click run its slot several times.
    if (!mAvailableWindow) {
        mAvailableWindow = std::make_unique<KLUpdateAvailableWindow>();
        connect(mAvailableWindow.get(), &KLUpdateAvailableWindow::downloadChosen, this, &KLUpdateHandler::downloadUpdate);
        connect(mAvailableWindow.get(), &KLUpdateAvailableWindow::remindLaterChosen, this,
                &KLUpdateHandler::remindMeLater);
        connect(mAvailableWindow.get(), &KLUpdateAvailableWindow::skipChosen, this, &KLUpdateHandler::skipThisVersion);
    }
    // The two placeholders take the program's name and the offered version, in this order.
    mAvailableWindow->prepare(
        formattedUpdateString(QStringLiteral("%@ %@ is now available. Would you like to download it now?"),
                              { KLAppInfo::appName(), mUpdateInfo.value(kQFAppUpdate_ApplicationVersionAvailable) }),
        mUpdateInfo.value(kQFAppUpdate_ReleaseNotes).toString());
    mAvailableWindow->show();
    mAvailableWindow->raise();
    mAvailableWindow->activateWindow();
}

// --- The user's choices ------------------------------------------------------------

void KLUpdateHandler::remindMeLater()
{
    if (mAvailableWindow)
        mAvailableWindow->hide();
    // The round ends before the reminder is set, so the handler is idle until the reminder's
    // result makes it Automatic again.
    didCompleteUpdate();
    initializeUpdateHandler();
    mUpdater->remindmeLaterWithCompletion(automaticCompletion());
}

void KLUpdateHandler::skipThisVersion()
{
    if (mAvailableWindow)
        mAvailableWindow->hide();
    initializeUpdateHandler();
    // The version comes from mUpdateInfo, so this has to precede didCompleteUpdate(); afterwards
    // the updater would be given an empty version.
    mUpdater->skipThisVersion(mUpdateInfo.value(kQFAppUpdate_ApplicationVersionAvailable).toString());
    didCompleteUpdate();
    // Skipping restarts the schedule, which the user has switched off.
    if (!checksAutomatically())
        stopAutoUpdate();
}

void KLUpdateHandler::downloadUpdate()
{
    if (mAvailableWindow)
        mAvailableWindow->hide();
    const QString directDownload = mUpdateInfo.value(kEnableDirectDownload).toString();
    // An address for direct download replaces the program's own download: the page is opened in
    // the browser, and the round ends without a downloader or a progress window.
    if (!directDownload.isEmpty()) {
        openDirectDownload(directDownload);
        didCompleteUpdate();
        return;
    }
    if (!mProgressWindow) {
        mProgressWindow = std::make_unique<KLUpdateProgressWindow>(
            formattedUpdateString(QStringLiteral("UpdatingApp"), { KLAppInfo::appName() }));
        connect(mProgressWindow.get(), &KLUpdateProgressWindow::cancelChosen, this, &KLUpdateHandler::cancelAppDownload);
    }
    mProgressWindow->showForDownload();
    // The information may name an update script to run first; no script
    // from the network is ever fetched or run here.
    const QUrl address(mUpdateInfo.value(kQFAppUpdate_ApplicationDownloadURL).toString());
    // The handler owns the downloader until didFinishDownload() releases it.
    mDownloader = std::make_unique<QFDownloader>(address, mEnv.verifier);
    QPointer<KLUpdateHandler> self(this);
    mDownloader->startDownloadAtPath(
        downloadPath(mUpdateInfo),
        [self](const QFDownloaderResponse &response) {
            if (self)
                self->didFinishDownload(response);
        },
        [self](double percent) {
            // The downloader counts in percent and the window in fractions, so 45 becomes 0.45. A
            // negative value means an unknown size and is passed on unscaled.
            if (self && self->mProgressWindow)
                self->mProgressWindow->setProgress(percent < 0 ? percent : percent / 100.0);
        });
}

// Only asks the downloader to stop. Hiding the window and ending the round are left to
// didErrorOccurredForAppDownload(), which shows no alert for the cancelled error.
void KLUpdateHandler::cancelAppDownload()
{
    if (mDownloader)
        mDownloader->cancel();
}

// The file is named after the program, and only the extension comes from the server's address.
// With the program name "App" and an address ending in "build7.tar.gz", the file is
// "App_Update.tar.gz" in the update folder.
QString KLUpdateHandler::downloadPath(const QVariantMap &info) const
{
    const QUrl address(info.value(kQFAppUpdate_ApplicationDownloadURL).toString());
    return QDir(mEnv.updateFolder).filePath(KLAppInfo::appName() + QStringLiteral("_Update") + downloadSuffix(address));
}

// Only a page on a secure address goes to the browser.
void KLUpdateHandler::openDirectDownload(const QString &address)
{
    // Strict parsing makes a malformed address invalid instead of correcting it. A different
    // scheme or a missing host is refused as well.
    const QUrl page(address, QUrl::StrictMode);
    const bool secure = page.isValid() && page.scheme() == QStringLiteral("https") && !page.host().isEmpty();
    // The page is opened inside this condition, and only if the first test passed; a null error
    // means that it opened.
    if (!secure || !platform::Workspace::shared().openURL(page).isNull())
        qCWarning(lcUpdate) << "Direct Download URL Open Error";
}

// --- The end of a download ----------------------------------------------------------

void KLUpdateHandler::didFinishDownload(const QFDownloaderResponse &response)
{
    // The downloader is done with; it goes once its report has returned.
    if (mDownloader)
        mDownloader.release()->deleteLater();
    if (!response.downloadStatus) {
        didErrorOccurredForAppDownload(response.downloadError);
        return;
    }
    if (mProgressWindow)
        mProgressWindow->hide();
    // The alert names the version from mUpdateInfo, so it comes before didCompleteUpdate(). While
    // it is open the state is not yet Idle, and changes of the preference wait for the call to
    // handleAutomaticUpdate() below.
    tellDownloaded(response.filePath);
    didCompleteUpdate();
    handleAutomaticUpdate();
}

void KLUpdateHandler::didErrorOccurredForAppDownload(const platform::Error &error)
{
    if (mProgressWindow)
        mProgressWindow->hide();
    // Cancelling was the user's own choice and needs no alert. The domain is compared too, because
    // the same number may mean something else in another domain.
    if (!(error.domain() == kQFAppUpdaterErrorDomain && error.code() == kQFAppUpdater_cancelledError)) {
        // The updater's own failures (a download that could not be verified,
        // a server's error page) say what went wrong; the network's do not.
        const QString reason = error.domain() == kQFAppUpdaterErrorDomain
            ? error.localizedDescription()
            : localizedUpdateString(QStringLiteral("Network_Error"));
        // The code follows the reason in brackets: the reason "No connection" with code 7 reads
        // "No connection (7)".
        ask(updateAlert(localizedUpdateString(QStringLiteral("Network_Disconnection")),
                        formattedUpdateString(QStringLiteral("%@ (%ld)"), { reason, error.code() })));
    }
    didCompleteUpdate();
    handleAutomaticUpdate();
}

void KLUpdateHandler::tellDownloaded(const QString &path)
{
    KLAlertRequest alert;
    alert.messageText = formattedUpdateString(QStringLiteral("Version %@ was downloaded and verified"),
                                              { mUpdateInfo.value(kQFAppUpdate_ApplicationVersionAvailable) });
    alert.informativeText = localizedUpdateString(QStringLiteral("Install_With_System_Tools"));
    alert.defaultButton = localizedUpdateString(QStringLiteral("Show in Folder"));
    alert.alternateButton = localizedUpdateString(QStringLiteral("OK"));
    // The first button shows the folder. The file itself is not opened, so nothing is installed
    // from here.
    if (mEnv.ask(alert)) {
        const platform::Error error
            = platform::Workspace::shared().openURL(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
        // The download has succeeded by now, so a folder that cannot be shown is only logged.
        if (!error.isNull())
            qCWarning(lcUpdate).noquote() << "the update's folder could not be shown:" << error.localizedDescription();
    }
}

void KLUpdateHandler::ask(const KLAlertRequest &alert) const { mEnv.ask(alert); }
