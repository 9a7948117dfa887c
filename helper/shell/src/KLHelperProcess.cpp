/*
 * Decides, while the object is built, what this process does: serve as the helper, give its
 * command to a helper already running, start the main application instead, or end with an error.
 * Default values are registered first, because the delegate is created after them. The paths that
 * end the process record a flag and an exit status through endAtOnce, which stops nothing by
 * itself, so the code returns afterwards. When the delegate starts, it carries out the command
 * from the arguments, if there was one.
 */
#include "helper/shell/KLHelperProcess.h"

#include "KLHelperDefaultsKeys.h"

#include "helper/library/KLDocumentSaveHandler.h"
#include "helper/link/KLRunningHelper.h"
#include "helper/recording/KLDesktopHideSettings.h"
#include "helper/recording/KLRecordingAssistant.h"
#include "helper/recording/KLVideoRecorderCreator.h"
#include "helper/shell/CaptureAppDelegate.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLHotKeyCommandLine.h"
#include "shared/defaults/KLRecordingSettingsSchema.h"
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
#include <QTextStream>

#include <cstdlib>

namespace {

Q_LOGGING_CATEGORY(lcProcess, "pixmosa.helper.shell")
Q_LOGGING_CATEGORY(lcUsage, "pixmosa.helper.usage")

} // namespace

KLHelperProcess::KLHelperProcess(KLApplication *application)
{
    // Set ahead of the problem check, so both choices hold even when the constructor returns
    // early.
    KLInteractionVariant::setProgram(KLInteractionVariant::Program::Helper);
    KLCoordinatePanelBehavior::setPanelMaker([] { return std::make_shared<KLCoordinatePanel>(); });
    // A problem leaves the object without registered defaults and without a delegate, and no exit
    // status is recorded here.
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
        { recordingsettings::kFramesPerSecond.key, recordingsettings::kFramesPerSecond.factoryValue() },
        { recordingsettings::kCompressionType.key, recordingsettings::kCompressionType.factoryValue() },
        { QStringLiteral("MagnifierEnabledState"), qint64(0) },
        { KLRecordingAssistant::kCountDownKey, qint64(3) },
    };
    // Merges a whole map: a key it shares with the list above takes its value from this map.
    defaults.insert(KLDesktopHideSettings::registeredDefaults());
    // Looked up before the registration below. A value found here keeps the entry out of the map.
    if (!KLUserDefaults::objectForKey(kDeviceInstalledKey).isValid())
        defaults.insert(kDeviceInstalledKey, false);
    KLUserDefaults::standardUserDefaults().registerDefaults(defaults);
    // The helper's windows are its capture and recording interface: the pool never hides them.
    KLWindowPool::sharedWindowPool().setHidesWindows(false);
}

void KLHelperProcess::launch(KLApplication &application)
{
    const QStringList arguments = application.arguments().mid(1);
    // Two tests follow from this: "!command" means the arguments were bad, while an empty
    // command.value() means a plain start without a command. Confusing them would turn a plain
    // start into a usage error.
    const platform::Result<std::optional<QString>> command = KLHotKeyCommandLine::actionForArguments(arguments);
    if (!command) {
        QTextStream(stderr) << QCoreApplication::applicationName() << ": " << command.error().localizedDescription() << '\n'
                            << KLHotKeyCommandLine::usage(QCoreApplication::applicationName());
        endAtOnce(kBadArgumentsStatus);
        return;
    }
    // Tried before confirmRun, so a command can reach a running helper without this process
    // starting anything. False means that no helper is registered, and the start goes on.
    if (command.value() && handedOver(arguments))
        return;
    if (const platform::Error absent = CaptureAppDelegate::confirmRun(); !absent.isNull()) {
        // Without a working link the main application could not find this
        // helper either: starting it would start the next helper, and so on.
        if (!platform::isLinkError(absent, platform::LinkErrorCode::NotRegistered)) {
            qCWarning(lcProcess).noquote() << "the helper cannot reach the main application:" << absent.localizedDescription();
            endAtOnce(EXIT_SUCCESS);
            return;
        }
        if (!command.value()) {
            startMainApplication();
            return;
        }
        // A shortcut's command is carried out without opening the main application.
        qCInfo(lcProcess).noquote() << "the main application does not run: the helper carries out the command by itself";
    }
    // On false the delegate is gone already. If handedOver then returns true it has set the exit
    // status itself, and the short circuit keeps EXIT_SUCCESS from overwriting an EXIT_FAILURE.
    if (!startDelegate(application)) {
        // Another helper came first: it takes the command.
        if (!command.value() || !handedOver(arguments))
            endAtOnce(EXIT_SUCCESS);
        return;
    }
    if (command.value())
        mDelegate->commands().perform(*command.value());
}

void KLHelperProcess::startMainApplication()
{
    // Recorded before the attempt: a main application that fails to start is logged, and the
    // status stays EXIT_SUCCESS.
    endAtOnce(EXIT_SUCCESS);
    qCInfo(lcProcess).noquote() << "the main application does not run: starting it instead";
    // The path uses the helper's own folder, so both programs must lie side by side.
    const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + KLAppInfo::appName();
    if (const platform::Error error = platform::ProcessLauncher::start(program); !error.isNull())
        qCWarning(lcProcess).noquote() << "the main application did not start:" << error.localizedDescription();
}

bool KLHelperProcess::startDelegate(KLApplication &application)
{
    // The analytics manager takes these once it exists; until then they are only logged.
    const auto postEvent = [](const QString &event, const QVariantMap &properties) { qCDebug(lcUsage) << event << properties; };
    // Reads mDelegate when called, not now: the delegate does not exist yet while its
    // collaborators are put together. Without one the answer is a null rectangle.
    const auto statusItemRect = [this] { return mDelegate ? mDelegate->statusMenu().statusMenuRect() : QRect(); };
    CaptureAppDelegate::Collaborators collaborators { KLPendingActionQueue(KLPendingActionQueue::defaultFolder()), nullptr,
                                                      [](const QStringList &names) { return std::make_unique<KLDocumentSaveHandler>(names); },
                                                      KLVideoRecorderCreator::recorderFactory({ statusItemRect, postEvent }), postEvent };
    mDelegate = std::make_unique<CaptureAppDelegate>(application, std::move(collaborators));
    const platform::Error launched = mDelegate->applicationDidFinishLaunching();
    if (launched.isNull())
        return true;
    qCInfo(lcProcess).noquote() << "another helper serves this user already; this one ends";
    mDelegate.reset();
    return false;
}

// True means that this process is finished, not that the command succeeded: a refusal by the
// running helper also returns true, with EXIT_FAILURE. On false no status has been recorded.
bool KLHelperProcess::handedOver(const QStringList &arguments)
{
    const platform::Error error = KLRunningHelper::handOverCommand(arguments);
    if (platform::isLinkError(error, platform::LinkErrorCode::NotRegistered))
        return false;
    if (error.isNull()) {
        qCInfo(lcProcess).noquote() << "the running helper took the command";
        endAtOnce(EXIT_SUCCESS);
    } else {
        QTextStream(stderr) << QCoreApplication::applicationName()
                            << ": the running helper did not take the command: " << error.localizedDescription() << '\n';
        endAtOnce(EXIT_FAILURE);
    }
    return true;
}

void KLHelperProcess::endAtOnce(int status)
{
    // A later call replaces the status of an earlier one.
    mEndsAtOnce = true;
    mExitStatus = status;
}
