/*
 * Mixes the sound of a composition's audio tracks into blocks of interleaved float samples at one
 * rate and channel count. A read starts from silence, lets each track add its segments' samples at
 * its own volume, and then moves the shared position on by the block. Sources are opened when a
 * segment is first reached and kept from block to block while reading runs on; a seek drops them.
 * A track that fails falls silent and leaves its error behind, while the others play on.
 */
#include "platform/av/CompositionAudioReader.h"

#include "platform/av/MediaEngine.h"

#include "VolumeEnvelope.h"

#include <QLoggingCategory>

#include <algorithm>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcCompositionSound, "pixmosa.platform.av")

} // namespace

// One audio track of the composition as it is being read: the source open
// at the moment it delivers next, what it delivered beyond the last block,
// and the track's volume.
struct CompositionAudioReader::Track
{
    int trackId = 0;
    // Points into the reader's own mComposition, whose tracks must therefore stay where they are.
    const CompositionTrack *track = nullptr;
    std::unique_ptr<AudioSampleSequence> source;
    // Compared by address to tell whether the open source still belongs to the segment being read.
    const CompositionSegment *sourceSegment = nullptr;
    qint64 sourceMoment = 0;  // of the source's next sample, in the source's time
    bool sourceEnded = false; // it has no more: silence until the segment ends
    std::vector<float> pending;
    size_t pendingOffset = 0;
    bool failed = false;
    VolumeEnvelope volume;
};

CompositionAudioReader::CompositionAudioReader(Composition composition, std::optional<AudioMix> mix, int sampleRate, int channels)
    : mComposition(std::move(composition)), mSampleRate(sampleRate), mChannels(channels)
{
    // The member is walked, not the parameter, which has been moved from and would leave the
    // pointers without their tracks.
    for (const CompositionTrack *track : mComposition.tracksWithKind(MediaKind::Audio)) {
        auto reading = std::make_unique<Track>();
        reading->trackId = track->trackId();
        reading->track = track;
        mTracks.push_back(std::move(reading));
    }
    setAudioMix(mix);
}

CompositionAudioReader::~CompositionAudioReader() = default;

void CompositionAudioReader::setAudioMix(const std::optional<AudioMix> &mix)
{
    // Position and open sources are untouched, so the mix can be changed between two reads without
    // a break in the sound.
    for (const std::unique_ptr<Track> &track : mTracks) {
        const AudioMixInputParameters *parameters = mix ? mix->parametersForTrack(track->trackId) : nullptr;
        track->volume = parameters ? VolumeEnvelope(*parameters, mSampleRate) : VolumeEnvelope();
    }
}

void CompositionAudioReader::seek(const MediaTime &time)
{
    mPosition = std::max<qint64>(0, momentOf(time));
    for (const std::unique_ptr<Track> &track : mTracks) {
        // Without a source the next read opens one at the new position; a time before 0 reads from
        // 0.
        track->source.reset();
        track->pending.clear();
        track->pendingOffset = 0;
    }
}

void CompositionAudioReader::read(float *out, qsizetype frames)
{
    // The tracks add to what is there, so gaps, ended tracks and failed ones come out as silence.
    std::fill(out, out + frames * mChannels, 0.0f);
    for (const std::unique_ptr<Track> &track : mTracks)
        if (!track->failed)
            readTrack(*track, out, frames);
    mPosition += frames;
}

void CompositionAudioReader::readTrack(Track &track, float *out, qsizetype frames)
{
    qsizetype done = 0;
    while (done < frames) {
        const qint64 moment = mPosition + done;
        const CompositionSegment *segment = track.track->segmentAt(timeOf(moment));
        if (!segment)
            return;
        const qsizetype left = frames - done;
        // With 412 frames left and the segment ending 200 on, 200 are read here and 212 remain for
        // the next segment. The lower bound of 1 keeps the loop moving where conversion to samples
        // puts the segment's end at the moment itself.
        const qsizetype within = std::clamp<qint64>(momentOf(segment->target.end()) - moment, 1, left);
        // A segment whose speed was changed is passed over in silence.
        const bool plays = !segment->isEmpty() && segment->source.duration == segment->target.duration;
        if (plays)
            readSegment(track, *segment, out + done * mChannels, moment, within);
        else
            track.source.reset();
        done += within;
        if (track.failed)
            return;
    }
}

