#pragma once

#include "platform/av/AudioMix.h"
#include "platform/av/Composition.h"
#include "platform/av/MovieReader.h"

#include <QHash>

#include <memory>
#include <optional>
#include <vector>

namespace platform {

class VolumeEnvelope;

// The sound of a composition: every audio track decoded through the
// process's media engine, resampled by libswresample to one format (float,
// 48 kHz and two channels unless asked otherwise) and mixed, each track at
// the volume its audio mix gives it, sample by sample. Read on from a position, block after block.
// A track whose source cannot be read is silent from there on (error()
// says why); stretched sound is not played (nothing stretches sound).
// Used from one thread at a time.
class CompositionAudioReader
{
public:
    // The format the player mixes in.
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // `sampleRate` and `channels` give the format read: each source is
    // resampled straight to it (a mono movie is mixed down, not up and down).
    explicit CompositionAudioReader(Composition composition, std::optional<AudioMix> mix = {}, int sampleRate = kSampleRate,
                                    int channels = kChannels);
    ~CompositionAudioReader();
    CompositionAudioReader(const CompositionAudioReader &) = delete;
    CompositionAudioReader &operator=(const CompositionAudioReader &) = delete;

    // The mix from the moment read next on.
    void setAudioMix(const std::optional<AudioMix> &mix);
    int sampleRate() const { return mSampleRate; }
    int channels() const { return mChannels; }
    // The moment read next, in units of 1/sampleRate() second.
    qint64 position() const { return mPosition; }
    void seek(const MediaTime &time);
    // Fills `frames` moments of interleaved samples from the position on and
    // moves it on by them; silence where no track sounds.
    void read(float *out, qsizetype frames);
    const Error &error() const { return mError; }

private:
    struct Track;

    void readTrack(Track &track, float *out, qsizetype frames);
    void readSegment(Track &track, const CompositionSegment &segment, float *out, qint64 from, qsizetype frames);
    bool openSource(Track &track, const CompositionSegment &segment, qint64 sourceMoment);
    Result<std::shared_ptr<MovieReader>> movie(const QString &path);
    qint64 momentOf(const MediaTime &time) const { return time.convertedTo(mSampleRate).value(); }
    MediaTime timeOf(qint64 moment) const { return MediaTime(moment, mSampleRate); }

    Composition mComposition;
    int mSampleRate;
    int mChannels;
    std::vector<std::unique_ptr<Track>> mTracks;
    QHash<QString, std::shared_ptr<MovieReader>> mMovies;
    qint64 mPosition = 0;
    std::vector<float> mScratch;
    Error mError;
};

} // namespace platform
