#pragma once

#include "platform/av/VideoFrame.h"
#include "platform/foundation/Error.h"

#include <QRectF>
#include <QSize>

#include <functional>
#include <memory>

namespace platform {

// One picture of a screen stream and the moment it was grabbed, on the steady
// clock (CLOCK_MONOTONIC) that recorded sound is stamped on. The pixels are
// the stream's: a frame held on to keeps its buffer from the next grabs.
struct ScreenFrame
{
    VideoFrame image;
    qint64 grabbedAtNanoseconds = 0;
};

// What a screen stream records.
struct ScreenStreamSettings
{
    // The display recorded (Display::id); 0 for the main display.
    quint32 displayId = 0;
    // The part recorded, in the global y-up points of Display::frame; empty
    // for the whole display. Cut to the display.
    QRectF area;
    int framesPerSecond = 30;
    bool drawsPointer = true;
    // A click shows as a ring around the pointer for a moment.
    bool highlightsClicks = false;
    // The area keeps its size and moves with the pointer within its display.
    bool followsPointer = false;
    // A frame in which nothing changed (no damage, the pointer where it was)
    // is not handed on.
    bool skipsUnchangedFrames = false;
};

// How a stream went: frames handed on, frames dropped because every buffer
// was still held by the consumer (it could not take them in time), frames
// left out because nothing had changed.
struct ScreenStreamStatistics
{
    quint64 delivered = 0;
    quint64 dropped = 0;
    quint64 unchanged = 0;
};

// Frames of a display's rectangle at a frame rate, grabbed on a thread of the
// stream's own into a few buffers used in turn (no memory is taken per frame)
// and handed to the consumer there. A frame comes every 1/framesPerSecond s
// on a fixed cadence; a frame the consumer has no buffer free for is
// dropped, counted and logged, never lost silently.
//
// Back-ends: ScreenStreamXcb (X11: shared memory grabs, the pointer from
// XFixes, clicks from XInput 2, changes from Damage), ScreenStreamPortal (the
// desktop portal's ScreenCast over PipeWire, Wayland) and NullScreenStream,
// chosen by platform::loadBackend() under the name "screenstream" ("x11",
// "portal", "null"). One stream records once; prepare() and start() are
// called on the main thread.
class ScreenStream
{
public:
    using FrameHandler = std::function<void(const ScreenFrame &)>;

    // Stops the stream.
    virtual ~ScreenStream() = default;

    virtual QString name() const = 0;
    // Sets the stream up (on the portal, asks the user which screen); after
    // it, frameSize() tells the size of the frames.
    virtual Error prepare(const ScreenStreamSettings &settings) = 0;
    virtual QSize frameSize() const = 0;
    // Starts grabbing; `handler` runs on the stream's thread for every frame.
    virtual Error start(FrameHandler handler) = 0;
    // Stops grabbing; no handler runs once it returns. Logs what was dropped.
    // Called while prepare() still waits for the user's answer (from an event
    // handled meanwhile), it withdraws the question: prepare() returns
    // kCaptureRefused.
    virtual void stop() = 0;
    virtual ScreenStreamStatistics statistics() const = 0;

    // A stream of the back-end that serves this session (the choice and its
    // reasons are logged).
    static std::unique_ptr<ScreenStream> create();
};

} // namespace platform