// Adds `frames` moments of the segment from the composition moment `from`
// into out, at the track's volume.
void CompositionAudioReader::readSegment(Track &track, const CompositionSegment &segment, float *out, qint64 from,
                                         qsizetype frames)
{
    const qint64 sourceMoment = momentOf(segment.sourceTimeAt(timeOf(from)));
    // Converting times to samples can round a moment one sample to either side. Such a difference
    // reads on; a strict comparison would reopen the source between blocks.
    const bool continues = track.source && track.sourceSegment == &segment && std::abs(track.sourceMoment - sourceMoment) <= 1;
    if (!continues && !openSource(track, segment, sourceMoment))
        return;
    qsizetype done = 0;
    while (done < frames && !track.sourceEnded) {
        if (track.pendingOffset >= track.pending.size()) {
            Result<std::vector<float>> piece = track.source->next();
            if (!piece) {
                mError = piece.error();
                track.failed = true;
                qCWarning(lcCompositionSound) << "A sound of the composition stops:" << mError.localizedDescription();
                return;
            }
            if (piece->empty()) {
                track.sourceEnded = true; // before the segment ends
                break;
            }
            track.pending = std::move(piece).value();
            track.pendingOffset = 0;
        }
        // Counted in frames: 2048 pending values in stereo are 1024 frames.
        const qsizetype available = qsizetype(track.pending.size() - track.pendingOffset) / mChannels;
        const qsizetype taken = std::min(available, frames - done);
        const float *samples = track.pending.data() + track.pendingOffset;
        for (qsizetype i = 0; i < taken; ++i) {
            // The volume follows the composition's time, not the source's.
            const float gain = track.volume.gainAt(from + done + i);
            for (int channel = 0; channel < mChannels; ++channel)
                out[(done + i) * mChannels + channel] += samples[i * mChannels + channel] * gain;
        }
        track.pendingOffset += size_t(taken * mChannels);
        track.sourceMoment += taken;
        done += taken;
    }
    // Counts the silence after an early end too, so that the next block still continues this
    // source instead of opening it again past its end.
    track.sourceMoment += frames - done;
}

bool CompositionAudioReader::openSource(Track &track, const CompositionSegment &segment, qint64 sourceMoment)
{
    track.source.reset();
    track.pending.clear();
    track.pendingOffset = 0;
    Result<std::shared_ptr<MovieReader>> reader = movie(segment.asset->path());
    Result<std::unique_ptr<AudioSampleSequence>> sound = reader
        ? (*reader)->soundOfTrackFrom(segment.sourceTrack.trackId, timeOf(sourceMoment), mSampleRate, mChannels)
        : Result<std::unique_ptr<AudioSampleSequence>>(reader.error());
    if (!sound) {
        mError = sound.error();
        track.failed = true;
        qCWarning(lcCompositionSound) << "A sound of the composition cannot be read:" << mError.localizedDescription();
        return false;
    }
    track.source = std::move(sound).value();
    track.sourceSegment = &segment;
    track.sourceMoment = sourceMoment;
    track.sourceEnded = false;
    return true;
}

Result<std::shared_ptr<MovieReader>> CompositionAudioReader::movie(const QString &path)
{
    // One reader for each path, shared by the tracks that use the file.
    if (std::shared_ptr<MovieReader> known = mMovies.value(path))
        return known;
    Result<std::unique_ptr<MovieReader>> opened = MediaEngine::shared().openMovie(path);
    if (!opened)
        return opened.error();
    std::shared_ptr<MovieReader> reader = std::move(opened).value();
    mMovies.insert(path, reader);
    return reader;
}

} // namespace platform
