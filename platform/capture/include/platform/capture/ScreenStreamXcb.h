#pragma once

#include "platform/capture/ScreenStream.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

namespace platform {

class StreamCadence;
class StreamCounters;
class XcbConnection;
class XcbDamageWatch;
class XcbPointerPainter;
class XcbSharedSegment;

// The X11 desktop as a stream, on a connection of its own that only the
// stream's thread uses once it runs: the root window's rectangle is read into
// kBuffers shared memory segments in turn (MIT-SHM; plain GetImage into
// buffers of the process where the server cannot share memory), and a frame
// is a view of its segment, no copy. The pointer is drawn in from XFixes'
// picture, clicks are ringed from XInput 2's raw button presses, and with
// skipsUnchangedFrames a frame goes on only when Damage reports a change
// within the rectangle or the pointer moved.
class ScreenStreamXcb : public ScreenStream
{
public:
    static constexpr int kBuffers = 6;

    // The display named, or $DISPLAY.
    explicit ScreenStreamXcb(const QByteArray &displayName = {});
    ~ScreenStreamXcb() override;

    static QString unavailableReason();

    QString name() const override;
    Error prepare(const ScreenStreamSettings &settings) override;
    QSize frameSize() const override { return mArea.size(); }
    Error start(FrameHandler handler) override;
    void stop() override;
    ScreenStreamStatistics statistics() const override;

    bool usesSharedMemory() const { return !mSegments.empty(); }

private:
    Error prepareArea();
    void prepareBuffers();
    void tick(qint64 now);
    void handleEvents(qint64 now);
    std::optional<QPoint> pointerLocation();
    QRect areaAround(const QPoint &pointer) const;
    bool changedSince(const QRect &area, const std::optional<QPoint> &pointer, qint64 now);
    const FrameMemory &memoryOf(int buffer) const;
    int freeBuffer() const;
    Error grab(int buffer, const QRect &area);

    std::unique_ptr<XcbConnection> mConnection;
    ScreenStreamSettings mSettings;
    QRect mDisplay; // root coordinates
    QRect mArea;
    PixelFormat mFormat = PixelFormat::Xrgb32;
    // The buffers: the segments, or memory of the process's own without them.
    std::vector<std::unique_ptr<XcbSharedSegment>> mSegments;
    std::vector<FrameMemory> mBuffers;
    std::unique_ptr<XcbPointerPainter> mPainter;
    std::unique_ptr<XcbDamageWatch> mDamage;
    FrameHandler mHandler;
    std::optional<QPoint> mLastPointer;
    QRect mLastArea;
    bool mGrabFailureLogged = false;
    std::unique_ptr<StreamCounters> mCounters;
    std::unique_ptr<StreamCadence> mCadence;
};

} // namespace platform
