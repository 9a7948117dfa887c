#pragma once

#include <QVariantMap>

#include <functional>

// Whether this session lets the helper record what the user chose: the
// microphone (also for the computer's sound), the camera and the screen.
// Refused inputs are taken out of the recording assistant's stored values;
// a refused screen ends the attempt. Where something was refused before, the
// permission window explains it.
//
// On a desktop Linux session the microphone and the camera need no
// permission: their status is always "authorized". The screen is always
// allowed under X11; under Wayland the desktop's screen-cast portal answers
// at each recording. The rules for refusals stay, fed by those answers.
class KLRecordingPermissionCheck
{
public:
    // The authorization status of a medium.
    enum Status {
        NotDetermined = 0,
        Authorized = 3,
    };
    enum class Medium { Microphone,
                        Camera };
    // The permission window's media bits.
    enum Mask {
        MicrophoneRefused = 3,
        CameraRefused = 4,
        BothRefused = 7,
        ScreenRefused = 8,
    };

    struct System
    {
        std::function<int(Medium medium)> authorizationStatus;
        // Asks the user (the system's prompt); answers once.
        std::function<void(Medium medium, std::function<void(bool granted)> answer)> requestAccess;
        // 0 never asked, 1 granted, 2 asked before and not granted.
        std::function<int()> screenCaptureAuthorizationState;
        std::function<void(std::function<void(bool granted)> answer)> requestScreenAccess;
        // The system's own prompt for the screen.
        std::function<void()> promptScreenAccess;
        // The permission window for the mask; `closed` runs once it is.
        std::function<void(int mask, std::function<void()> closed)> showPermissionWindow;
        // Runs work on the main thread 1 second from now.
        std::function<void(std::function<void()> work)> afterASecond;
    };

    // This session's answers: the screen-capture access of the capture code,
    // the permission window of the shared interface.
    static System desktopSession();

    explicit KLRecordingPermissionCheck(System system);

    // Calls completion exactly once with whether the screen may be recorded
    // and whether its permission was asked for the first time.
    void requestAccessWithCompletionHandler(std::function<void(bool granted, bool askedFirst)> completion);

    // The permission window's mask for these answers; 0 shows none.
    static int mediaMask(bool microphoneGranted, bool cameraGranted, bool mayAlert, bool screenRefusedBefore);
    // The values without the inputs that were refused.
    static QVariantMap withoutRefused(QVariantMap values, bool microphoneGranted, bool cameraGranted);

private:
    void checkMedium(Medium medium, std::function<void(bool granted)> next);
    void checkScreen(bool microphoneGranted, bool cameraGranted, std::function<void(bool, bool)> completion);

    System mSystem;
    bool mMayAlert = true;
};
