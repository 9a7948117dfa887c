#include "helper/shell/KLHelperProcess.h"

#include "KLHelperDefaultsKeys.h"

#include "helper/library/KLDocumentSaveHandler.h"
#include "helper/recording/KLDesktopHideSettings.h"
#include "helper/recording/KLRecordingAssistant.h"
#include "helper/recording/KLVideoRecorderCreator.h"
#include "helper/shell/CaptureAppDelegate.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/interaction/KLCoordinatePanelBehavior.h"
#include "shared/interaction/KLInteractionVariant.h"
#include "shared/ui/KLCoordinatePanel.h"
#include "shared/ui/KLWindowPool.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ipc/LinkError.h"
#include "platform/system/ProcessLauncher.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcProcess, "pixmosa.helper.shell")
Q_LOGGING_CATEGORY(lcUsage, "pixmosa.helper.usage")

} // namespace

KLHelperProcess::KLHelperProcess(KLApplication *application)
{
    KLInteractionVariant::setProgram(KLInteractionVariant::Program::Helper);
    KLCoordinatePanelBehavior::setPanelMaker([] { return std::make_shared<KLCoordinatePanel>(); });
    if (!problem().isEmpty())
        return;
    registerDefaults();
    if (application)
        launch(*application);
}

KLHelperProcess::~KLHelperProcess() = default;

void KLHelperProcess::registerDefaults()
{
    QVariantMap defaults {
        { QStringLiteral("kRecordFPS"), qint64(30) },
        { QStringLiteral("RecordingCodecForLion"), qint64(0) },
        { QStringLiteral("MagnifierEnabledState"), qint64(0) },
        { KLRecordingAssistant::kCountDownKey, qint64(3) },
    };
    defaults.insert(KLDesktopHideSettings::registeredDefaults());
    if (!KLUserDefaults::objectForKey(kDeviceInstalledKey).isValid())
        defaults.insert(kDeviceInstalledKey, false);
    KLUserDefaults::standardUserDefaults().registerDefaults(defaults);
    // The helper's windows are its capture and recording interface: the pool never hides them.
    KLWindowPool::sharedWindowPool().setHidesWindows(false);
}

void KLHelperProcess::launch(KLApplication &application)
{
    if (const platform::Error absent = CaptureAppDelegate::confirmRun(); !absent.isNull()) {
        mEndsAtOnce = true;
        // Without a working link the main application could not find this
        // helper either: starting it would start the next helper, and so on.
        if (!platform::isLinkError(absent, platform::LinkErrorCode::NotRegistered)) {
            qCWarning(lcProcess).noquote() << "the helper cannot reach the main application:" << absent.localizedDescription();
            return;
        }
        qCInfo(lcProcess).noquote() << "the main application does not run: starting it instead";
        const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + KLAppInfo::appName();
        if (const platform::Error error = platform::ProcessLauncher::start(program); !error.isNull())
            qCWarning(lcProcess).noquote() << "the main application did not start:" << error.localizedDescription();
        return;
    }
    // The analytics manager takes these once it exists; until then they are only logged.
    const auto postEvent = [](const QString &event, const QVariantMap &properties) { qCDebug(lcUsage) << event << properties; };
    const auto statusItemRect = [this] { return mDelegate ? mDelegate->statusMenu().statusMenuRect() : QRect(); };
    CaptureAppDelegate::Collaborators collaborators { KLPendingActionQueue(KLPendingActionQueue::defaultFolder()), nullptr,
                                                      [](const QStringList &names) { return std::make_unique<KLDocumentSaveHandler>(names); },
                                                      KLVideoRecorderCreator::recorderFactory({ statusItemRect, postEvent }), postEvent };
    mDelegate = std::make_unique<CaptureAppDelegate>(application, std::move(collaborators));
    const platform::Error launched = mDelegate->applicationDidFinishLaunching();
    if (!launched.isNull()) {
        qCInfo(lcProcess).noquote() << "another helper serves this user already; this one ends";
        mDelegate.reset();
        mEndsAtOnce = true;
    }
}
