/*
 * Connects the pairing library to the document library. Publishing builds device, session and
 * advertiser and registers this object as delegate of the last two; an invitation leads to a sheet
 * whose answer goes back to the advertiser. Received packets pass through the interpreter and
 * return as image records, while files land in a folder prepared before the transfer. Decoding and
 * probing run on a background queue, and their results come back to the main thread with weak
 * pointers, so pending work does not keep the handler alive.
 */
#include "app/pairing/KLAppPairHandler.h"

#include "KLPairingLogging.h"

#include "Peerwick/QFDevice.h"
#include "Peerwick/QFDeviceAdvertiser.h"
#include "Peerwick/QFDeviceSession.h"
#include "Peerwick/QFDeviceStore.h"

#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/library/KLPhoneDataImport.h"
#include "shared/ui/KLApplication.h"
#include "shared/ui/NSAlertExtension.h"

#include "platform/av/MovieProbe.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/DisplayText.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/system/MachineFacts.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Where records are decoded and received files probed, away from the main
// thread; it lives as long as the process, so that nothing ever waits for it.
platform::OperationQueue &phoneImports()
{
    static auto *queue = [] {
        auto *made = new platform::OperationQueue(QStringLiteral("Phone imports"));
        // One operation at a time, so pictures and files are not imported in parallel.
        made->setMaxConcurrentOperationCount(1);
        return made;
    }();
    return *queue;
}

QString peerOf(const std::shared_ptr<QFDevice> &device)
{
    return device ? device->peerID() : QStringLiteral("(null)");
}

} // namespace

std::shared_ptr<KLAppPairHandler> KLAppPairHandler::make(std::shared_ptr<platform::ServiceDiscovery> discovery, WindowFinder window,
                                                         platform::Clock &clock)
{
    if (!window) {
        // The default looks the window up at each invitation, not once here, so a main window made
        // later is found.
        window = [] {
            KLApplication *application = KLApplication::sharedApplication();
            return application ? application->mainWindow() : nullptr;
        };
    }
    // The constructor is private, which rules out std::make_shared. A shared owner is required,
    // because publishing calls shared_from_this().
    return std::shared_ptr<KLAppPairHandler>(new KLAppPairHandler(std::move(discovery), std::move(window), clock));
}

KLAppPairHandler::KLAppPairHandler(std::shared_ptr<platform::ServiceDiscovery> discovery, WindowFinder window, platform::Clock &clock)
    : mDiscovery(std::move(discovery)), mWindow(std::move(window)), mClock(clock)
{
}

KLAppPairHandler::~KLAppPairHandler()
{
    // The weak pointers have expired by now, so an invitation sheet closed by this step no longer
    // reaches the handler.
    qf_tearDownMultipeer();
}

void KLAppPairHandler::publishService()
{
    PLATFORM_ASSERT_MAIN_THREAD();
    // The interpreter keeps a plain pointer to this object, which owns it. The store has to exist
    // before the next step, which hands it to both session and advertiser.
    mPacketInterpreter = std::make_unique<KLPacketInterpreter>(this);
    mDeviceStore = std::make_shared<QFDeviceStore>();
    qf_beginMultipeer();
}

void KLAppPairHandler::stopPublish()
{
    qf_tearDownMultipeer();
}

quint16 KLAppPairHandler::port() const
{
    return mDeviceAdvertizer ? mDeviceAdvertizer->port() : 0;
}

void KLAppPairHandler::qf_beginMultipeer()
{
    // The order matters: the session is made from the device, and the advertiser from both.
    qf_createDevice();
    qf_createDeviceSession();
    qf_createAdvertiser();
}

void KLAppPairHandler::qf_tearDownMultipeer()
{
    qf_cleanupDeviceSession();
    qf_cleanupAdvertiser();
    qf_cleanupDevice();
}

void KLAppPairHandler::qf_createDevice()
{
    mDevice = std::make_shared<QFDevice>(platform::MachineFacts().hostName(), kDeviceVersion);
}

void KLAppPairHandler::qf_createDeviceSession()
{
    if (mDeviceSession)
        return;
    mDeviceSession = QFDeviceSession::make(mDevice, QFDeviceSession::QFDeviceSessionTypeAdvertiser);
    mDeviceSession->setDelegate(std::static_pointer_cast<QFDeviceSessionDelegate>(shared_from_this()));
    mDeviceSession->setDeviceStore(mDeviceStore);
}

void KLAppPairHandler::qf_createAdvertiser()
{
    mDeviceAdvertizer = QFDeviceAdvertiser::make(mDevice, kServiceName, mDeviceSession, mDiscovery, mClock);
    mDeviceAdvertizer->setShouldAutoAccept(false);
    mDeviceAdvertizer->setDelegate(std::static_pointer_cast<QFDeviceAdvertiserDelegate>(shared_from_this()));
    mDeviceAdvertizer->setDeviceStore(mDeviceStore);
    // Started last, when delegate and store are set, so that the first callbacks already find
    // them.
    mDeviceAdvertizer->startAdvertising();
}

