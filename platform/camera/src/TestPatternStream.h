#pragma once

#include "platform/camera/Cameras.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

// The stream of a test camera: TestPattern frames at the settings' rate on a
// thread of its own, until the camera's file goes.
class TestPatternStream : public CameraStream
{
public:
    TestPatternStream(CameraStreamSettings settings, QString file, FrameHandler frames, EndHandler ended);
    ~TestPatternStream() override;

    const CameraStreamSettings &settings() const override { return mSettings; }

private:
    void run();
    std::optional<Error> cameraEnded() const;
    // Waits until `deadline` or the stream is stopped; whether it was stopped.
    bool waitUntil(std::chrono::steady_clock::time_point deadline);

    const CameraStreamSettings mSettings;
    const QString mFile;
    FrameHandler mFrames;
    EndHandler mEnded;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStopping = false;
    std::thread mThread;
};

} // namespace platform
