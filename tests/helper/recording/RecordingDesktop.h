#pragma once

#include "testsupport/PrivateSoundServer.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TonePlayer.h"
#include "testsupport/XvfbDisplay.h"

#include "helper/recording/RecordingSetup.h"

#include <QRect>

#include <memory>

// The recording settings of RecordingDesktop::kWindow's area on the first of
// the displays at 30 frames a second, with the microphone and, when asked,
// the computer's sound.
RecordingSetup recordingSettings(const QList<platform::Display> &displays, bool systemAudio);

// A desktop to record: an X server of the test's own with a window of a
// colour the test changes, and a sound server of its own whose microphone
// ("Microphone") is an 880 Hz tone and whose virtual device ("SonvexAudio",
// a null sink standing in for it) plays what the test plays into it; a
// machine without a microphone has the virtual device only. The process's
// display, sound server and display list point at them while the object
// lives; the recordings are set up with its displays.
class RecordingDesktop
{
public:
    static constexpr QRect kWindow { 200, 150, 320, 240 };
    static constexpr int kMicrophoneFrequency = 880;
    static constexpr int kComputerFrequency = 440;

    explicit RecordingDesktop(bool withMicrophone = true);
    ~RecordingDesktop();

    // Why it cannot serve (no PulseAudio program here); empty when it can.
    QString unavailableReason() const;
    bool isRunning() const;

    // The recording settings of the window's area at 30 frames a second,
    // with or without the computer's sound.
    RecordingSetup settings(bool systemAudio = true) const { return recordingSettings(mDisplays, systemAudio); }
    void setColour(QRgb colour);
    // The tone played into the virtual device.
    TonePlayer &computerSound() { return *mTone; }
    PrivateSoundServer &soundServer() { return mSound; }
    const QByteArray &displayName() const { return mDisplayName; }

private:
    XvfbDisplay mDisplay;
    QByteArray mDisplayName;
    std::unique_ptr<TestDesktop> mDesktop;
    PrivateSoundServer mSound;
    std::unique_ptr<TonePlayer> mTone;
    quint32 mWindow = 0;
    QList<platform::Display> mDisplays;
};
