/*
 * Streams the screen through the desktop portal and PipeWire. prepare() opens the portal session
 * and the feed, waits for the picture size and fixes the crop and buffers; start() then sets the
 * cadence going. Two paths meet under mMutex: store() copies each arriving picture into a free
 * buffer and marks it newest, and tick() hands the newest one to the consumer at the frame rate.
 * stop() ends both and can also break off a prepare() that still waits for the user.
 */
#include "platform/capture/ScreenStreamPortal.h"

#include "CaptureLog.h"
#include "PipeWireScreenFeed.h"
#include "PortalBus.h"
#include "ScreenCastPortal.h"
#include "StreamCadence.h"
#include "StreamCounters.h"
#include "platform/capture/CaptureError.h"
#include "platform/capture/DisplayInfoQt.h"
#include "platform/capture/NativeSpace.h"
#include "platform/capture/ScreenGrabberPortal.h"
#include "platform/foundation/UserDefaults.h"

#include <QScopeGuard>

#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

const QString kPortalStreamName = QStringLiteral("desktop portal screen stream");
// How long the monitor's node may take to agree on its pictures.
constexpr std::chrono::seconds kFormatTimeout(10);

// The area in the desktop's layout (logical pixels, y down), through the
// display its centre lies on; empty when it lies on none.
QRectF logicalArea(const NativeSpace &space, const QRectF &area)
{
    const QRect pixels = space.rectToNative(area);
    for (const Display &display : space.displays()) {
        if (!display.frame.contains(area.center()))
            continue;
        const QPointF corner = space.rectToNative(display.frame).topLeft();
        // The display's corner stays where it is and the distance from it is divided by the scale.
        // On a display with its corner at (1920, 0) and scale 2, pixels at (2120, 100) sized 400
        // by 200 become (2020, 50) sized 200 by 100.
        return { corner + QPointF(pixels.topLeft() - corner) / display.scale, QSizeF(pixels.size()) / display.scale };
    }
    return {};
}

// Where the portal does not tell: the display the settings name, as Qt lays it out.
QRectF monitorOfSettings(const NativeSpace &space, quint32 displayId, const QSize &pictureSize)
{
    for (const Display &display : space.displays())
        if (displayId == 0 ? display.isMain : display.id == displayId)
            return { QPointF(space.rectToNative(display.frame).topLeft()), display.frame.size() };
    // With no matching display the picture counts as its own monitor at the origin, which makes
    // the crop's factors 1.
    return { QPointF(), QSizeF(pictureSize) };
}

} // namespace

ScreenStreamPortal::ScreenStreamPortal(const QString &busAddress, std::chrono::milliseconds timeout)
    : mConnectionName(PortalBus::connect(busAddress)), mTimeout(timeout), mCounters(std::make_unique<StreamCounters>(kPortalStreamName)), mCadence(std::make_unique<StreamCadence>())
{
}

ScreenStreamPortal::~ScreenStreamPortal()
{
    // A stream that was prepared but never started is not torn down by stop(), so feed and portal
    // are released here too. The feed goes first because it calls store() on this object, and the
    // bus connection last because the portal uses it.
    stop();
    mFeed.reset();
    mPortal.reset();
    PortalBus::disconnect(mConnectionName);
}

QString ScreenStreamPortal::unavailableReason(const QString &busAddress)
{
    return ScreenGrabberPortal::unavailableReason(busAddress);
}

QString ScreenStreamPortal::name() const
{
    return kPortalStreamName;
}

Error ScreenStreamPortal::prepare(const ScreenStreamSettings &settings)
{
    if (mFeed)
        return captureError(kCaptureFailed, kPortalStreamName, QStringLiteral("The stream was prepared before."));
    if (settings.highlightsClicks)
        return captureError(kCaptureUnsupported, kPortalStreamName,
                            QStringLiteral("Clicks cannot be highlighted on Wayland: the desktop tells programs nothing of them."));
    if (settings.followsPointer)
        qCInfo(lcCapture).noquote() << kPortalStreamName << "keeps the area where it is: Wayland does not tell where the pointer is";
    // Kept before the feed is opened, since prepareCrop() reads the area and display from it.
    mSettings = settings;
    return openFeed(settings);
}

