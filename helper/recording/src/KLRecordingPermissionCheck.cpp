/*
 * Settles the permissions a recording needs, in the order microphone, camera, screen, and reports
 * whether the screen may be captured. Each step hands its answer to the next through callbacks,
 * since the system may answer later. At the end, refused media are removed from the stored values
 * and a permission window is shown if something is left to tell. All system access goes through
 * the functions in System, so the sequence itself does not depend on the platform.
 */
#include "helper/recording/KLRecordingPermissionCheck.h"

#include "helper/recording/KLRecordingAssistantValues.h"

#include "helper/capture/KLScreenCaptureAccess.h"

#include "shared/ui/KLPermissionAlertService.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

using Values = KLRecordingAssistantValues;

} // namespace

KLRecordingPermissionCheck::System KLRecordingPermissionCheck::desktopSession()
{
    System system;
    // Microphone and camera count as authorized here, so checkMedium() goes straight on and never
    // reaches requestAccess.
    system.authorizationStatus = [](Medium) { return int(Authorized); };
    system.requestAccess = [](Medium, std::function<void(bool)> answer) { answer(true); };
    system.screenCaptureAuthorizationState = [] { return int(KLScreenCaptureAccess::screenCaptureAuthorizationState()); };
    system.requestScreenAccess = [](std::function<void(bool)> answer) { KLScreenCaptureAccess::requestScreenAccessWithCompletionHandler(answer); };
    // A grab under Wayland is what asks the portal; nothing to ask before it.
    system.promptScreenAccess = [] {};
    system.showPermissionWindow = [](int mask, std::function<void()> closed) {
        KLPermissionAlertService::permissionAlertServiceHandler()->startAlertSession(0, mask, 1, [closed](bool) { closed(); });
    };
    system.afterASecond = [](std::function<void()> work) { QTimer::singleShot(1000, std::move(work)); };
    return system;
}

KLRecordingPermissionCheck::KLRecordingPermissionCheck(System system)
    : mSystem(std::move(system))
{
}

int KLRecordingPermissionCheck::mediaMask(bool microphoneGranted, bool cameraGranted, bool mayAlert, bool screenRefusedBefore)
{
    int mask = 0;
    // One value stands for both media refused, so the user gets a single window for the two.
    if (!microphoneGranted)
        mask = cameraGranted ? MicrophoneRefused : BothRefused;
    else if (!cameraGranted)
        mask = CameraRefused;
    if (!mayAlert)
        mask = 0;
    // Added after the alert check on purpose of order: mayAlert silences the microphone and camera
    // part only, and a screen refusal is still reported.
    if (screenRefusedBefore)
        mask += ScreenRefused;
    return mask;
}

QVariantMap KLRecordingPermissionCheck::withoutRefused(QVariantMap values, bool microphoneGranted, bool cameraGranted)
{
    // Computer sound depends on the microphone's permission as well; a refusal takes both audio
    // choices out.
    if (!microphoneGranted) {
        values.remove(Values::kRecordAudioKey);
        values.remove(Values::kRecordSystemAudioKey);
    }
    if (!cameraGranted)
        values.remove(Values::kCameraKey);
    return values;
}

void KLRecordingPermissionCheck::checkMedium(Medium medium, std::function<void(bool granted)> next)
{
    const int status = mSystem.authorizationStatus(medium);
    if (status == Authorized) {
        // Known answers continue at once on the calling stack; only an undetermined medium waits
        // for the system.
        next(true);
        return;
    }
    if (status != NotDetermined) {
        next(false);
        return;
    }
    // The system shows its own prompt: ours would come on top of it.
    mMayAlert = false;
    mSystem.requestAccess(medium, std::move(next));
}

void KLRecordingPermissionCheck::requestAccessWithCompletionHandler(std::function<void(bool granted, bool askedFirst)> completion)
{
    const QVariantMap values = Values::load();
    const bool microphoneNeeded = Values::isOn(values, Values::kRecordAudioKey) || Values::isOn(values, Values::kRecordSystemAudioKey);
    const bool cameraNeeded = values.contains(Values::kCameraKey);
    // Reset for each run, because a prompt in an earlier run may have cleared it.
    mMayAlert = true;
    // Called with the microphone's answer, it returns the handler for the camera's, so both
    // results arrive in checkScreen() together.
    auto afterCamera = [this, completion](bool microphone) {
        return [this, completion, microphone](bool camera) {
            // The system's answers come on any thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [this, completion, microphone, camera] { checkScreen(microphone, camera, completion); },
                Qt::QueuedConnection);
        };
    };
    auto cameraStep = [this, cameraNeeded, afterCamera](bool microphone) {
        if (cameraNeeded)
            checkMedium(Medium::Camera, afterCamera(microphone));
        else
            afterCamera(microphone)(true);
    };
    if (microphoneNeeded)
        checkMedium(Medium::Microphone, cameraStep);
    else
        cameraStep(true);
}

void KLRecordingPermissionCheck::checkScreen(bool microphoneGranted, bool cameraGranted, std::function<void(bool, bool)> completion)
{
    // Read before the request, which may change it: the mask needs to know whether the screen had
    // been refused earlier.
    const int state = mSystem.screenCaptureAuthorizationState();
    const bool askedFirst = state == KLScreenCaptureAccess::NotDetermined;
    bool screenGranted = false;
    // The answer lands in a local variable read on the next line, so this step relies on it
    // arriving before the call returns.
    mSystem.requestScreenAccess([&screenGranted](bool granted) { screenGranted = granted; });
    const int mask = mediaMask(microphoneGranted, cameraGranted, mMayAlert, !screenGranted && state == KLScreenCaptureAccess::Denied);
    // Saved before the completion runs, so a caller that loads the values then no longer finds the
    // refused media. They are loaded afresh to keep changes made while the prompts were open.
    Values::save(withoutRefused(Values::load(), microphoneGranted, cameraGranted));
    if (mask == 0) {
        completion(screenGranted, askedFirst);
        return;
    }
    if (!screenGranted)
        mSystem.afterASecond(mSystem.promptScreenAccess);
    mSystem.showPermissionWindow(mask, [this, completion, askedFirst] {
        // Asked again once the window has closed, as the user may have granted access in the
        // meantime.
        completion(mSystem.screenCaptureAuthorizationState() == KLScreenCaptureAccess::Authorized, askedFirst);
    });
}
