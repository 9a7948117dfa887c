/*
 * Grabs a rectangle of the X11 root window at a fixed rate and hands the pictures to the caller's
 * handler. prepare() must succeed first: it fixes the area in native pixels, allocates the buffers
 * and makes the pointer painter, and start() then runs tick() on the cadence's thread. A tick
 * drains the X events, works out the area, skips the grab when nothing changed, takes a free
 * buffer, grabs into it, paints the pointer and hands the frame on. It reads the settings, area
 * and buffers without a lock, so prepare() refuses while the cadence runs.
 */
#include "platform/capture/ScreenStreamXcb.h"

#include "CaptureLog.h"
#include "DesktopSession.h"
#include "RandrLayout.h"
#include "StreamCadence.h"
#include "StreamCounters.h"
#include "XcbConnection.h"
#include "XcbDamageWatch.h"
#include "XcbExtensions.h"
#include "XcbImageReader.h"
#include "XcbPointerPainter.h"
#include "XcbSharedSegment.h"
#include "platform/capture/CaptureError.h"

#include <cstring>
#include <xcb/shm.h>

namespace platform {

namespace {

const QString kXcbStreamName = QStringLiteral("X11 screen stream");
constexpr uint32_t kEveryPlane = ~0u;
constexpr int kHighestFrameRate = 240;

} // namespace

ScreenStreamXcb::ScreenStreamXcb(const QByteArray &displayName)
    : mConnection(XcbConnection::connect(displayName)), mCounters(std::make_unique<StreamCounters>(kXcbStreamName)), mCadence(std::make_unique<StreamCadence>())
{
}

// The tick captures this, so the thread must have ended before the members it uses are destroyed.
ScreenStreamXcb::~ScreenStreamXcb()
{
    stop();
}

QString ScreenStreamXcb::unavailableReason()
{
    return DesktopSession::x11UnavailableReason();
}

QString ScreenStreamXcb::name() const
{
    return kXcbStreamName;
}

ScreenStreamStatistics ScreenStreamXcb::statistics() const
{
    return mCounters->statistics();
}

Error ScreenStreamXcb::prepare(const ScreenStreamSettings &settings)
{
    if (mCadence->isRunning())
        return captureError(kCaptureFailed, kXcbStreamName, QStringLiteral("The stream is running."));
    if (mConnection->openError())
        return captureError(kCaptureUnavailable, kXcbStreamName, mConnection->openError().localizedDescription());
    if (const Error error = mConnection->check(kXcbStreamName))
        return error;
    if (settings.framesPerSecond < 1 || settings.framesPerSecond > kHighestFrameRate)
        return captureError(kCaptureUnsupported, kXcbStreamName,
                            QStringLiteral("A stream of %1 frames a second is not recorded.").arg(settings.framesPerSecond));
    const uint8_t depth = mConnection->screen()->root_depth;
    if (const Error error = XcbImageReader::checkFormat(*mConnection, depth))
        return error;
    // prepareArea() reads mSettings, and prepareBuffers() sizes the buffers by the mArea it sets,
    // so the order of these three steps matters.
    mSettings = settings;
    if (const Error error = prepareArea())
        return error;
    prepareBuffers();
    mPainter = std::make_unique<XcbPointerPainter>(*mConnection);
    if (settings.drawsPointer && !mPainter->canDrawPointer())
        qCWarning(lcCapture).noquote() << kXcbStreamName << "cannot draw the pointer: the X server has no XFixes";
    if (settings.highlightsClicks && !mPainter->canShowClicks())
        qCWarning(lcCapture).noquote() << kXcbStreamName << "cannot show clicks: the X server has no XInput 2";
    mDamage = settings.skipsUnchangedFrames ? std::make_unique<XcbDamageWatch>(*mConnection) : nullptr;
    return {};
}

Error ScreenStreamXcb::prepareArea()
{
    const NativeSpace space = RandrLayout::read(*mConnection);
    const QList<Display> &displays = space.displays();
    const auto display = std::find_if(displays.begin(), displays.end(), [this](const Display &d) {
        // Display id 0 picks the main display.
        return mSettings.displayId == 0 ? d.isMain : d.id == mSettings.displayId;
    });
    if (display == displays.end())
        return captureError(kCaptureNothingToGrab, kXcbStreamName, QStringLiteral("There is no display %1.").arg(mSettings.displayId));
    const QRect root(0, 0, mConnection->screen()->width_in_pixels, mConnection->screen()->height_in_pixels);
    // Cut to the root, since the X server refuses a GetImage that reaches beyond the screen.
    mDisplay = space.rectToNative(display->frame).intersected(root);
    // An empty area in the settings means the whole display; one that reaches over its edge is cut
    // to the part on it.
    mArea = mSettings.area.isEmpty() ? mDisplay : space.rectToNative(mSettings.area).intersected(mDisplay);
    if (mArea.isEmpty())
        return captureError(kCaptureNothingToGrab, kXcbStreamName, QStringLiteral("The area lies off the display."));
    return {};
}

void ScreenStreamXcb::prepareBuffers()
{
    mSegments.clear();
    mBuffers.clear();
    // Four bytes a pixel with no padding between rows: 1920 x 1080 takes 8,294,400 bytes.
    const size_t bytes = size_t(mArea.width()) * size_t(mArea.height()) * 4;
    if (XcbExtensions::hasSharedMemory(mConnection->get())) {
        for (int i = 0; i < kBuffers; ++i) {
            std::unique_ptr<XcbSharedSegment> segment = XcbSharedSegment::attach(*mConnection, bytes);
            if (!segment)
                break;
            mSegments.push_back(std::move(segment));
        }
    }
    // Either all buffers are shared segments or none is: memoryOf() and grab() choose the path by
    // whether mSegments is empty, so a partly filled list is dropped below.
    if (mSegments.size() == kBuffers)
        return;
    qCInfo(lcCapture).noquote() << kXcbStreamName << "reads through GetImage: the X server shares no memory with this process";
    mSegments.clear();
    for (int i = 0; i < kBuffers; ++i)
        mBuffers.emplace_back(qsizetype(bytes));
}

Error ScreenStreamXcb::start(FrameHandler handler)
{
    if (mArea.isEmpty())
        return captureError(kCaptureFailed, kXcbStreamName, QStringLiteral("The stream was not prepared."));
    if (mCadence->isRunning())
        return captureError(kCaptureFailed, kXcbStreamName, QStringLiteral("The stream is running."));
    // tick() uses all this on the cadence's thread, so it is set before that thread starts. The
    // zeroed delivered count also makes the first tick grab even on a still screen.
    mHandler = std::move(handler);
    mCounters->reset();
    mLastPointer.reset();
    mLastArea = QRect();
    mCadence->start(
        "screen stream", mSettings.framesPerSecond, [this](qint64 now) { tick(now); },
        [this](quint64 missed, qint64 now) { mCounters->dropped(missed, now, "a grab took longer than a frame's time"); });
    return {};
}

void ScreenStreamXcb::stop()
{
    // A repeated stop, as from the destructor, returns here, so the totals are logged once a run.
    if (!mCadence->isRunning())
        return;
    mCadence->stop();
    mCounters->logTotals();
}

void ScreenStreamXcb::handleEvents(qint64 now)
{
    // Takes the events that are waiting without blocking for more. The damage watch sees only
    // those the painter does not claim, and each event is memory from xcb that must be freed here.
    while (xcb_generic_event_t *event = xcb_poll_for_event(mConnection->get())) {
        if (!mPainter->handleEvent(event, now) && mDamage)
            mDamage->handleEvent(event);
        std::free(event);
    }
}

std::optional<QPoint> ScreenStreamXcb::pointerLocation()
{
    xcb_connection_t *c = mConnection->get();
    const XcbReply<xcb_query_pointer_reply_t> reply(xcb_query_pointer_reply(c, xcb_query_pointer(c, mConnection->root()), nullptr));
    // The pointer may be on another X screen, where its coordinates say nothing about this one.
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return QPoint(reply->root_x, reply->root_y);
}

// The area of the same size with the pointer in its middle, kept on its display.
QRect ScreenStreamXcb::areaAround(const QPoint &pointer) const
{
    QRect moved = mArea;
    moved.moveCenter(pointer);
    // mArea lies within mDisplay, so the upper bound is never below the lower. QRect's right() is
    // the last pixel inside, hence the + 1: on a display from 0 to 1919, an area 800 wide has its
    // left edge at 1920 - 800 = 1120 at most.
    moved.moveLeft(qBound(mDisplay.left(), moved.left(), mDisplay.right() + 1 - moved.width()));
    moved.moveTop(qBound(mDisplay.top(), moved.top(), mDisplay.bottom() + 1 - moved.height()));
    return moved;
}

bool ScreenStreamXcb::changedSince(const QRect &area, const std::optional<QPoint> &pointer, qint64 now)
{
    // Both are asked on every check, outside the expression below, whose short circuit could skip
    // one.
    const bool damaged = mDamage->takeDamage(area);
    const bool pictureChanged = mPainter->pictureChanged(now, mSettings.drawsPointer, mSettings.highlightsClicks);
    // Until one frame has gone out every tick counts as changed, so a failed first grab is tried
    // again.
    if (mCounters->statistics().delivered == 0)
        return true;
    return damaged || area != mLastArea || pictureChanged || (mSettings.drawsPointer && pointer != mLastPointer);
}

const FrameMemory &ScreenStreamXcb::memoryOf(int buffer) const
{
    return mSegments.empty() ? mBuffers[size_t(buffer)] : mSegments[size_t(buffer)]->memory();
}

// Gives -1 when the consumer still holds all the buffers; tick() then drops the frame rather than
// wait.
int ScreenStreamXcb::freeBuffer() const
{
    for (int i = 0; i < kBuffers; ++i)
        if (!memoryOf(i).isLent())
            return i;
    return -1;
}

Error ScreenStreamXcb::grab(int buffer, const QRect &area)
{
    xcb_connection_t *c = mConnection->get();
    xcb_generic_error_t *problem = nullptr;
    if (!mSegments.empty()) {
        const XcbReply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(
            c,
            xcb_shm_get_image(c, mConnection->root(), int16_t(area.x()), int16_t(area.y()), uint16_t(area.width()),
                              uint16_t(area.height()), kEveryPlane, XCB_IMAGE_FORMAT_Z_PIXMAP, mSegments[size_t(buffer)]->id(), 0),
            &problem));
        const XcbReply<xcb_generic_error_t> error(problem);
        if (reply)
            return {};
    } else {
        const XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, mConnection->root(), int16_t(area.x()), int16_t(area.y()),
                          uint16_t(area.width()), uint16_t(area.height()), kEveryPlane),
            &problem));
        const XcbReply<xcb_generic_error_t> error(problem);
        const size_t bytes = size_t(area.width()) * size_t(area.height()) * 4;
        // The length is checked before the copy, which would otherwise read past the end of a
        // shorter reply.
        if (reply && size_t(xcb_get_image_data_length(reply.get())) >= bytes) {
            std::memcpy(memoryOf(buffer).bits(), xcb_get_image_data(reply.get()), bytes);
            return {};
        }
    }
    return Error::make(kCaptureErrorDomain, kCaptureFailed, QStringLiteral("The X server did not hand over the picture."));
}

