#pragma once

#include "helper/recording/KLVideoRecoder.h"
#include "helper/recording/RecordingSetup.h"

#include "platform/av/VideoFrame.h"
#include "platform/capture/ScreenGrabber.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// What both image readers share: a picture grabbed every 1/frame rate s
// on a queue of the reader's own ("mediaInputQueue"), each tick due one
// period after the one before (the cadence does not drift with the time a
// grab takes), handed to the creator there with the time frame number /
// frames per second. A tick that grabs nothing uses up its number all the
// same; after stop() at most one more tick runs, and it grabs nothing.
class KLPollingReader : public KLVideoRecoder
{
public:
    inline static const QString kQueueLabel = QStringLiteral("mediaInputQueue");

    // Takes the display, the frame rate and the window of the setup; grabs
    // through `grabber` (one of the session's own when none is given).
    KLPollingReader(const RecordingSetup &setup, std::unique_ptr<platform::ScreenGrabber> grabber);
    ~KLPollingReader() override;

    void start() override;
    void stop() override;
    void pauseOrResumeRecording(bool) override {}
    void cancel() override {}
    double startTime() const override { return 0; }
    // 2 when the display has two device pixels a point or more, else 1.
    double scaleFactor() const override { return mScaleFactor; }
    void setCreator(KLVideoCreator *creator) override { mCreator = creator; }

protected:
    // Ends the polling and waits for the queue's last tick: readers call it
    // in their destructors, before what their grabs use goes.
    void endPolling();
    // The picture of one tick, on the reader's queue.
    virtual platform::Result<QImage> grab(platform::ScreenGrabber &grabber) = 0;
    quint32 windowId() const { return mWindowId; }
    quint32 displayId() const { return mDisplayId; }

private:
    void run();
    void deliver(const QImage &picture, quint32 counter);

    std::unique_ptr<platform::ScreenGrabber> mGrabber;
    double mFps = 0;
    quint32 mWindowId = 0;
    quint32 mDisplayId = 0;
    double mScaleFactor = 1.0;
    std::atomic<KLVideoCreator *> mCreator = nullptr;
    std::atomic<bool> mStopRecording = false;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mEnding = false;
    platform::FramePool mPool;
    std::unique_ptr<QThread> mVideoQueue;
};
