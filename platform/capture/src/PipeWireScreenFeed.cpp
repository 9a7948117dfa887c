/*
 * Reads a PipeWire video node and passes its newest picture to a handler. open() starts a thread
 * loop and connects the stream; the node's format then arrives in formatChosen(), which asks for
 * buffers and wakes waitForSize(), and each later process event runs deliver(). The size and the
 * reason for an end are shared between threads under mMutex, while the PipeWire objects are
 * touched under the loop's lock or on its thread. close() undoes it all in the reverse order.
 */
#include "PipeWireScreenFeed.h"

#include "CaptureLog.h"
#include "platform/capture/CaptureError.h"

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <spa/utils/result.h>

#include <unistd.h>

namespace platform {

namespace {

// Sizes up to those of the largest screens, any rate.
constexpr uint32_t kLargestSide = 16384;

// What the stream takes: raw BGRx or BGRA pictures of any size and rate.
const spa_pod *enumFormat(spa_pod_builder &builder)
{
    // In each choice the first value is the preferred one and the other two are its limits. A
    // lowest rate of 0/1 admits nodes that send pictures only when something changes.
    spa_rectangle size { 1920, 1080 };
    spa_rectangle smallest { 1, 1 };
    spa_rectangle largest { kLargestSide, kLargestSide };
    spa_fraction rate { 30, 1 };
    spa_fraction slowest { 0, 1 };
    spa_fraction fastest { 1000, 1 };
    spa_pod_frame frame {};
    spa_pod_builder_push_object(&builder, &frame, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
    // The count of 3 covers the default and two alternatives, which is why BGRx stands twice.
    spa_pod_builder_add(&builder, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
                        SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
                        SPA_POD_CHOICE_ENUM_Id(3, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA), SPA_FORMAT_VIDEO_size,
                        SPA_POD_CHOICE_RANGE_Rectangle(&size, &smallest, &largest), SPA_FORMAT_VIDEO_framerate,
                        SPA_POD_CHOICE_RANGE_Fraction(&rate, &slowest, &fastest), 0);
    return static_cast<const spa_pod *>(spa_pod_builder_pop(&builder, &frame));
}

// The buffers the stream takes: in memory it can map, one block each.
const spa_pod *buffersParam(spa_pod_builder &builder, const QSize &size)
{
    // Both formats take 4 bytes a pixel: 1920 by 1080 gives a stride of 7680 and a buffer of
    // 8294400 bytes. At the largest side offered, 16384, the product is 1073741824, which still
    // fits an int.
    const int stride = size.width() * 4;
    spa_pod_frame frame {};
    spa_pod_builder_push_object(&builder, &frame, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers);
    // Eight buffers are preferred, with 2 to 16 accepted. The data types are a mask with one bit
    // per type, here plain memory and memory file descriptors.
    spa_pod_builder_add(&builder, SPA_PARAM_BUFFERS_buffers, SPA_POD_CHOICE_RANGE_Int(8, 2, 16), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1),
                        SPA_PARAM_BUFFERS_size, SPA_POD_Int(stride * size.height()), SPA_PARAM_BUFFERS_stride, SPA_POD_Int(stride),
                        SPA_PARAM_BUFFERS_dataType, SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd)), 0);
    return static_cast<const spa_pod *>(spa_pod_builder_pop(&builder, &frame));
}

} // namespace

// Static functions that PipeWire can call as C callbacks; data is the feed that open() registered
// with the listener.
struct PipeWireScreenFeed::Events
{
    static void stateChanged(void *data, pw_stream_state, pw_stream_state state, const char *error)
    {
        auto *feed = static_cast<PipeWireScreenFeed *>(data);
        if (state == PW_STREAM_STATE_ERROR)
            feed->ended(QString::fromUtf8(error ? error : "the stream failed"));
        else if (state == PW_STREAM_STATE_UNCONNECTED)
            feed->ended(QStringLiteral("the screen's node went away"));
    }

    static void paramChanged(void *data, uint32_t id, const spa_pod *param)
    {
        // A null param means the format was cleared, which leaves the last size in place.
        if (id == SPA_PARAM_Format && param)
            static_cast<PipeWireScreenFeed *>(data)->formatChosen(param);
    }

