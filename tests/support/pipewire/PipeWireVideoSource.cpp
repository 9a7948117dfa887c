/*
 * Publishes a test picture as a PipeWire video node and paints it anew at every tick of a timer.
 * The constructor starts PipeWire's thread and connects the stream under the loop's lock; from
 * then on the callbacks in Graph run on that thread. Once streaming, the timer triggers a cycle,
 * the cycle calls process(), and that fills a buffer and queues it. The node's number is what
 * crosses back to the test's thread, under mMutex, where waitForNode() picks it up.
 */
#include "testsupport/PipeWireVideoSource.h"

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <ctime>

// Holds the PipeWire objects and the callbacks, which get the Graph back through their data
// pointer. Pointers stay null until made, and the destructor relies on that to release only what a
// partly failed connect() left.
struct PipeWireVideoSource::Graph
{
    pw_thread_loop *loop = nullptr;
    pw_context *context = nullptr;
    pw_core *core = nullptr;
    pw_stream *stream = nullptr;
    spa_source *timer = nullptr;
    spa_hook listener {};
    PipeWireVideoSource *source = nullptr;

    static void stateChanged(void *data, pw_stream_state, pw_stream_state state, const char *)
    {
        auto *graph = static_cast<Graph *>(data);
        const bool streaming = state == PW_STREAM_STATE_STREAMING;
        // While streaming, 1'000'000'000 / 30 gives a tick each 33'333'333 ns; in any other state
        // the zero interval disarms the timer, so nothing is triggered without a consumer.
        timespec interval { 0, streaming ? 1'000'000'000 / 30 : 0 };
        pw_loop_update_timer(pw_thread_loop_get_loop(graph->loop), graph->timer, &interval, &interval, false);
        if (state == PW_STREAM_STATE_PAUSED || streaming) {
            {
                // The inner block releases the mutex before notify_all(), so a woken waiter need
                // not wait for it again.
                const std::lock_guard lock(graph->source->mMutex);
                graph->source->mNode = pw_stream_get_node_id(graph->stream);
            }
            graph->source->mChanged.notify_all();
        }
    }

    static void paramChanged(void *data, uint32_t id, const spa_pod *param)
    {
        // The format also comes as null when it is cleared; there are no buffers to describe then.
        if (id != SPA_PARAM_Format || !param)
            return;
        auto *graph = static_cast<Graph *>(data);
        const QSize size = graph->source->mSize;
        uint8_t memory[512];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(memory, sizeof memory);
        spa_pod_frame frame {};
        spa_pod_builder_push_object(&builder, &frame, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers);
        // Asks for 4 buffers, accepting 2 to 8, each one block of tightly packed 4-byte pixels: a
        // 640x480 picture has a stride of 2560 and a size of 1'228'800 bytes. process() writes
        // with the same stride, so the two must change together.
        spa_pod_builder_add(&builder, SPA_PARAM_BUFFERS_buffers, SPA_POD_CHOICE_RANGE_Int(4, 2, 8), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1),
                            SPA_PARAM_BUFFERS_size, SPA_POD_Int(size.width() * 4 * size.height()), SPA_PARAM_BUFFERS_stride,
                            SPA_POD_Int(size.width() * 4), 0);
        const spa_pod *params[] = { static_cast<const spa_pod *>(spa_pod_builder_pop(&builder, &frame)) };
        pw_stream_update_params(graph->stream, params, 1);
    }

    static void process(void *data)
    {
        auto *graph = static_cast<Graph *>(data);
        pw_buffer *buffer = pw_stream_dequeue_buffer(graph->stream);
        // No buffer is free while the consumer holds them all; this picture is dropped and the
        // next tick tries again.
        if (!buffer)
            return;
        spa_data &picture = buffer->buffer->datas[0];
        const QSize size = graph->source->mSize;
        if (picture.data) {
            graph->source->fill(static_cast<uchar *>(picture.data), size.width() * 4);
            picture.chunk->offset = 0;
            picture.chunk->stride = size.width() * 4;
            picture.chunk->size = uint32_t(size.width() * 4 * size.height());
        }
        // Queued even when it had no memory to fill, as a dequeued buffer that is not given back
        // is lost to the stream.
        pw_stream_queue_buffer(graph->stream, buffer);
    }

    static void tick(void *data, uint64_t) { pw_stream_trigger_process(static_cast<Graph *>(data)->stream); }

    static constexpr pw_stream_events kEvents = [] {
        pw_stream_events events {};
        events.version = PW_VERSION_STREAM_EVENTS;
        events.state_changed = &stateChanged;
        events.param_changed = &paramChanged;
        events.process = &process;
        return events;
    }();

