// The controller's core: its screen, the session on the chosen devices, the
// session's status, the microphone menu, devices that come and go, and the
// end of a session.
#include "app/devicecapture/KLExternalDeviceCaptureController.h"

#include "app/devicecapture/KLExternalDeviceCaptureScreen.h"
#include "app/devicecapture/KLMicrophoneMenu.h"
#include "app/devicecapture/KLRecordPanelTracker.h"
#include "app/devicecapture/KLVolumeSlider.h"
#include "app/devicecapture/KLWebCamView.h"

#include "KLDeviceCaptureLogging.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/devicecapture/KLExtDeviceAVSession.h"
#include "shared/devicecapture/KLExtDeviceList.h"
#include "shared/ui/KLWebCamRecordingPanel.h"

#include "QFCaptureKit/QFCaptureKitFunctions.h"
#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"

#include "shared/appservices/KLAppInfo.h"

#include "platform/system/SleepWatch.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// Set when a camera session starts and cleared when the application terminates, so the mark lasts
// for one run.
const QString kComponentsVerifiedKey = QStringLiteral("IsHazardousComponentsVerifiedForWebCamAction");

} // namespace

KLExternalDeviceCaptureController::KLExternalDeviceCaptureController(platform::Clock &clock)
    : mClock(clock),
      mScreen(std::make_unique<KLExternalDeviceCaptureScreen>()),
      mMenu(std::make_unique<KLMicrophoneMenu>([this](const QString &id) { changeAudioDevice(id); }))
{
    // The tracker keeps a reference to the screen, and its callbacks read the status and the menu
    // of this controller, so it must not be used after them.
    mPanelTracker = std::make_unique<KLRecordPanelTracker>(
        *mScreen, KLRecordPanelTracker::Owner { [this] { return mSessionStatus == kStreaming; }, [this] { return mMenu->isShown(); }, [this] { mMenu->close(); } });
    // The registry holds the controller without owning it: the main window
    // owns it, and it leaves the registry before it goes.
    KLAppServices::appServices().registerServiceObject(std::shared_ptr<KLService>(this, [](KLService *) {}),
                                                       kExternalDeviceSessionService);
    // Remembers that the service is still in the registry. Whichever end comes first,
    // finalizeSession, terminateSession or the destructor, unregisters it, and the others then
    // leave the registry alone.
    mRegistered = true;
    // A function rather than a number, so the free space is measured anew at each call.
    mFreeSpace = [] { return diskFreeSpace(KLAppInfo::packageLocation()); };
    mRecordingTimer.setInterval(1000);
    connect(&mRecordingTimer, &QTimer::timeout, this, [this] { updateRecordDuration(); });
    connectScreen();
    observeNotifications();
}

KLExternalDeviceCaptureController::~KLExternalDeviceCaptureController()
{
    // The observers' callbacks capture this without a guard, so they are dropped before anything
    // else is taken apart.
    mObservers.clear();
    // Both views hold the tracker by a bare pointer, and the tracker goes with the controller.
    mScreen->devicePreview()->setDelegate(nullptr);
    mScreen->contentBaseView()->setDelegate(nullptr);
    // The exchange empties the member before the activity is ended, so the same activity cannot be
    // ended twice.
    if (mSleepActivity)
        QFAppleDevice::endSystemActivity(*std::exchange(mSleepActivity, std::nullopt));
    if (mSession) {
        // The delegate is cut first, so that terminating the session cannot call back into a
        // controller that is being destroyed.
        mSession->setSessionDelegate(nullptr);
        mSession->terminateCaptureSession();
    }
    mSession.reset();
    if (mRegistered)
        KLAppServices::appServices().unregisterService(kExternalDeviceSessionService);
}