    static void process(void *data) { static_cast<PipeWireScreenFeed *>(data)->deliver(); }

    // The listener keeps a pointer to this table, so it must outlive every stream. Events not set
    // here stay null and are skipped.
    static constexpr pw_stream_events kEvents = [] {
        pw_stream_events events {};
        events.version = PW_VERSION_STREAM_EVENTS;
        events.state_changed = &stateChanged;
        events.param_changed = &paramChanged;
        events.process = &process;
        return events;
    }();
};

PipeWireScreenFeed::PipeWireScreenFeed(QString backendName, PictureHandler handler)
    : mBackendName(std::move(backendName)), mHandler(std::move(handler))
{
    pw_init(nullptr, nullptr);
}

PipeWireScreenFeed::~PipeWireScreenFeed()
{
    // The PipeWire objects must be gone before pw_deinit(), which pairs with the constructor's
    // pw_init().
    close();
    pw_deinit();
}

Error PipeWireScreenFeed::failure(const QString &description) const
{
    return captureError(kCaptureFailed, mBackendName, description);
}

Error PipeWireScreenFeed::open(int fd, quint32 node)
{
    mLoop = pw_thread_loop_new("screen stream", nullptr);
    mContext = mLoop ? pw_context_new(pw_thread_loop_get_loop(mLoop), nullptr, 0) : nullptr;
    // No core has taken the socket yet, so it is closed here. The loop or context that was made
    // stays in its member for close() to free.
    if (!mContext || pw_thread_loop_start(mLoop) < 0) {
        ::close(fd);
        return failure(QStringLiteral("PipeWire's loop did not start."));
    }
    // The thread is already running, so the core and stream are set up under its lock, and no
    // callback comes before mStream is assigned.
    pw_thread_loop_lock(mLoop);
    // The core takes the socket, also when it fails.
    mCore = pw_context_connect_fd(mContext, fd, nullptr, 0);
    if (mCore) {
        const spa_dict_item items[] = {
            SPA_DICT_ITEM_INIT(PW_KEY_MEDIA_TYPE, "Video"),
            SPA_DICT_ITEM_INIT(PW_KEY_MEDIA_CATEGORY, "Capture"),
            SPA_DICT_ITEM_INIT(PW_KEY_MEDIA_ROLE, "Screen"),
        };
        const spa_dict properties = SPA_DICT_INIT_ARRAY(items);
        mStream = pw_stream_new(mCore, "Pixmosa screen recording", pw_properties_new_dict(&properties));
    }
    // Stays negative when no stream could be made, so that case ends in the failure below.
    int result = -1;
    if (mStream) {
        pw_stream_add_listener(mStream, &mListener, &Events::kEvents, this);
        uint8_t memory[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(memory, sizeof memory);
        const spa_pod *params[] = { enumFormat(builder) };
        // Mapping the buffers is what gives deliver() a readable data pointer.
        result = pw_stream_connect(mStream, PW_DIRECTION_INPUT, node,
                                   pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), params, 1);
    }
    pw_thread_loop_unlock(mLoop);
    if (!mCore)
        return failure(QStringLiteral("PipeWire took no connection over the desktop portal's socket."));
    if (result < 0)
        return failure(QStringLiteral("The screen's PipeWire node %1 cannot be read: %2").arg(node).arg(QString::fromUtf8(spa_strerror(result))));
    return {};
}

Result<QSize> PipeWireScreenFeed::waitForSize(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mMutex);
    // The condition is tested before waiting too, so a format agreed before this call is not
    // missed. An end of the stream wakes it early instead of using up the timeout.
    if (!mChanged.wait_for(lock, timeout, [this] { return mSize.isValid() || !mEnded.isEmpty(); }))
        return failure(QStringLiteral("The screen's PipeWire node sent no pictures in time."));
    // A valid size wins: if the stream ended after agreeing on one, the size is still returned.
    if (!mSize.isValid())
        return failure(QStringLiteral("The screen's PipeWire stream ended: %1").arg(mEnded));
    return mSize;
}

