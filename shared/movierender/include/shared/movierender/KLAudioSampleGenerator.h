#pragma once

#include "platform/foundation/Error.h"

#include <QList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class KLAudioTrack;

namespace platform {
class Composition;
}

// The waveform of an audio clip: its sound with the clip's cuts taken out,
// decoded at its own rate (more than two channels mixed down to two by
// libswresample), as 16-bit samples, reduced to one level (0 to 20) per
// interval: the peak of the sample (of the mean of the two channels) over the
// interval's frames, against full scale. Read on
// the generator's own thread, one request after another; the completion runs
// on the main thread.
//
// A cancel holds for every request, also one that has not started yet:
// reading stops before it starts or at its next block, and the levels read
// so far are handed over as cancelled.
class KLAudioSampleGenerator
{
public:
    static constexpr int kTopLevel = 20;

    enum class Outcome {
        Read,      // the whole clip
        Empty,     // nothing to read: no sound track, or nothing left after the cuts
        Cancelled, // the levels up to the cancel
        Failed,    // the sound could not be read (the error says why)
    };
    struct Levels
    {
        QList<double> values;
        Outcome outcome = Outcome::Empty;
        platform::Error error;
    };
    using CompletionHandler = std::function<void(const Levels &levels)>;

    explicit KLAudioSampleGenerator(std::shared_ptr<KLAudioTrack> audioTrack);
    ~KLAudioSampleGenerator();
    KLAudioSampleGenerator(const KLAudioSampleGenerator &) = delete;
    KLAudioSampleGenerator &operator=(const KLAudioSampleGenerator &) = delete;

    // Main thread: the clip is read as it is now.
    void generateSamplesAtTimeInterval(double interval, CompletionHandler completion);
    void cancel() { mCancelled->store(true); }
    bool isCancelled() const { return mCancelled->load(); }

    // The clip's sound track with its cuts taken out, from zero; none
    // without a sound track.
    static std::optional<platform::Composition> compositionAfterApplyingCuts(const KLAudioTrack &track);
    // The reading itself, on the calling thread.
    static Levels readLevels(const platform::Composition &composition, double interval, const std::atomic<bool> &cancelled);

private:
    std::shared_ptr<KLAudioTrack> mAudioTrack;
    std::shared_ptr<std::atomic<bool>> mCancelled = std::make_shared<std::atomic<bool>>(false);
    QThreadPool mQueue;
};