void KLAppPairHandler::qf_cleanupDeviceSession()
{
    if (mDeviceSession)
        mDeviceSession->disconnect();
    mDeviceSession.reset();
}

void KLAppPairHandler::qf_cleanupAdvertiser()
{
    if (mDeviceAdvertizer)
        mDeviceAdvertizer->stopAdvertising();
    // Reset before the sheet is closed: its callback then finds no advertiser and sends no answer.
    mDeviceAdvertizer.reset();
    // A question left open answers nothing any more.
    if (mInviteAlert)
        mInviteAlert->reject();
}

void KLAppPairHandler::qf_cleanupDevice()
{
    mDevice.reset();
}

void KLAppPairHandler::qf_showAlertForDevice(const Device &device)
{
    const QString question = QStringLiteral("Recieved Invite !");
    // The name comes from the network: it may not reorder or hide the question's text.
    std::unique_ptr<QMessageBox> alert = NSAlertExtension::alertWithButtons(question, platform::isolatedForDisplay(device->peerID()),
                                                                            { QStringLiteral("Reject"), QStringLiteral("Accept") });
    alert->setWindowTitle(question);
    // Return and Escape both answer "Reject": only a deliberate choice pairs.
    const QList<QAbstractButton *> buttons = alert->buttons();
    for (QAbstractButton *button : buttons) {
        // The button is found by its text, so this literal and the one in the list above must stay
        // alike.
        if (button->text() == QStringLiteral("Reject"))
            alert->setEscapeButton(button);
    }
    // The sheet takes the alert over in the next call; this QPointer only watches it and turns
    // null when it is destroyed.
    mInviteAlert = alert.get();
    NSAlertExtension::klBeginSheetModalForWindow(std::move(alert), mWindow(), [weak = weak_from_this()](qint64 response) {
        if (const auto self = weak.lock())
            self->qf_answerInvite(response);
    });
}

// "Reject" is the first button and "Accept" the second, as listed when the alert was made. Another
// code sends nothing.
void KLAppPairHandler::qf_answerInvite(qint64 response)
{
    if (!mDeviceAdvertizer)
        return;
    if (response == NSAlertExtension::kAlertFirstButtonReturn)
        mDeviceAdvertizer->rejectInvite();
    else if (response == NSAlertExtension::kAlertSecondButtonReturn)
        mDeviceAdvertizer->acceptInvite();
}

void KLAppPairHandler::didRecieveInviteFromDevice(const Device &device)
{
    qf_showAlertForDevice(device);
}

void KLAppPairHandler::didWithdrawInviteFromDevice(const Device &device)
{
    qCInfo(lcPairing).noquote() << QStringLiteral("Invite withdrawn by device %1").arg(peerOf(device));
    if (mInviteAlert)
        mInviteAlert->reject();
}

void KLAppPairHandler::didRecieveInviteFromIncompatibleDevice(const Device &device)
{
    qCInfo(lcPairing).noquote() << QStringLiteral("Recieved Invite From Incompatible Device %1").arg(peerOf(device));
}

void KLAppPairHandler::didFailAdvertisingWithError(const platform::Error &error)
{
    qCInfo(lcPairing).noquote() << QStringLiteral("Device Advertising Failed - %1").arg(error.localizedDescription());
}

void KLAppPairHandler::didSucceededAdvertisingDevice(const std::shared_ptr<QFDevice> &device)
{
    qCInfo(lcPairing).noquote() << QStringLiteral("Device Advertising Succeeded %1").arg(peerOf(device));
}

void KLAppPairHandler::didIntitiateAutoConnectWithDevice(const Device &device)
{
    qCInfo(lcPairing).noquote() << QStringLiteral("Initiated Auto Connect With Device %1").arg(peerOf(device));
}

void KLAppPairHandler::forcedInviteAcceptOnDevice(const Device &device)
{
    qCInfo(lcPairing).noquote() << QStringLiteral("Force Invite Accepetd For Device %1").arg(peerOf(device));
}

void KLAppPairHandler::didConnectDevice(const Device &device)
{
    qCInfo(lcPairing).noquote() << QStringLiteral("Did Connect Device %1").arg(peerOf(device));
}

void KLAppPairHandler::didDisconnectDevice(const Device &device)
{
    qCInfo(lcPairing).noquote() << QStringLiteral("Did disconnect from device %1").arg(peerOf(device));
    // A connection lost in mid-transfer leaves a partly filled folder. After a finished file the
    // name is already cleared, so that folder is not touched.
    qf_removeUnfinishedDownload();
}