void PipeWireScreenFeed::close()
{
    // A second call, such as the destructor's after an explicit close, ends here. It must not be
    // called from the picture handler, because stopping the loop waits for the very thread the
    // handler runs on.
    if (!mLoop)
        return;
    pw_thread_loop_lock(mLoop);
    if (mStream) {
        // The listener goes first, so that destroying the stream does not report an end through
        // stateChanged().
        spa_hook_remove(&mListener);
        pw_stream_destroy(mStream);
    }
    if (mCore)
        pw_core_disconnect(mCore);
    // The lock is released before stopping, since the thread needs it to finish. The context is
    // destroyed only after the thread has stopped.
    pw_thread_loop_unlock(mLoop);
    pw_thread_loop_stop(mLoop);
    if (mContext)
        pw_context_destroy(mContext);
    pw_thread_loop_destroy(mLoop);
    mStream = nullptr;
    mCore = nullptr;
    mContext = nullptr;
    mLoop = nullptr;
}

// On PipeWire's thread: the format the node and the stream agreed on, and the
// buffers asked for it.
void PipeWireScreenFeed::formatChosen(const spa_pod *format)
{
    spa_video_info_raw info {};
    if (spa_format_video_raw_parse(format, &info) < 0 || info.size.width == 0 || info.size.height == 0) {
        ended(QStringLiteral("the node offered no picture format the recording takes"));
        return;
    }
    const QSize size(int(info.size.width), int(info.size.height));
    uint8_t memory[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(memory, sizeof memory);
    const spa_pod *params[] = { buffersParam(builder, size) };
    // This answers the agreed format; the buffers are then allocated to fit it.
    pw_stream_update_params(mStream, params, 1);
    {
        // The lock covers only the assignment, so a woken waiter does not run straight into it. A
        // later change of format replaces the size.
        const std::lock_guard lock(mMutex);
        mSize = size;
    }
    mChanged.notify_all();
}

void PipeWireScreenFeed::ended(const QString &why)
{
    {
        const std::lock_guard lock(mMutex);
        // The first reason is kept: an error followed by a disconnect still reads as the error,
        // and is logged once.
        if (!mEnded.isEmpty())
            return;
        mEnded = why;
    }
    qCWarning(lcCapture).noquote() << mBackendName << "gets no more pictures:" << why;
    mChanged.notify_all();
}

// On PipeWire's thread: the newest picture the node sent goes on, older ones
// waiting with it go back at once.
void PipeWireScreenFeed::deliver()
{
    pw_buffer *newest = nullptr;
    // With A, B and C waiting, A and B are returned unread and C is kept, so a slow handler skips
    // pictures and does not fall behind.
    while (pw_buffer *next = pw_stream_dequeue_buffer(mStream)) {
        if (newest)
            pw_stream_queue_buffer(mStream, newest);
        newest = next;
    }
    if (!newest)
        return;
    const spa_buffer *buffer = newest->buffer;
    const spa_data &data = buffer->datas[0];
    QSize size;
    {
        // The size is copied so that the handler runs without mMutex held.
        const std::lock_guard lock(mMutex);
        size = mSize;
    }
    // A node that gives no stride is taken to pack its rows: a width of 1920 makes 7680 bytes.
    const qsizetype stride = data.chunk->stride > 0 ? data.chunk->stride : size.width() * 4;
    // The rows must end inside the buffer: at offset 0, 1080 rows of 7680 bytes need a maxsize of
    // at least 8294400. Otherwise the picture is skipped.
    const bool whole = data.data && data.chunk->size > 0 && !(data.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED)
        && qsizetype(data.chunk->offset) + stride * size.height() <= qsizetype(data.maxsize);
    if (whole && size.isValid())
        mHandler({ static_cast<const uchar *>(data.data) + data.chunk->offset, stride, size });
    // The buffer goes back whether or not it was delivered, and only after the handler returns,
    // because the node may then write over the pixels.
    pw_stream_queue_buffer(mStream, newest);
}

} // namespace platform
