/*
 * Builds the program's long-lived objects at start and takes them down at exit. The constructor
 * runs in a fixed order: preference defaults, the single-instance claim, the editor factories, the
 * controller, the organizer and documents, and last the capture service. Then it queues the launch
 * call on the event loop. Each early return leaves mAppController null, and the destructor reads
 * that as "never launched". Several factories capture this object and use its members later, when
 * a window asks for a part.
 */
#include "app/shell/KLMainProcess.h"

#include "KLShellLogging.h"

#include "app/shell/KLAppController.h"
#include "app/shell/KLApplicationExt.h"
#include "app/shell/KLComponentValidator.h"
#include "app/shell/KLEngineDocumentCreator.h"
#include "app/shell/KLSingleInstance.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/devicecapture/KLExternalDeviceCaptureController.h"
#include "app/imageeditor/KLImageMediaEditor.h"
#include "app/inspectors/KLCommonPropertiesHandler.h"
#include "app/inspectors/KLDefaultPropertiesStore.h"
#include "app/inspectors/KLOpenPalettesPanel.h"
#include "app/inspectors/KLPalletteUIController.h"
#include "app/library/KLSourceListPart.h"
#include "app/library/KLThumbnailBrowserPart.h"
#include "app/mainwindow/KLLayoutTutorialScheduler.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/publishing/KLSSHHostKeySheet.h"
#include "app/topbar/KLTopBarController.h"
#include "app/tutorial/KLTutorialStarter.h"
#include "app/videoeditor/KLVideoEditorViewController.h"
#include "app/videopalette/KLVideoPalleteUIController.h"
#include "app/webcapture/KLWebCaptureActionHandler.h"

#include "shared/accounts/KLSFTPAccount.h"
#include "shared/annotations/KLPropertiesManager.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/defaults/KLUserPreferences.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/transfer/KLCaptureClipBoardHandler.h"
#include "shared/ui/KLWindowPool.h"
#include "shared/utilities/KLAudioDriverHandler.h"

#include "platform/av/RenderSession.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ipc/LinkError.h"
#include "platform/network/SftpConnection.h"
#include "platform/ui/ResponderChain.h"

#include <QDir>
#include <QTimer>

KLMainProcess::KLMainProcess(KLApplicationExt *application, const QStringList &arguments)
{
    // With a problem reported, nothing below runs: no defaults are registered, no instance name is
    // claimed, and the destructor finds no controller to take down.
    if (!problem().isEmpty())
        return;
    KLPreferenceFacts facts;
    facts.serviceInfo = KLComponentValidator::defaultServiceInfo();
    facts.isDriverInstalled = KLAudioDriverHandler::isDriverInstalled();
    // Registered ahead of the null test on application, so a process built without an application
    // still gets its defaults, but goes no further.
    platform::UserDefaults::standardUserDefaults().registerDefaults(KLUserPreferences::defaultPreferenceValues(facts));
    if (!application)
        return;

    // The current directory is read here, in the process that received the arguments. The same
    // normalized list then goes either to the running instance or to this one's queued launch.
    const QStringList normalized = KLAppController::normalizedArguments(arguments, QDir::currentPath());
    // False means that another process holds the instance name. Leaving now keeps this process
    // away from the export leftovers, which may belong to an export still running there.
    if (!claimInstance(normalized))
        return;
    // What exports killed midway left, now that no other instance runs one.
    platform::RenderSession::removeAbandonedFiles();
    KLSFTPAccount::setHostKeyQuestion(&KLSSHHostKeySheet::askToTrust);
    KLWindowPool::sharedWindowPool();
    installEditorParts();
    // The application and the responder chain receive raw pointers to this controller. Ownership
    // stays here, so the destructor must clear both pointers before it resets the controller.
    mAppController = std::make_unique<KLAppController>(*application);
    application->setAppController(mAppController.get());
    platform::ResponderChain::setApplicationDelegate(mAppController.get());
    // The browser and source list factories below capture this and dereference mOrganizer only
    // when they are called, so the organizer must exist before a window asks for its parts and
    // must outlive them.
    mOrganizer = std::make_unique<KLOrganizerHandler>();
    KLMainWindowContentFactory &content = KLMainWindowContentFactory::shared();
    content.makeTopBar = [](KLMainWindowLayoutHandler *window) { return std::make_unique<KLTopBarController>(window); };
    content.makeThumbnailBrowser = [this] { return std::make_unique<KLThumbnailBrowserPart>(*mOrganizer); };
    content.makeSourceList = [this] { return std::make_unique<KLSourceListPart>(*mOrganizer); };
    content.makeWebCapture = [] { return std::make_unique<KLWebCaptureActionHandler>(); };
    content.makeDeviceCapture = [] { return std::make_unique<KLExternalDeviceCaptureController>(); };
    mDocuments = std::make_unique<KLEngineDocumentCreator>();
    KLEngine::sharedEngine().setCaptureClipBoardHandler(std::make_shared<KLCaptureClipBoardHandler>());
    // The handler is given the controller and the documents by dereferencing their owners, so both
    // must have been created by this point.
    mCaptureProcess = std::make_shared<KLCaptureAndRecordProcessHandler>(*application, *mAppController, *mDocuments);
    KLAppServices::appServices().registerServiceObject(mCaptureProcess, kCaptureProcessService);
    // A zero delay runs the call once control is back in the event loop, after this constructor
    // has finished. Using application as the context object cancels the call if the application is
    // destroyed first.
    QTimer::singleShot(0, application, [this, normalized] { mAppController->applicationDidFinishLaunching(normalized); });
}

