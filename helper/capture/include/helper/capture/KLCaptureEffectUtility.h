#pragma once

#include <QString>
#include <functional>

// The feedback of a capture: the click sound "capture_click" when
// "PlayClickSound" is on, and a white flash over every display when
// "ShowFlashLight" is on. The completion runs on the main thread 0.31 s after
// the flash starts, with or without the flash, so the flash is gone before
// the picture is taken.
class KLCaptureEffectUtility
{
public:
    inline static const QString kShowFlashLightKey = QStringLiteral("ShowFlashLight");
    inline static const QString kPlayClickSoundKey = QStringLiteral("PlayClickSound");
    static constexpr int kFlashMilliseconds = 100;
    static constexpr int kAfterFlashMilliseconds = 210;

    KLCaptureEffectUtility() = delete;

    // Plays the click through the sound server on a thread of the global
    // pool and returns at once; where no server answers the capture is silent.
    static void playClickSoundForCapture();
    static void flashScreenForCapture(std::function<void()> completion);
};