void KLExternalDeviceCaptureController::connectScreen()
{
    KLExternalDeviceCaptureScreen &screen = *mScreen;
    screen.devicePreview()->setDelegate(mPanelTracker.get());
    screen.contentBaseView()->setDelegate(mPanelTracker.get());
    connect(screen.doneButton(), &QPushButton::clicked, this, [this] { cancel(); });
    connect(screen.audioMenuButton(), &QToolButton::clicked, this, [this] { showAudioList(); });
    connect(screen.captureButton(), &QToolButton::clicked, this, [this] { capture(); });
    connect(screen.recordButton(), &QToolButton::clicked, this, [this] { recordVideo(); });
    // The slider keeps the level between sessions: each new session reads it from there when it
    // starts.
    screen.volumeSlider()->setDoubleValue(kDefaultVolumeLevel);
    screen.volumeSlider()->setAction([this](double level) { changeVolume(level); });
}

// The change of the active camera is taken from any sender, this controller included: posting it
// is how the controller restarts itself on another camera. Connections are heard from the device
// list only.
void KLExternalDeviceCaptureController::observeNotifications()
{
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    mObservers.push_back(center.addObserver(kActiveWebCamChangedNotification, [this](const platform::Notification &note) {
        activeCaptureDeviceChanged(note);
    }));
    mObservers.push_back(center.addObserver(kWebCamConnectionNotification, &KLExtDeviceList::externalDeviceList(),
                                            [this](const platform::Notification &note) { deviceDidConnect(note); }));
}

QWidget *KLExternalDeviceCaptureController::contentView()
{
    return mScreen->contentView();
}

QStringList KLExternalDeviceCaptureController::deviceIds(int deviceType) const
{
    KLExtDeviceList &list = KLExtDeviceList::externalDeviceList();
    QStringList ids;
    // A device without an id still adds an empty string, so the position in the result stays the
    // device's index in the list.
    for (int i = 0; i < list.deviceCountForType(deviceType); ++i)
        ids << list.deviceIdAtIndex(i, deviceType).value_or(QString());
    return ids;
}

void KLExternalDeviceCaptureController::applicationWillTerminate()
{
    KLUserDefaults::setBool(false, kComponentsVerifiedKey);
}

// True only while there is a session, so callers may use mSession without a check after it.
bool KLExternalDeviceCaptureController::isRecording() const
{
    return mSession && mSession->isRecording();
}

void KLExternalDeviceCaptureController::startExternalDeviceSession(const QString &deviceId)
{
    // The check for components that break cameras finds none on this platform;
    // it is only marked as done for this run.
    if (mDeviceTypeMode == kCameraDevice && !KLUserDefaults::boolForKey(kComponentsVerifiedKey))
        KLUserDefaults::setBool(true, kComponentsVerifiedKey);
    mIsDirty = false;
    // The completion may run after the slide, when the controller may be gone; the guarded pointer
    // then turns it into nothing.
    QPointer<KLExternalDeviceCaptureController> self(this);
    mScreen->setHiddenScopeBar(false, true, [self, deviceId] {
        if (!self)
            return;
        // The menu must come first: when the stored microphone is not among its items, filling it
        // stores the default one, which the next line reads.
        self->populateMicrophoneListMenuForVideoDevice(deviceId);
        self->startSessionForExternalDevice(deviceId, KLUserDefaults::stringForKey(kSelectedMicrophoneDeviceId));
    });
}

