#pragma once

#include "platform/foundation/Error.h"

#include <QSize>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include <spa/utils/hook.h>

struct pw_thread_loop;
struct pw_context;
struct pw_core;
struct pw_stream;
struct spa_pod;

namespace platform {

// One picture of a feed: 32-bit pixels, native-endian 0x??RRGGBB words.
struct FeedPicture
{
    const uchar *bits = nullptr;
    qsizetype stride = 0;
    QSize size;
};

// The pictures of a PipeWire video node (a screen cast's), read on a thread
// of PipeWire's own over a connection the caller was given: the stream asks
// for BGRx or BGRA in memory (no DMA-BUF), at any size and rate, and each
// picture the node sends goes to the handler on that thread, valid for the
// call only. Damaged and empty pictures are left out.
class PipeWireScreenFeed
{
public:
    using PictureHandler = std::function<void(const FeedPicture &)>;

    PipeWireScreenFeed(QString backendName, PictureHandler handler);
    ~PipeWireScreenFeed();
    PipeWireScreenFeed(const PipeWireScreenFeed &) = delete;
    PipeWireScreenFeed &operator=(const PipeWireScreenFeed &) = delete;

    // Connects over the socket (which the feed takes) to the node.
    Error open(int fd, quint32 node);
    // The pictures' size once the node and the stream agree on a format.
    Result<QSize> waitForSize(std::chrono::milliseconds timeout);
    // No handler runs once it returns.
    void close();

private:
    struct Events; // PipeWire's callbacks
    friend struct Events;

    void formatChosen(const spa_pod *format);
    void deliver();
    void ended(const QString &why);
    Error failure(const QString &description) const;

    QString mBackendName;
    PictureHandler mHandler;
    pw_thread_loop *mLoop = nullptr;
    pw_context *mContext = nullptr;
    pw_core *mCore = nullptr;
    pw_stream *mStream = nullptr;
    spa_hook mListener {};
    std::mutex mMutex;
    std::condition_variable mChanged;
    QSize mSize;    // under mMutex
    QString mEnded; // why the stream ended, under mMutex
};

} // namespace platform
