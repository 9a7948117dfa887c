/*
 * Grabs pictures at a fixed rate on a thread of its own and passes them to the creator as video
 * frames. start launches the thread; stop merely asks it to leave at its next tick, while
 * endPolling wakes it and waits for its end.
 */
#include "helper/recording/KLPollingReader.h"

#include "helper/recording/KLVideoCreator.h"

#include <chrono>
#include <cstring>

KLPollingReader::KLPollingReader(const RecordingSetup &setup, std::unique_ptr<platform::ScreenGrabber> grabber)
    : mGrabber(grabber ? std::move(grabber) : platform::ScreenGrabber::create()), mFps(setup.framesPerSecond), mWindowId(setup.windowId.value_or(0)), mDisplayId(setup.displayId)
{
    for (const platform::Display &display : setup.displays)
        if (display.id == mDisplayId)
            mScaleFactor = display.scale >= 2 ? 2.0 : 1.0;
}

KLPollingReader::~KLPollingReader()
{
    // The thread uses the members, so it must have ended before they are destroyed.
    endPolling();
}

void KLPollingReader::endPolling()
{
    if (!mVideoQueue)
        return;
    {
        // Under the lock, the flag cannot change between the thread's check of it and its going to
        // sleep, which would lose the wake-up.
        const std::lock_guard lock(mMutex);
        mEnding = true;
    }
    mWake.notify_all();
    mVideoQueue->wait();
    mVideoQueue.reset();
}

void KLPollingReader::start()
{
    if (mVideoQueue || mFps <= 0)
        return;
    mVideoQueue.reset(QThread::create([this] { run(); }));
    mVideoQueue->setObjectName(kQueueLabel);
    mVideoQueue->start();
}

void KLPollingReader::stop()
{
    mStopRecording = true;
}

void KLPollingReader::run()
{
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / mFps));
    auto due = std::chrono::steady_clock::now() + period;
    quint32 counter = 0;
    for (;;) {
        {
            std::unique_lock lock(mMutex);
            if (mWake.wait_until(lock, due, [this] { return mEnding; }))
                return;
        }
        if (mStopRecording)
            return;
        // Counted even if the grab fails, so a lost picture leaves a gap and later ones keep their
        // time.
        ++counter;
        if (platform::Result<QImage> picture = grab(*mGrabber))
            deliver(*picture, counter);
        // Adding to the due time, not to the present, avoids drift; after a slow grab the next
        // waits are shorter or none.
        due += period;
    }
}

// The picture's pixels in a frame of 32-bit BGRA pixels that holds them.
void KLPollingReader::deliver(const QImage &picture, quint32 counter)
{
    KLVideoCreator *creator = mCreator;
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    platform::VideoFrame frame = mPool.frame(platform::PixelFormat::Argb32, pixels.size());
    if (!creator || frame.isNull())
        return;
    // Copied row by row, because the frame's stride may be longer than the picture's 4 bytes per
    // pixel.
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(frame.bits() + y * frame.stride(), pixels.constScanLine(y), size_t(pixels.width()) * 4);
    // At 30 frames per second, tick 45 is stamped 45/30, or 1.5 seconds.
    creator->didCaptureVideoPixelBuffer(frame, platform::MediaTime(counter, qint32(mFps)));
}