// Replaces any running session by a new one on these devices. The new session is made and shown as
// connecting at once, but gets its devices and starts only after a delay; didStartStreaming later
// changes the status to streaming.
void KLExternalDeviceCaptureController::startSessionForExternalDevice(const QString &videoId, const QString &audioId)
{
    mMenu->close();
    KLExtDeviceList &list = KLExtDeviceList::externalDeviceList();
    mIsDefaultDevice = videoId == list.defaultDeviceIdOfType(KLExtDeviceList::kCamera).value_or(QString());
    // Without a device of this type there is nothing to connect to, and the error view is shown
    // instead.
    if (list.deviceCountForType(mDeviceTypeMode) == 0) {
        updateSessionStatus(kUnavailable);
        return;
    }
    // The black cover goes up before the old session is stopped, so its end is not seen.
    updateSessionStatus(kConnecting);
    tearDownSession();
    mSession = std::make_unique<KLExtDeviceAVSession>();
    mSession->setSessionDelegate(this);
    // Photos are offered for cameras only. The button and its separator come and go together, and
    // the screen is laid out again afterwards to account for them.
    const bool stills = mDeviceTypeMode == kCameraDevice;
    mSession->setEnablePhotoCapture(stills);
    mScreen->captureButton()->setVisible(stills);
    mScreen->snapshotSeparator()->setVisible(stills);
    mScreen->layoutViews();
    QPointer<KLExternalDeviceCaptureController> self(this);
    KLExtDeviceSession *session = mSession.get();
    // The session may be replaced or torn down during the delay. Its pointer is therefore compared
    // with the current one before it is used, and a start that is out of date does nothing. For
    // example, if camera B is chosen while A waits, only B's start goes through.
    QTimer::singleShot(kSessionStartDelayMilliseconds, this, [self, session, videoId, audioId] {
        if (!self || self->mSession.get() != session)
            return;
        // The ids are resolved only now, so the device list counts as it is after the delay.
        // Devices and volume are set before the streaming starts.
        KLExtDeviceList &devices = KLExtDeviceList::externalDeviceList();
        session->setVideoDevice(devices.deviceWithId(videoId, self->mDeviceTypeMode));
        session->setAudioDevice(devices.deviceWithId(audioId, KLExtDeviceList::kAudio));
        session->setVolumeLevel(self->mScreen->volumeSlider()->doubleValue());
        session->startStreamingInView(self->mScreen->devicePreview(), KLExtDeviceList::audioOnlyDeviceIds());
    });
}

// The one place that matches the views to the status. Unavailable shows the error view, connecting
// the black cover over an emptied picture, and streaming the picture with the cover shrinking onto
// it. The record panel is shown while streaming only.
void KLExternalDeviceCaptureController::updateSessionStatus(unsigned status)
{
    // Stored before the views change, because the panel tracker asks for it to decide whether the
    // picture is streaming.
    mSessionStatus = status;
    KLExternalDeviceCaptureScreen &screen = *mScreen;
    screen.showErrorView(status == kUnavailable);
    screen.devicePreview()->setVisible(status == kStreaming || status == kConnecting);
    if (status == kConnecting) {
        screen.devicePreview()->clear();
        screen.showPlaceholderView(true, false, {});
    } else if (status == kStreaming) {
        screen.showPlaceholderView(false, true, mSession ? mSession->videoFrameDimension() : QSizeF());
    } else {
        screen.showPlaceholderView(false, false, {});
    }
    screen.recordPanel()->show(status == kStreaming);
}

// The status becomes streaming even when no camera is known; only the name in the scope bar then
// stays as it was.
void KLExternalDeviceCaptureController::didStartStreaming()
{
    if (mSession && mSession->videoDevice()) {
        mScreen->setDeviceName(mSession->videoDevice()->localizedName);
        qCInfo(lcDeviceCapture).noquote() << "the camera streams:" << mSession->videoDevice()->uniqueId;
    }
    updateSessionStatus(kStreaming);
}

void KLExternalDeviceCaptureController::sessionDidInterrupt()
{
    // A panel that counts as hovered is not hidden by its timer, so the mark must not outlast the
    // picture.
    mScreen->recordPanel()->setIsHoverRecordingPanel(false);
    // If both devices turn out to be still there, this status remains until the session reports
    // streaming again.
    updateSessionStatus(kConnecting);
    handleInterruption();
}

void KLExternalDeviceCaptureController::sessionDidPause()
{
    updateSessionStatus(kUnavailable);
}

// Ends a running recording before the picture changes its size; the session itself goes on.
void KLExternalDeviceCaptureController::willChangeVideoFrameSize()
{
    if (isRecording())
        mSession->terminateRecording();
}