void ScreenStreamXcb::tick(qint64 now)
{
    handleEvents(now);
    const bool needsPointer = mSettings.drawsPointer || mSettings.highlightsClicks || mSettings.followsPointer;
    const std::optional<QPoint> pointer = needsPointer ? pointerLocation() : std::nullopt;
    const QRect area = mSettings.followsPointer && pointer ? areaAround(*pointer) : mArea;
    if (mDamage && !changedSince(area, pointer, now)) {
        mCounters->unchanged();
        return;
    }
    const int buffer = freeBuffer();
    if (buffer < 0) {
        mCounters->dropped(1, now, "every buffer was still held by the consumer");
        return;
    }
    // Taken before the grab, so the time the server needs is not added to the frame's timestamp.
    const qint64 grabbedAt = StreamCadence::now();
    if (const Error error = grab(buffer, area)) {
        if (!std::exchange(mGrabFailureLogged, true))
            qCWarning(lcCapture).noquote() << kXcbStreamName << error.localizedDescription();
        mCounters->dropped(1, now, "the X server did not hand over the picture");
        return;
    }
    const FrameMemory &memory = memoryOf(buffer);
    const qsizetype stride = qsizetype(area.width()) * 4;
    if (pointer) {
        // The image wraps the buffer without a copy, so the painter draws straight into the frame.
        QImage view(memory.bits(), area.width(), area.height(), stride, QImage::Format_RGB32);
        mPainter->paint(view, area.topLeft(), *pointer, now, mSettings.drawsPointer, mSettings.highlightsClicks);
    }
    mLastPointer = pointer;
    mLastArea = area;
    mCounters->delivered();
    // The handler runs on the cadence's thread: a slow one delays the ticks, and those missed are
    // counted as dropped.
    mHandler(ScreenFrame { memory.frame(mFormat, area.size(), stride), grabbedAt });
}

} // namespace platform