    bool connect(int fd)
    {
        core = pw_context_connect_fd(context, fd, nullptr, 0);
        if (!core)
            return false;
        stream = pw_stream_new(core, "test screen",
                               pw_properties_new(PW_KEY_MEDIA_CLASS, "Video/Source", PW_KEY_NODE_NAME, "pixmosa-test-screen", nullptr));
        if (!stream)
            return false;
        // Made before the listener is added, because stateChanged() sets this timer on every
        // change of state. It stays unarmed until then.
        timer = pw_loop_add_timer(pw_thread_loop_get_loop(loop), &tick, this);
        pw_stream_add_listener(stream, &listener, &kEvents, this);
        const QSize size = source->mSize;
        spa_rectangle rectangle { uint32_t(size.width()), uint32_t(size.height()) };
        spa_fraction rate { 30, 1 };
        uint8_t memory[512];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(memory, sizeof memory);
        spa_pod_frame frame {};
        spa_pod_builder_push_object(&builder, &frame, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat);
        spa_pod_builder_add(&builder, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
                            SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format, SPA_POD_Id(SPA_VIDEO_FORMAT_BGRx),
                            SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&rectangle), SPA_FORMAT_VIDEO_framerate, SPA_POD_Fraction(&rate), 0);
        const spa_pod *params[] = { static_cast<const spa_pod *>(spa_pod_builder_pop(&builder, &frame)) };
        // DRIVER lets the stream start cycles itself, which tick() depends on; MAP_BUFFERS makes
        // the buffers' memory reachable through the data pointer that process() writes to.
        return pw_stream_connect(stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
                                 pw_stream_flags(PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_MAP_BUFFERS), params, 1)
            == 0;
    }
};

PipeWireVideoSource::PipeWireVideoSource(int fd, QSize size) : mSize(size), mGraph(std::make_unique<Graph>())
{
    pw_init(nullptr, nullptr);
    mGraph->source = this;
    mGraph->loop = pw_thread_loop_new("test screen", nullptr);
    mGraph->context = pw_context_new(pw_thread_loop_get_loop(mGraph->loop), nullptr, 0);
    pw_thread_loop_start(mGraph->loop);
    // The loop's thread is already running, so its objects may be touched only under this lock. A
    // failed connect() is not reported here: mNode stays 0 and waitForNode() comes back empty
    // after its timeout.
    pw_thread_loop_lock(mGraph->loop);
    mGraph->connect(fd);
    pw_thread_loop_unlock(mGraph->loop);
}

PipeWireVideoSource::~PipeWireVideoSource()
{
    pw_thread_loop_lock(mGraph->loop);
    if (mGraph->stream) {
        // The listener goes before the stream, so that destroying the stream does not call
        // stateChanged() again. Timer and core follow, still under the lock.
        spa_hook_remove(&mGraph->listener);
        pw_stream_destroy(mGraph->stream);
    }
    if (mGraph->timer)
        pw_loop_destroy_source(pw_thread_loop_get_loop(mGraph->loop), mGraph->timer);
    if (mGraph->core)
        pw_core_disconnect(mGraph->core);
    pw_thread_loop_unlock(mGraph->loop);
    // Stopping waits for the thread to end, so the lock must have been given up before, or a
    // thread waiting for it would never finish. The context uses the loop and so goes before it.
    pw_thread_loop_stop(mGraph->loop);
    pw_context_destroy(mGraph->context);
    pw_thread_loop_destroy(mGraph->loop);
    pw_deinit();
}

std::optional<quint32> PipeWireVideoSource::waitForNode(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mMutex);
    // The condition is checked before waiting too, so a number that arrived before the call is
    // returned at once.
    if (!mChanged.wait_for(lock, timeout, [this] { return mNode != 0; }))
        return std::nullopt;
    return mNode;
}

QRgb PipeWireVideoSource::colourAt(QPoint pixel, QSize size)
{
    // With an odd size the middle column and row belong to the right and bottom: of 5 columns, 0
    // and 1 are left, 2 to 4 right.
    const bool right = pixel.x() >= size.width() / 2;
    const bool bottom = pixel.y() >= size.height() / 2;
    if (bottom)
        return right ? 0xffffffff : 0xff0000ff;
    return right ? 0xff00ff00 : 0xffff0000;
}

void PipeWireVideoSource::fill(uchar *bits, int stride) const
{
    for (int y = 0; y < mSize.height(); ++y) {
        // A QRgb is 0xAARRGGBB, which a little-endian machine stores as the bytes B, G, R, A: the
        // BGRx layout announced in connect().
        auto *line = reinterpret_cast<quint32 *>(bits + qsizetype(stride) * y);
        for (int x = 0; x < mSize.width(); ++x)
            line[x] = colourAt(QPoint(x, y), mSize);
    }
}
