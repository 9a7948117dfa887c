/*
 * Plays a region of an audio file that a reader thread decodes ahead into a ring, so that the
 * render call only copies samples and never touches the file. scheduleRegion() opens and positions
 * the reader and publishes the region through mRegion; prime() fills the ring and starts the
 * thread; startAtNextRender() sets the flag that lets process() take frames. The two threads share
 * the region's atomics: the render adds to `played`, and the reader compares it with `total` to
 * know when to call the completion. A region is replaced only through replaceRegion(), which waits
 * for the render to let go of it.
 */
#include "platform/audio/AudioFilePlayerUnit.h"

#include "platform/audio/FrameRing.h"
#include "platform/av/AudioFileReader.h"

#include <chrono>
#include <cmath>
#include <semaphore>
#include <thread>

namespace platform {

namespace {
constexpr double kRingSeconds = 2;
constexpr qsizetype kReadFrames = 4096;
constexpr auto kReaderInterval = std::chrono::milliseconds(20);
} // namespace

// One scheduled region and the thread that reads it ahead.
struct AudioFilePlayerUnit::Region
{
    std::unique_ptr<AudioFileReader> reader;
    RegionCompletion completion;
    FrameRing ring;
    AudioBuffers scratch;
    std::atomic<qint64> total = 0; // output frames to play
    // Not atomic: prime() calls fill() before it starts the thread, and after that only the thread
    // touches it.
    qint64 written = 0;            // output frames put into the ring
    std::atomic<qint64> played = 0;
    std::atomic<bool> started = false;
    std::atomic<AudioStatus> failure = 0;
    std::atomic<bool> stopping = false;
    bool completed = false;
    std::counting_semaphore<> wake { 0 };
    std::thread thread;