Error ScreenStreamPortal::openFeed(const ScreenStreamSettings &settings)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    mPortal = std::make_unique<ScreenCastPortal>(PortalBus::of(mConnectionName), kPortalStreamName, mTimeout);
    const Result<ScreenCastPortal::Session> session = mPortal->open({ settings.drawsPointer, defaults.stringForKey(kRestoreTokenKey) });
    // Any early return below drops feed and portal again, and with mFeed empty prepare() can be
    // called anew. The guard is dismissed once everything has worked.
    auto closeSession = qScopeGuard([this] {
        mFeed.reset();
        mPortal.reset();
    });
    if (!session)
        return session.error();
    // A token serves once: the next session asks with the new one.
    if (session->restoreToken.isEmpty())
        defaults.removeObjectForKey(kRestoreTokenKey);
    else
        defaults.setObject(session->restoreToken, kRestoreTokenKey).ignore("logged: the user is asked again next time");
    mFeed = std::make_unique<PipeWireScreenFeed>(kPortalStreamName, [this](const FeedPicture &picture) { store(picture); });
    // The session is local to this method, so the feed gets a duplicate of the descriptor that
    // outlives it.
    if (const Error error = mFeed->open(::dup(session->pipeWire.fileDescriptor()), session->node))
        return error;
    const Result<QSize> size = mFeed->waitForSize(kFormatTimeout);
    if (!size)
        return size.error();
    if (const Error error = prepareCrop(*size, session->monitor))
        return error;
    closeSession.dismiss();
    return {};
}

Error ScreenStreamPortal::prepareCrop(const QSize &pictureSize, const std::optional<QRect> &monitor)
{
    const NativeSpace space = DisplayInfoQt::screenSpace();
    const QRect whole(QPoint(), pictureSize);
    QRect crop = whole;
    if (!mSettings.area.isEmpty()) {
        const QRectF shown = monitor ? QRectF(*monitor) : monitorOfSettings(space, mSettings.displayId, pictureSize);
        const QRectF area = logicalArea(space, mSettings.area).translated(-shown.topLeft());
        // The picture may have more pixels than the monitor's layout has units. For a picture of
        // 3840 by 2160 of a monitor laid out as 1920 by 1080 both factors are 2, and an area at
        // (100, 50) sized 400 by 300 gives the crop (200, 100) sized 800 by 600.
        const qreal across = pictureSize.width() / shown.width();
        const qreal down = pictureSize.height() / shown.height();
        // Fractions are rounded outwards so that no part of the area is lost, then the crop is
        // trimmed to the picture, because store() copies its lines without further checks.
        crop = QRectF(area.x() * across, area.y() * down, area.width() * across, area.height() * down).toAlignedRect() & whole;
    }
    if (crop.isEmpty())
        return captureError(kCaptureNothingToGrab, kPortalStreamName, QStringLiteral("The area lies off the screen chosen for recording."));
    // The feed is already open, so store() may run on its thread while these values change.
    const std::lock_guard lock(mMutex);
    mPictureSize = pictureSize;
    mCrop = crop;
    mBuffers.clear();
    for (int i = 0; i < kBuffers; ++i)
        mBuffers.emplace_back(qsizetype(crop.width()) * crop.height() * 4);
    return {};
}

