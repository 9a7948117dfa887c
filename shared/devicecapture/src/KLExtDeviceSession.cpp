#include "shared/devicecapture/KLExtDeviceSession.h"

#include "shared/devicecapture/KLExtDeviceList.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/system/LoginSession.h"

#include <QPointer>

KLExtDeviceSession::KLExtDeviceSession()
{
    QPointer<KLExtDeviceSession> self(this);
    mLoginSession = platform::LoginSession::forThisProcess([self](bool active) {
        if (self)
            self->loginSessionChanged(active);
    });
}

KLExtDeviceSession::~KLExtDeviceSession() = default;

void KLExtDeviceSession::endSession()
{
    mLoginSession.reset();
    if (mStreamingView)
        terminateCaptureSession();
}

void KLExtDeviceSession::startStreamingInView(QFCapturePreviewProtocol *view, const QStringList &inputDeviceList)
{
    mStreamingView = view;
    mInputDeviceList = inputDeviceList;
    startRunningCaptureSession([](bool) {});
}

void KLExtDeviceSession::startRunningCaptureSession(std::function<void(bool)> completion)
{
    validateMedia([this, completion = std::move(completion)](bool granted) {
        if (granted)
            mRecording = false;
        completion(granted);
    });
}

void KLExtDeviceSession::stopRunningCaptureSession()
{
    if (mRecording)
        stopRecording();
}

void KLExtDeviceSession::terminateCaptureSession()
{
    stopRunningCaptureSession();
    mStreamingView = nullptr;
}

void KLExtDeviceSession::captureImage(std::function<void(const std::optional<QImage> &)> completion)
{
    static_cast<void>(completion);
}

bool KLExtDeviceSession::isAudioPermissionGranted() const
{
    return mPermissions->audioStatus() == KLMediaPermissions::Authorized;
}

bool KLExtDeviceSession::isVideoPermissionGranted() const
{
    return mPermissions->videoStatus() == KLMediaPermissions::Authorized;
}

void KLExtDeviceSession::validateMedia(std::function<void(bool)> completion)
{
    QPointer<KLExtDeviceSession> self(this);
    auto afterCamera = [self, completion](bool video, int triggerMode) {
        if (!self)
            return;
        const QString microphone = platform::UserDefaults::standardUserDefaults().stringForKey(kSelectedMicrophoneDeviceId);
        const bool needed = self->mInputDeviceList.contains(microphone);
        const KLMediaPermissions::Status audio = self->mPermissions->audioStatus();
        if (!needed || audio == KLMediaPermissions::Authorized) {
            self->decidePermissions(true, video, triggerMode, completion);
            return;
        }
        const int mode = audio == KLMediaPermissions::NotDetermined ? 0 : triggerMode;
        self->mPermissions->requestAudio([self, video, mode, completion](bool granted) {
            if (self)
                self->decidePermissions(granted, video, mode, completion);
        });
    };
    const KLMediaPermissions::Status video = mPermissions->videoStatus();
    if (video == KLMediaPermissions::Authorized) {
        afterCamera(true, 1);
        return;
    }
    const int triggerMode = video == KLMediaPermissions::NotDetermined ? 0 : 1;
    mPermissions->requestVideo([afterCamera, triggerMode](bool granted) { afterCamera(granted, triggerMode); });
}

void KLExtDeviceSession::decidePermissions(bool audio, bool video, int triggerMode,
                                           const std::function<void(bool)> &completion)
{
    if (audio && video) {
        completion(true);
    } else if (audio || video) {
        reportRefused(audio ? 4 : 3, triggerMode);
        completion(video);
    } else {
        reportRefused(7, triggerMode);
        completion(false);
    }
}

void KLExtDeviceSession::reportRefused(int media, int triggerMode)
{
    if (mPermissionGuide)
        mPermissionGuide(deviceType() == 2 ? 1 : 2, media, triggerMode);
}

void KLExtDeviceSession::loginSessionChanged(bool active)
{
    if (!active) {
        stopRunningCaptureSession();
        if (mDelegate)
            mDelegate->sessionDidPause();
        return;
    }
    QPointer<KLExtDeviceSession> self(this);
    startRunningCaptureSession([self](bool granted) {
        if (self && granted && self->mDelegate)
            self->mDelegate->sessionDidResume();
    });
}