void KLAppPairHandler::didDeclineInviteForDevice(const Device &device)
{
    qCInfo(lcPairing).noquote() << QStringLiteral("Did decline invite for device %1").arg(peerOf(device));
}

void KLAppPairHandler::didReceivePacket(const QFPacket &packet)
{
    if (mPacketInterpreter)
        mPacketInterpreter->interpretPacket(packet);
}

void KLAppPairHandler::handleImageData(const QVariantMap &record)
{
    const std::weak_ptr<KLAppPairHandler> weak = weak_from_this();
    // The record is copied into the operation and the import does not use the handler, so a
    // picture still enters the library when pairing ends meanwhile.
    phoneImports().addOperation([weak, record] {
        const platform::Result<std::shared_ptr<KLImageDocument>> imported = KLPhoneDataImport::importMessage(record);
        platform::dispatchMain([weak, imported] {
            if (!imported) {
                qCWarning(lcPairing).noquote() << "the phone's picture is not imported:" << imported.error().localizedDescription();
                return;
            }
            qCInfo(lcPairing).noquote() << "the phone's picture is in the library:" << (*imported)->documentPath();
            // The lock only tests that the handler still exists; without it the picture stays in
            // the library but is not opened.
            if (weak.lock() && KLDocumentActiveAction::canExecute())
                KLDocumentActiveAction::executeActivateDocument(*imported);
        });
    });
}

// The file goes into a new document folder of the library, made before its
// first byte arrives.
void KLAppPairHandler::willInitiateDownloadingFile(std::function<void()> ready)
{
    // Must come before mDownloadBundle is overwritten, or the earlier folder's name would be lost
    // and the folder left behind.
    qf_removeUnfinishedDownload();
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    if (organizer && mDeviceSession) {
        // Remembered before the folder is made, so a later disconnect or an empty path can remove
        // whatever exists of it.
        mDownloadBundle = organizer->newDocumentPath(true);
        const QString moviePath = KLOrganizerHandler::movieDocumentPath(mDownloadBundle);
        if (QDir().mkpath(QFileInfo(moviePath).absolutePath()))
            mDeviceSession->setFileDownloadPath(moviePath);
        else
            qCWarning(lcPairing).noquote() << "the folder of a received file cannot be made:" << moviePath;
    } else {
        qCWarning(lcPairing) << "a received file has no library to go to";
    }
    // Called on every path, also when no folder could be prepared, so the sender of the callback
    // is not left waiting.
    ready();
}

void KLAppPairHandler::didFinishedDownloadingFileAtPath(const QString &path)
{
    qCInfo(lcPairing).noquote() << QStringLiteral("Recieved file at path %1").arg(path);
    // Taken out of the member at once: from here the folder belongs to this import, and a
    // disconnect or a new transfer during the probe does not delete it.
    const QString bundle = std::exchange(mDownloadBundle, {});
    // An empty path means no file arrived, so the prepared folder goes. Without a folder there is
    // nothing to import or remove.
    if (path.isEmpty() || bundle.isEmpty()) {
        if (!bundle.isEmpty())
            QDir(bundle).removeRecursively();
        return;
    }
    const std::weak_ptr<KLAppPairHandler> weak = weak_from_this();
    phoneImports().addOperation([weak, bundle, path] {
        const platform::Result<platform::MovieProbe> probe = platform::MovieProbe::open(path);
        const bool isMovie = probe && probe->hasVideo();
        if (!isMovie)
            qCWarning(lcPairing).noquote() << "the received file" << path << "is no movie:"
                                           << (probe ? QStringLiteral("it has no video track") : probe.error().localizedDescription());
        // Engine and notification are used on the main thread. If the handler has gone by then,
        // the folder of a file that is no movie is still removed.
        platform::dispatchMain([weak, bundle, isMovie] {
            if (const auto self = weak.lock())
                self->qf_importMovie(bundle, isMovie);
            else if (!isMovie)
                QDir(bundle).removeRecursively();
        });
    });
}

void KLAppPairHandler::qf_importMovie(const QString &bundlePath, bool isMovie)
{
    if (!isMovie) {
        QDir(bundlePath).removeRecursively();
        return;
    }
    KLEngine::sharedEngine().createMovieDocumentFromPath(bundlePath, kPhoneItem);
    // Posted after the document is made, so that observers who reload can find it.
    platform::NotificationCenter::defaultCenter().post(kRefreshBrowser, this);
}

// A document folder whose file never arrived whole goes.
void KLAppPairHandler::qf_removeUnfinishedDownload()
{
    // The exchange clears the member first, so a repeated call does nothing. The check matters:
    // QDir treats an empty path as the current directory.
    if (const QString bundle = std::exchange(mDownloadBundle, {}); !bundle.isEmpty())
        QDir(bundle).removeRecursively();
}
