#pragma once

#include "QFCaptureKit/QFCaptureKitExport.h"
#include "QFCaptureKit/QFSampleBuffer.h"

#include <QString>

#include <functional>
#include <optional>

// Decides whether the preview skips a frame that follows the one before it
// sooner than the machine can show: a frame too soon starts a run of skipped
// frames that ends at the next key frame. The target rate comes from a table
// of machine models; every other machine (every one whose firmware names it
// otherwise, as all Linux machines do) answers -1, and nothing is skipped.
class QFCAPTUREKIT_EXPORT QFFPSObserver
{
public:
    using Completion = std::function<void(bool dropForPreview, bool dropForRecording)>;

    // The target of this machine.
    QFFPSObserver();
    explicit QFFPSObserver(int targetFps);

    // The target frames per second of a machine model; -1 for none.
    static int targetFPS(const QString &model);
    // The target of the machine this runs on.
    static int targetFPS();

    // Calls completion once, before returning; a frame is never dropped for the recording.
    void didReceiveFrame(const QFSampleBuffer &sample, bool isKeyFrame, const Completion &completion);

    std::optional<platform::MediaTime> startTime;
    int targetFps = -1;
    bool isFrameDropped = false;
    double frameDuration = 0;
};
