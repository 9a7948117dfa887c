#pragma once

#include "platform/capture/ScreenStream.h"

#include <QRect>

#include <chrono>
#include <mutex>
#include <vector>

namespace platform {

class PipeWireScreenFeed;
class ScreenCastPortal;
class StreamCadence;
class StreamCounters;
struct FeedPicture;

// The screen of a Wayland session as a stream: the desktop portal's screen
// cast ("org.freedesktop.portal.ScreenCast") lets the user choose a monitor,
// asked once (the portal's restore token is kept in the user defaults under
// kRestoreTokenKey), and its PipeWire node sends the monitor's pictures,
// the pointer drawn in by the compositor or left out. The area is cut from
// them by the monitor's place and size in the desktop's layout. Each picture
// that comes is copied into one of kBuffers buffers (those the consumer holds
// are left alone) and the newest goes on at the stream's own cadence; with
// skipsUnchangedFrames a tick without a new picture hands on nothing.
// Wayland tells programs nothing of the pointer's clicks or place: clicks
// cannot be highlighted (prepare() refuses) and the area does not follow the
// pointer.
class ScreenStreamPortal : public ScreenStream
{
public:
    inline static const QString kRestoreTokenKey = QStringLiteral("ScreenCastRestoreToken");
    static constexpr int kBuffers = 7;

    // On the bus of that address, or the session bus when it is empty; the
    // user's answer in the desktop's dialog is waited for as long as timeout.
    explicit ScreenStreamPortal(const QString &busAddress = {}, std::chrono::milliseconds timeout = std::chrono::minutes(2));
    ~ScreenStreamPortal() override;

    // Why the bus (the session bus when the address is empty) offers no
    // portal; empty when it does.
    static QString unavailableReason(const QString &busAddress = {});

    QString name() const override;
    Error prepare(const ScreenStreamSettings &settings) override;
    QSize frameSize() const override { return mCrop.size(); }
    Error start(FrameHandler handler) override;
    void stop() override;
    ScreenStreamStatistics statistics() const override;

private:
    Error openFeed(const ScreenStreamSettings &settings);
    Error prepareCrop(const QSize &pictureSize, const std::optional<QRect> &monitor);
    void store(const FeedPicture &picture);
    void tick(qint64 now);
    int freeBuffer() const;

    QString mConnectionName;
    std::chrono::milliseconds mTimeout;
    ScreenStreamSettings mSettings;
    std::unique_ptr<ScreenCastPortal> mPortal;
    std::unique_ptr<PipeWireScreenFeed> mFeed;
    QSize mPictureSize;
    QRect mCrop; // in the pictures' pixels
    FrameHandler mHandler;
    std::unique_ptr<StreamCounters> mCounters;
    std::unique_ptr<StreamCadence> mCadence;
    // Between PipeWire's thread and the stream's.
    mutable std::mutex mMutex;
    std::vector<FrameMemory> mBuffers;
    int mNewest = -1;
    bool mNewPicture = false;
    bool mSizeChangeLogged = false;
};

} // namespace platform