// Finds out which device was lost and picks the default one in its place. A lost microphone is
// exchanged within the running session, while a lost camera needs a new session.
void KLExternalDeviceCaptureController::handleInterruption()
{
    if (!mSession)
        return;
    KLExtDeviceList &list = KLExtDeviceList::externalDeviceList();
    // Both lists are loaded anew first, or an unplugged device would still be found in them.
    list.loadDevicesOfType(mDeviceTypeMode);
    list.loadDevicesOfType(KLExtDeviceList::kAudio);
    const QString videoId = mSession->videoDevice() ? mSession->videoDevice()->uniqueId : QString();
    const QString audioId = mSession->audioDevice() ? mSession->audioDevice()->uniqueId : QString();
    const bool videoThere = list.isDevice(videoId, mDeviceTypeMode);
    const bool audioThere = list.isDevice(audioId, KLExtDeviceList::kAudio);
    if (videoThere && audioThere)
        return;
    // If camera A is gone and B is now the default, video becomes B's id; a device that is still
    // there keeps its own.
    const QString video = videoThere ? videoId : list.defaultDeviceIdOfType(mDeviceTypeMode).value_or(QString());
    const QString audio = audioThere ? audioId : list.defaultDeviceIdOfType(KLExtDeviceList::kAudio).value_or(QString());
    // A session needs both a camera and a microphone, so the capture ends when either has no
    // replacement.
    if (video.isEmpty() || audio.isEmpty()) {
        finalizeCapture();
        return;
    }
    if (videoThere) {
        mSession->beginConfiguration();
        switchAudioDevice(audio);
        mSession->endConfiguration();
        return;
    }
    // The controller hears this itself and starts a session on the new camera in
    // activeCaptureDeviceChanged. mSession may be replaced by then, so nothing here should use it
    // after the post.
    platform::NotificationCenter::defaultCenter().post(kActiveWebCamChangedNotification, this,
                                                       { { kSelectedWebCamDeviceId, video } });
}

void KLExternalDeviceCaptureController::activeCaptureDeviceChanged(const platform::Notification &notification)
{
    const QString videoId = notification.userInfo.value(kSelectedWebCamDeviceId).toString();
    populateMicrophoneListMenuForVideoDevice(videoId);
    startSessionForExternalDevice(videoId, KLUserDefaults::stringForKey(kSelectedMicrophoneDeviceId));
}

// A newly connected device of the current type is taken over at once, but never during a
// recording, which the restart would cut off. The menu closes in either case, since its items may
// no longer match the devices.
void KLExternalDeviceCaptureController::deviceDidConnect(const platform::Notification &notification)
{
    mMenu->close();
    const QString id = notification.userInfo.value(kWebCamDeviceId).toString();
    if (isRecording() || !KLExtDeviceList::externalDeviceList().isDevice(id, mDeviceTypeMode))
        return;
    platform::NotificationCenter::defaultCenter().post(kActiveWebCamChangedNotification, this,
                                                       { { kSelectedWebCamDeviceId, id } });
}

// The choice is stored even without a session, so that the next one starts with this microphone.
void KLExternalDeviceCaptureController::switchAudioDevice(const QString &deviceId)
{
    KLUserDefaults::setObject(deviceId, kSelectedMicrophoneDeviceId);
    if (!mSession)
        return;
    // The result of the validation is not used; the microphone is set either way.
    mSession->validateMedia([](bool) {});
    mSession->setAudioDevice(KLExtDeviceList::externalDeviceList().deviceWithId(deviceId, KLExtDeviceList::kAudio));
}

// The items do not depend on the camera. When the stored microphone is not among them, the default
// one is stored and given to the session, or an empty id if there is no default.
void KLExternalDeviceCaptureController::populateMicrophoneListMenuForVideoDevice(const QString &videoId)
{
    static_cast<void>(videoId);
    if (!mMenu->populate(KLUserDefaults::stringForKey(kSelectedMicrophoneDeviceId)))
        switchAudioDevice(KLExtDeviceList::externalDeviceList().defaultDeviceIdOfType(KLExtDeviceList::kAudio).value_or(QString()));
}

