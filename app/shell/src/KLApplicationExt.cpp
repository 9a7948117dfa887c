#include "app/shell/KLApplicationExt.h"

#include "KLShellStrings.h"

#include "app/mainwindow/KLMainWindowController.h"
#include "app/shell/KLAppController.h"
#include "app/shell/KLKeyEventRouter.h"
#include "app/shell/KLMainMenu.h"

#include "shared/appservices/KLActionItemValidator.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLPreferenceSession.h"
#include "shared/values/KLValue.h"

#include "platform/ui/ActionItem.h"
#include "platform/ui/MenuValidator.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
const QString kTerminateAction = QStringLiteral("terminate:");
const QString kHideAction = QStringLiteral("hide:");
const QString kShowPreferencesAction = QStringLiteral("showPreferences:");
const QString kManualUpdateAction = QStringLiteral("manualUpdate:");
} // namespace

KLApplicationExt::KLApplicationExt(int &argc, char **argv)
    : KLApplication(argc, argv)
{
    declareAction(kTerminateAction, [this](QObject *) { terminate(); });
    declareAction(kShowPreferencesAction, [](QObject *) {
        if (const auto session = KLPreferenceSession::registered())
            session->startSessionOnPane(0);
    });
    declareAction(kManualUpdateAction, [this](QObject *) {
        if (mAppcontroller)
            mAppcontroller->manualUpdate();
    });
    declareAction(kHideAction, [this](QObject *) {
        if (QWidget *window = appWindow())
            window->showMinimized();
    });
    KLAppStatus::appStatus().setLaunchStageQuery([this] { return isAppLaunchStageCompleted(); });
    KLActionItemValidator::actionItemValidator()->setMenuEnabledQuery([this] { return mMenuEnabled; });
    mKeyRouter = std::make_unique<KLKeyEventRouter>([this] { return appWindow(); });
    QObject::connect(this, &QCoreApplication::aboutToQuit, this, [this] { processWillQuit(); });
}

KLApplicationExt::~KLApplicationExt()
{
    KLActionItemValidator::actionItemValidator()->setMenuEnabledQuery({});
    KLAppStatus::appStatus().setLaunchStageQuery({});
}

KLApplicationExt *KLApplicationExt::sharedApplication()
{
    return dynamic_cast<KLApplicationExt *>(QCoreApplication::instance());
}

QWidget *KLApplicationExt::appWindow() const
{
    if (!mAppcontroller || !mAppcontroller->mainWindowController())
        return nullptr;
    return mAppcontroller->mainWindowController()->mainWindow();
}

bool KLApplicationExt::isAppLaunchStageCompleted() const
{
    return mAppcontroller && mAppcontroller->isAppLaunchStageCompleted();
}

bool KLApplicationExt::isInFullScreen() const
{
    const QWidget *window = appWindow();
    return window && window->isFullScreen();
}

void KLApplicationExt::setEnabledToolbar(bool enabled)
{
    if (mAppcontroller)
        mAppcontroller->setEnabledToolbar(enabled && isAppLaunchStageCompleted());
}

void KLApplicationExt::setEnabled(bool enabled)
{
    KLApplication::setEnabled(enabled);
    if (QWidget *window = appWindow())
        platform::MenuValidator::validateWindow(window);
}

void KLApplicationExt::restartApplication()
{
    mShouldRestart = true;
    terminate();
}

void KLApplicationExt::terminate()
{
    mIsInternalQuit = true;
    if (!mAppcontroller) {
        quit();
        return;
    }
    if (mAppcontroller->applicationShouldTerminate() != KLQuitDecision::Outcome::Terminate)
        return;
    // Saved: the windows go at once, while the helper is told.
    closeAllWindows();
    processEvents(QEventLoop::ExcludeUserInputEvents);
    mAppcontroller->applicationWillTerminate();
    // The helper has been told: the program ends now, also when a window
    // refused to close (quit() would leave it running without its helper).
    exit(0);
}

void KLApplicationExt::processWillQuit()
{
    // A quit that did not come through terminate() (a termination signal) cannot be refused.
    if (mAppcontroller && !mIsInternalQuit) {
        mAppcontroller->saveDatABeforeTermination();
        mAppcontroller->applicationWillTerminate();
    }
}

void KLApplicationExt::fillAppMenu(QMenuBar *menuBar)
{
    QMenu *appMenu = menuBar->addMenu(KLAppInfo::appName());
    QAction *preferences = appMenu->addAction(localizedShellString(QStringLiteral("Preferences")));
    platform::ActionItem::setAction(preferences, kShowPreferencesAction, this);
    preferences->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    preferences->setMenuRole(QAction::PreferencesRole);
    if (KLValue::shouldSupportUpdateFeature()) {
        QAction *update = appMenu->addAction(localizedShellString(QStringLiteral("Menu_CheckForUpdates")));
        platform::ActionItem::setAction(update, kManualUpdateAction, this);
    }
    appMenu->addSeparator();
    QAction *hideApp = appMenu->addAction(formattedShellString(QStringLiteral("HideApp"), { KLAppInfo::appName() }));
    platform::ActionItem::setAction(hideApp, kHideAction, this);
    hideApp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    appMenu->addSeparator();
    QAction *quitApp = appMenu->addAction(formattedShellString(QStringLiteral("QuitApp"), { KLAppInfo::appName() }));
    platform::ActionItem::setAction(quitApp, kTerminateAction, this);
    quitApp->setShortcut(QKeySequence::Quit);
    quitApp->setMenuRole(QAction::QuitRole);
    platform::MenuValidator::attach(appMenu);
    mMainMenu = std::make_unique<KLMainMenu>([this] { return appWindow(); }, mQueuedImports);
    mMainMenu->fillMenuBar(*menuBar);
}

bool KLApplicationExt::actionItemsAllowed() const
{
    return KLActionItemValidator::actionItemValidator()->shouldValidateActionItems();
}

bool KLApplicationExt::validateMenuItem(QAction &item)
{
    if (platform::ActionItem::action(&item) == kTerminateAction)
        return actionItemsAllowed() && !KLAppStatus::appStatus().modalStatus();
    if (platform::ActionItem::action(&item) == kManualUpdateAction)
        return actionItemsAllowed() && mAppcontroller && mAppcontroller->canCheckForUpdates();
    return actionItemsAllowed();
}
