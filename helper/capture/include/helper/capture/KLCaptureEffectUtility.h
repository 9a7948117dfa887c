#pragma once

#include <QString>

// The feedback of a capture: the click sound "capture_click" when
// "PlayClickSound" is on, and a white flash over every display for 0.1 s
// when "ShowFlashLight" is on, shown once the picture is taken: it never
// delays the grab or the save.
class KLCaptureEffectUtility
{
public:
    inline static const QString kShowFlashLightKey = QStringLiteral("ShowFlashLight");
    inline static const QString kPlayClickSoundKey = QStringLiteral("PlayClickSound");
    static constexpr int kFlashMilliseconds = 100;

    KLCaptureEffectUtility() = delete;

    // Plays the click through the sound server on a thread of the global
    // pool and returns at once; where no server answers the capture is silent.
    static void playClickSoundForCapture();
    static void flashScreenForCapture();
};
