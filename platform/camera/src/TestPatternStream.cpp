/*
 * Draws numbered test pictures on a worker thread that the constructor starts and the destructor
 * joins. Each round waits for the next frame's deadline, checks the camera's file, then draws into
 * a pooled picture and passes it to the frame handler. The loop ends when the destructor sets
 * mStopping under mMutex, or when the file is gone or names a fault; only the latter is told to
 * the end handler.
 */
#include "TestPatternStream.h"

#include "MonotonicTime.h"

#include "platform/camera/TestPattern.h"
#include "platform/camera/TestPatternCameras.h"

#include <QFile>

namespace platform {

TestPatternStream::TestPatternStream(CameraStreamSettings settings, QString file, FrameHandler frames,
                                     EndHandler ended)
    : mSettings(std::move(settings)), mFile(std::move(file)), mFrames(std::move(frames)), mEnded(std::move(ended))
{
    mThread = std::thread([this] { run(); });
}

TestPatternStream::~TestPatternStream()
{
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWake.notify_all();
    // Both handlers run on the worker, so the stream must not be destroyed from inside one: the
    // thread would be joining itself.
    mThread.join();
}

bool TestPatternStream::waitUntil(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(mMutex);
    return mWake.wait_until(lock, deadline, [this] { return mStopping; });
}

// The camera's file gone, or naming a fault now.
std::optional<Error> TestPatternStream::cameraEnded() const
{
    QFile file(mFile);
    if (!file.open(QIODevice::ReadOnly))
        return Error::make(kCameraErrorDomain, kCameraDisconnected,
                           QStringLiteral("The camera %1 was disconnected.").arg(mSettings.cameraId));
    return TestPatternCameras::faultOf(file.readAll(), mSettings.cameraId);
}

void TestPatternStream::run()
{
    const double rate = mSettings.frameRate > 0 ? mSettings.frameRate : 30.0;
    const auto period = std::chrono::nanoseconds(qint64(1e9 / rate));
    const QSize size = mSettings.format.size;
    FramePool pool;
    const auto start = std::chrono::steady_clock::now();
    const qint64 startNanoseconds = monotonicNanoseconds();
    for (quint64 number = 0;; ++number) {
        // Deadlines are counted from the start, not from the last frame, so a slow round does not
        // shift the later ones. At 30 frames a second the period is 33333333 ns and frame 30 is
        // due 999999990 ns after the start. A deadline already past returns at once.
        if (waitUntil(start + period * number))
            return;
        if (std::optional<Error> ended = cameraEnded()) {
            mEnded(*ended);
            return;
        }
        CameraFrame frame;
        frame.picture = pool.frame(PixelFormat::Rgb32, size);
        // A round without a picture still uses up its number, so the receiver sees a gap in the
        // sequence.
        if (frame.picture.isNull())
            continue;
        frame.capturedAtNanoseconds = monotonicNanoseconds();
        QImage image(frame.picture.bits(), size.width(), size.height(), frame.picture.stride(), QImage::Format_RGB32);
        TestPattern::draw(image, number, (frame.capturedAtNanoseconds - startNanoseconds) / 1000000000);
        frame.sequence = number;
        frame.keyFrame = true;
        mFrames(frame);
    }
}

} // namespace platform
