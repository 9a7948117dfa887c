#pragma once

#include "shared/jobs/KLJobKind.h"
#include "shared/jobs/KLMovieEncodingSettings.h"

#include "platform/av/MediaEngine.h"

#include <memory>
#include <optional>

// The job kind "encodeMovie": writes the movie its one argument
// (KLMovieEncodingSettings) describes, frame by frame from the source as it
// is decoded, with the source's sound beside the pictures; the share of the
// part written is its progress. Each picture keeps the time it had in the
// source, counted from the part's start.
class KLMovieEncodingJobKind : public KLJobKind
{
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    platform::Error run(const QStringList &arguments, const QString &outputPath, KLJobContext &context) override;

private:
    platform::Error openSource(platform::MediaEngine &engine);
    platform::Error startMovie(platform::MediaEngine &engine, const platform::VideoFrame &first, const QString &outputPath);
    platform::Error encodeFrames(platform::VideoFrame frame, KLJobContext &context);
    // Writes the source's sound up to `seconds` into the part.
    platform::Error addSoundUntil(double seconds);
    // The frame's start counted from the part's start, in its own units.
    platform::MediaTime timeInPart(const platform::MediaTime &sourceTime) const;

    KLMovieEncodingSettings mSettings;
    std::unique_ptr<platform::MovieReader> mReader;
    std::unique_ptr<platform::VideoFrameSequence> mFrames;
    std::unique_ptr<platform::AudioSampleSequence> mSound;
    std::unique_ptr<platform::MovieWriter> mWriter;
    platform::MediaTime mStart;
    double mLength = 0;
    qint64 mMomentsWritten = 0;
    std::vector<float> mPendingSound;
};
