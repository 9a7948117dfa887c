#pragma once

#include <QString>
#include <functional>

// The feedback of a capture: a white flash over every display when
// "ShowFlashLight" is on. The completion runs on the main thread 0.31 s after
// the flash starts, with or without the flash, so the flash is gone before
// the picture is taken.
class KLCaptureEffectUtility
{
public:
    inline static const QString kShowFlashLightKey = QStringLiteral("ShowFlashLight");
    static constexpr int kFlashMilliseconds = 100;
    static constexpr int kAfterFlashMilliseconds = 210;

    KLCaptureEffectUtility() = delete;

    static void flashScreenForCapture(std::function<void()> completion);
};