KLMainProcess::~KLMainProcess()
{
    // Remembered now because mAppController is already reset when the last step needs to know
    // whether the launch got this far.
    const bool launched = mAppController != nullptr;
    // The off-screen page of the user's browser goes while the web engine is still there.
    KLAppServices::appServices().unregisterService(kWebBrowserCaptureService);
    // The capture handler was built on the controller and the documents, so it is unregistered and
    // released before the controller goes.
    if (mCaptureProcess)
        KLAppServices::appServices().unregisterService(kCaptureProcessService);
    mCaptureProcess.reset();
    if (mAppController) {
        // Both raw pointers are cleared while the controller still exists, so that code running
        // during its destruction does not reach it through them.
        platform::ResponderChain::setApplicationDelegate(nullptr);
        if (auto *application = KLApplicationExt::sharedApplication())
            application->setAppController(nullptr);
    }
    // The main window's browser and source list hold the organizer and the
    // documents: they go first.
    mAppController.reset();
    // Every connection has ended with the windows and accounts.
    if (launched)
        platform::SftpConnection::finishLibrary();
}

void KLMainProcess::installEditorParts()
{
    // The constructor calls this before it creates the controller, so the properties manager and
    // editor factories are in place by the time a window can be built.
    KLPropertiesManager::setSharedPropertiesManager(std::make_shared<KLDefaultPropertiesStore>());
    KLMainWindowContentFactory &parts = KLMainWindowContentFactory::shared();
    parts.makeImageEditor = [] { return std::make_unique<KLImageMediaEditor>(); };
    KLVideoEditorViewController::registerIn(parts);
    KLVideoPalleteUIController::registerIn(parts);
    KLLayoutTutorialScheduler::setScheduler(&KLTutorialStarter::executeTutorialForLayout);
    // The common properties panel lives inside the stored lambda, so successive calls hand the
    // same captured object's panel to each new palette. The lambda is mutable so that panel() may
    // change that captured object.
    parts.makeImagePalette = [common = KLOpenPalettesPanel<KLCommonPropertiesHandler>()](
                                 const KLMainWindowContentFactory::Document &document,
                                 KLPalletteUIControllerDelegate *delegate) mutable {
        return std::make_unique<KLPalletteUIController>(document, delegate, common.panel());
    };
}

// Returns true when this process should go on starting, and false only when the name is already in
// use. In that case the arguments have been offered to the running instance.
bool KLMainProcess::claimInstance(const QStringList &arguments)
{
    platform::Result<std::unique_ptr<KLSingleInstance>> instance = KLSingleInstance::registerInstance(
        KLSingleInstance::instanceName(), [this](const QStringList &handedOver) {
            // The name is claimed before the constructor creates the controller, so a hand-over
            // can find none yet.
            if (mAppController)
                mAppController->openArguments(handedOver);
        });
    if (instance) {
        mInstance = std::move(instance).value();
        return true;
    }
    // Any other error says nothing about a second instance, so the start goes on with a warning
    // and mInstance stays unset.
    if (!platform::isLinkError(instance.error(), platform::LinkErrorCode::NameInUse)) {
        qCWarning(lcShell).noquote() << "cannot make sure that the program runs once:"
                                     << instance.error().localizedDescription();
        return true;
    }
    const platform::Error handOver = KLSingleInstance::handOver(KLSingleInstance::instanceName(), arguments);
    if (!handOver.isNull())
        qCWarning(lcShell).noquote() << "the running program did not take the arguments:" << handOver.localizedDescription();
    else
        qCInfo(lcShell).noquote() << "the program runs already; the arguments were handed to it";
    // Set whether or not the running instance accepted the arguments: the name is taken, so this
    // process does not start in either case.
    mHandedOver = true;
    return false;
}