    // The flag is set before the release, so a sleeping reader wakes, sees it and leaves; the join
    // must come before the ring and the reader are destroyed.
    ~Region()
    {
        stopping.store(true, std::memory_order_release);
        wake.release();
        if (thread.joinable())
            thread.join();
    }
    void fill();
    void run();
    // Called on the reader thread, the one ~Region() joins; `completed` keeps it to one call per
    // region.
    void complete(AudioStatus result)
    {
        completed = true;
        if (completion)
            completion(result);
    }
};

// Reads in blocks while a whole block fits in the ring; only the last may be shorter: a total of
// 10000 is read as 4096, 4096 and 1808.
void AudioFilePlayerUnit::Region::fill()
{
    const qint64 goal = total.load(std::memory_order_relaxed);
    while (written < goal && ring.space() >= kReadFrames && failure.load(std::memory_order_relaxed) == 0) {
        scratch.setFrames(std::min<qint64>(kReadFrames, goal - written));
        Result<qsizetype> read = reader->read(scratch.channelPointers(), scratch.frames());
        if (!read) {
            failure.store(kFileNotReadable, std::memory_order_release);
            return;
        }
        if (*read == 0) { // the file ended before the region
            // Lowering the total to what was written lets the region still complete once those
            // frames are played, and makes later calls do nothing.
            total.store(written, std::memory_order_release);
            return;
        }
        ring.write(scratch.channelPointers(), *read);
        written += *read;
    }
}

void AudioFilePlayerUnit::Region::run()
{
    while (!stopping.load(std::memory_order_acquire)) {
        fill();
        // A failure is reported at once, even with frames left in the ring. A region of 0 frames
        // completes on the first pass, started or not.
        if (!completed && failure.load(std::memory_order_acquire) != 0)
            complete(failure.load());
        else if (!completed && played.load(std::memory_order_acquire) >= total.load(std::memory_order_acquire))
            complete(0);
        static_cast<void>(wake.try_acquire_for(kReaderInterval));
    }
}

AudioFilePlayerUnit::AudioFilePlayerUnit()
    : AudioUnit({ audiocodes::kTypeGenerator, audiocodes::kSubTypeAudioFilePlayer, audiocodes::kManufacturerSystem }, 0, 1)
{
}

AudioFilePlayerUnit::~AudioFilePlayerUnit()
{
    replaceRegion(nullptr);
}

Error AudioFilePlayerUnit::setScheduledFile(const QString &path)
{
    Result<std::unique_ptr<AudioFileReader>> reader = AudioFileReader::open(path);
    // The reader opened here only tests the file; a path that fails is forgotten, so that
    // scheduleRegion() refuses it.
    mPath = reader ? path : QString();
    return reader.error();
}

AudioStatus AudioFilePlayerUnit::scheduleRegion(qint64 startFrame, qint64 frames, RegionCompletion completion)
{
    replaceRegion(nullptr);
    const AudioFormat format = outputFormat(0);
    Result<std::unique_ptr<AudioFileReader>> reader = AudioFileReader::open(mPath, format.sampleRate, format.channels);
    if (mPath.isEmpty() || !reader)
        return kFileNotReadable;
    if (Error error = (*reader)->seek(startFrame))
        return kFileNotReadable;
    auto region = std::make_unique<Region>();
    const double ratio = format.sampleRate / (*reader)->fileSampleRate();
    // Counted in the file's frames and cut at its end, then turned into output frames: 44100
    // frames left at 44100 Hz become a total of 48000 at 48000 Hz.
    const qint64 left = std::max<qint64>(0, std::min(frames, (*reader)->lengthFrames() - startFrame));
    region->total = qint64(std::llround(double(left) * ratio));
    region->reader = std::move(reader).value();
    region->completion = std::move(completion);
    region->ring.allocate(format.channels, qsizetype(kRingSeconds * format.sampleRate) + kReadFrames);
    region->scratch.allocate(format.channels, kReadFrames);
    // From here process() can see the region, so its fields are set before this.
    replaceRegion(region.release());
    return audiostatus::kNoError;
}

AudioStatus AudioFilePlayerUnit::prime()
{
    Region *region = mRegion.load();
    if (!region)
        return audiostatus::kUninitialized;
    if (!region->thread.joinable()) {
        // The first fill runs on the caller's thread, so sound is ready before the start; a second
        // prime() finds the thread running and does nothing.
        region->fill();
        region->thread = std::thread([region] { region->run(); });
    }
    return audiostatus::kNoError;
}

AudioStatus AudioFilePlayerUnit::startAtNextRender()
{
    if (const AudioStatus primed = prime(); primed != audiostatus::kNoError)
        return primed;
    mRegion.load()->started.store(true, std::memory_order_release);
    return audiostatus::kNoError;
}

qint64 AudioFilePlayerUnit::currentPlayTime() const
{
    const Region *region = mRegion.load();
    return region && region->started.load(std::memory_order_acquire) ? region->played.load(std::memory_order_acquire) : -1;
}

void AudioFilePlayerUnit::reset()
{
    replaceRegion(nullptr);
}

// The render thread holds a region only between the counter's two steps, so
// once the counter is back to zero the old region is no one's.
void AudioFilePlayerUnit::replaceRegion(Region *region)
{
    // The swap comes before the count is read, while process() counts itself before it loads the
    // pointer. With the sequentially consistent default order, a render either is waited for or
    // gets the new region.
    Region *old = mRegion.exchange(region);
    while (mRenderers.load() != 0)
        std::this_thread::yield();
    delete old;
}

AudioStatus AudioFilePlayerUnit::process(int, AudioBuffers &buffers, qint64)
{
    mRenderers.fetch_add(1);
    Region *region = mRegion.load();
    qsizetype done = 0;
    if (region && region->started.load(std::memory_order_acquire)) {
        done = region->ring.read(buffers.channelPointers(), buffers.frames());
        const qint64 played = region->played.fetch_add(done, std::memory_order_acq_rel) + done;
        // Wakes the reader when there is room to refill or the region is over; when the ring
        // merely ran dry, the reader's timed wait brings it back.
        if (done > 0 || played >= region->total.load(std::memory_order_acquire))
            region->wake.release();
    }
    // Whatever the ring could not give is silence: the whole slice without a started region, the
    // tail when too little was read.
    for (int channel = 0; channel < buffers.channels(); ++channel)
        std::fill(buffers.channel(channel) + done, buffers.channel(channel) + buffers.frames(), 0.0f);
    mRenderers.fetch_sub(1);
    return audiostatus::kNoError;
}

} // namespace platform