Error ScreenStreamPortal::start(FrameHandler handler)
{
    if (!mFeed)
        return captureError(kCaptureFailed, kPortalStreamName, QStringLiteral("The stream was not prepared."));
    if (mCadence->isRunning())
        return captureError(kCaptureFailed, kPortalStreamName, QStringLiteral("The stream is running."));
    mHandler = std::move(handler);
    mCounters->reset();
    mCadence->start(
        "screen stream", mSettings.framesPerSecond, [this](qint64 now) { tick(now); },
        [this](quint64 missed, qint64 now) {
            const std::lock_guard lock(mMutex);
            mCounters->dropped(missed, now, "a frame took longer than a frame's time");
        });
    return {};
}

void ScreenStreamPortal::stop()
{
    // Stopped while the user is still asked which screen to share: the
    // question goes away and prepare() returns.
    if (mPortal)
        mPortal->cancel();
    // Before start() cancelling is all there is to do.
    if (!mCadence->isRunning())
        return;
    // The cadence is stopped first, then the feed, then the portal session that the feed comes
    // from.
    mCadence->stop();
    mFeed.reset();
    mPortal.reset();
    mCounters->logTotals();
}

ScreenStreamStatistics ScreenStreamPortal::statistics() const
{
    return mCounters->statistics();
}

// The caller must hold mMutex. The newest buffer is passed over even when nobody holds it, because
// the next tick may lend it out.
int ScreenStreamPortal::freeBuffer() const
{
    for (int i = 0; i < int(mBuffers.size()); ++i)
        if (i != mNewest && !mBuffers[size_t(i)].isLent())
            return i;
    return -1;
}

// On PipeWire's thread: the area of a picture, into a buffer nobody holds.
void ScreenStreamPortal::store(const FeedPicture &picture)
{
    std::unique_lock lock(mMutex);
    // Crop and buffers were made for one picture size, so pictures of another size are left out.
    // The warning is logged once, not for each picture.
    if (picture.size != mPictureSize) {
        if (!std::exchange(mSizeChangeLogged, true))
            qCWarning(lcCapture).noquote() << kPortalStreamName << "leaves out pictures of" << picture.size << "instead of" << mPictureSize;
        return;
    }
    const int buffer = freeBuffer();
    if (buffer < 0) {
        mCounters->dropped(1, StreamCadence::now(), "every buffer was still held by the consumer");
        return;
    }
    // Only this thread writes buffers, and none but the newest is lent out.
    lock.unlock();
    uchar *bits = mBuffers[size_t(buffer)].bits();
    const qsizetype line = qsizetype(mCrop.width()) * 4;
    // Points to the crop's first pixel, at 4 bytes each. With a stride of 7680 and a crop at (100,
    // 50) that is 7680 * 50 + 400 = 384400 bytes in. Lines are copied singly because the source's
    // stride can be longer than a line of the crop.
    const uchar *from = picture.bits + picture.stride * mCrop.y() + qsizetype(mCrop.x()) * 4;
    for (int y = 0; y < mCrop.height(); ++y)
        std::memcpy(bits + line * y, from + picture.stride * y, size_t(line));
    lock.lock();
    // Published after the copy is complete, so tick() cannot lend out a half-written picture.
    mNewest = buffer;
    mNewPicture = true;
}

void ScreenStreamPortal::tick(qint64 now)
{
    std::unique_lock lock(mMutex);
    // No picture has come yet, so there is nothing to deliver.
    if (mNewest < 0)
        return;
    // Unless unchanged frames are skipped, a still screen has its last picture delivered again on
    // each tick.
    if (mSettings.skipsUnchangedFrames && !mNewPicture) {
        mCounters->unchanged();
        return;
    }
    mNewPicture = false;
    // The frame is taken while the lock is held, so the buffer is already lent when store() next
    // looks for a free one.
    const VideoFrame frame = mBuffers[size_t(mNewest)].frame(PixelFormat::Xrgb32, mCrop.size(), qsizetype(mCrop.width()) * 4);
    lock.unlock();
    mCounters->delivered();
    // Called without the lock, so a slow consumer does not hold up store(). The time is the
    // tick's, not that of the picture's arrival.
    mHandler(ScreenFrame { frame, now });
}

} // namespace platform