void KLExternalDeviceCaptureController::changeAudioDevice(const QString &deviceId)
{
    mMenu->close();
    // Without a session, or with the microphone already in use, storing the choice is enough and a
    // running session is not reconfigured.
    if (!mSession || (mSession->audioDevice() && mSession->audioDevice()->uniqueId == deviceId)) {
        KLUserDefaults::setObject(deviceId, kSelectedMicrophoneDeviceId);
        return;
    }
    mSession->beginConfiguration();
    switchAudioDevice(deviceId);
    mSession->endConfiguration();
}

void KLExternalDeviceCaptureController::showAudioList()
{
    // The button works as a switch: a second press closes the menu.
    if (mMenu->isShown()) {
        mMenu->close();
        return;
    }
    const QString videoId = mSession && mSession->videoDevice() ? mSession->videoDevice()->uniqueId : QString();
    // Filled at each opening, so the menu shows the sound sources of that moment.
    populateMicrophoneListMenuForVideoDevice(videoId);
    QToolButton *button = mScreen->audioMenuButton();
    // The middle of the button's lower edge, in the coordinates of the view that shows the menu:
    // for a button 30 wide and 24 high, its point (15, 24).
    const QPoint anchor = button->mapTo(mScreen->contentBaseView(), QPoint(button->width() / 2, button->height()));
    mMenu->showForView(mScreen->contentBaseView(), anchor);
}

void KLExternalDeviceCaptureController::changeVolume(double level)
{
    if (mSession)
        mSession->setVolumeLevel(level);
}

void KLExternalDeviceCaptureController::cancel()
{
    // Done has no effect while a capture is under way.
    if (mCapturing)
        return;
    finalizeCapture();
}

void KLExternalDeviceCaptureController::finalizeCapture()
{
    // A running recording is finalized first, and this call then leaves the session alone.
    if (isRecording()) {
        finalizeRecordingWithCompletionHandler([](bool) {});
        return;
    }
    finalizeSession();
}

// Ends the session in view of the user: the scope bar slides out, and only then is the session
// torn down and the delegate told.
void KLExternalDeviceCaptureController::finalizeSession()
{
    // Dropped before the slide, so that a device connected meanwhile cannot start another session.
    mObservers.clear();
    QPointer<KLExternalDeviceCaptureController> self(this);
    mScreen->setHiddenScopeBar(true, true, [self] {
        if (!self)
            return;
        self->tearDownSession();
        self->updateSessionStatus(kConnecting);
        if (self->mRegistered) {
            self->mRegistered = false;
            KLAppServices::appServices().unregisterService(kExternalDeviceSessionService);
        }
        // Told last: the delegate may let go of the controller, so nothing may touch it after this
        // call.
        if (self->mDelegate)
            self->mDelegate->didEndSession();
    });
}

// Ends the session at once, without the slide and without telling the delegate. A recording is not
// finalized first, unlike in finalizeCapture.
void KLExternalDeviceCaptureController::terminateSession()
{
    tearDownSession();
    mObservers.clear();
    updateSessionStatus(kConnecting);
    mScreen->setHiddenScopeBar(true, false, {});
    if (mRegistered) {
        mRegistered = false;
        KLAppServices::appServices().unregisterService(kExternalDeviceSessionService);
    }
}

// Does nothing without a session, so it may be called again. The delegate is cut before the
// termination so that its callbacks do not change the status. A start still waiting for its delay
// finds the session gone and gives up.
void KLExternalDeviceCaptureController::tearDownSession()
{
    if (!mSession)
        return;
    mSession->setSessionDelegate(nullptr);
    mSession->terminateCaptureSession();
    mSession.reset();
}
