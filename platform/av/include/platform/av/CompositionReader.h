#pragma once

#include "platform/av/Composition.h"
#include "platform/av/MovieReader.h"
#include "platform/av/VideoComposition.h"

#include <QHash>
#include <QImage>
#include <QTransform>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace platform {

// The pictures of a composition, read through the process's media engine:
// a track's frame at a composition time through its segments (a held frame
// repeats its one frame), and what the whole composition shows then, drawn
// by its video composition's layers or its compositor. Frames come upright
// and are scaled by swscale straight to the size asked, never decoded at
// full size and scaled afterwards. Each track reads its files through
// decoders of its own, so that tracks showing one file at different times
// (a dissolve between two clips of one recording, a held frame beside the
// playing one) do not make each other seek back; at most
// kDecodersPerSourceTrack stay open for one track of a file, the least
// recently used let go first. Used from one thread at a time.
class CompositionReader
{
public:
    static constexpr int kDecodersPerSourceTrack = 3;

    enum class Precision {
        Exact,    // the frame shown at the time
        KeyFrame, // the key frame at or before it, quickly (scrubbing)
    };

    explicit CompositionReader(Composition composition, std::optional<VideoComposition> videoComposition = {},
                               int decoderThreads = 1);

    const Composition &composition() const { return mComposition; }
    const std::optional<VideoComposition> &videoComposition() const { return mVideoComposition; }

    // The frame the track shows at the time, upright, at `size` (its shown
    // size when empty); a null frame where the track plays nothing then.
    Result<VideoFrame> trackFrameAt(int trackId, const MediaTime &time, QSize size = {},
                                    Precision precision = Precision::Exact);
    // The same in the track's own 4:2:0 samples (VideoTrackReader::
    // yuv420FrameAt); a null frame where the track plays nothing then or its
    // pictures are not such samples.
    Result<Yuv420Frame> trackYuv420FrameAt(int trackId, const MediaTime &time, QSize size = {});
    // The shown size of the picture each video track plays at the time, by
    // track; tracks that play nothing then are left out.
    Result<QHash<int, QSize>> sourceSizesAt(const MediaTime &time);
    // What the composition shows at the time at `size`: through the video
    // composition when it has one, else the first video track that shows a
    // picture then, fitted into the size; black where nothing shows.
    Result<QImage> frameAt(const MediaTime &time, QSize size, Precision precision = Precision::Exact);
    // What a compositor is given for the frame at the time: every video
    // track's source frame then, at its natural size.
    Result<CompositionFrameRequest> frameRequestAt(const MediaTime &time, Precision precision = Precision::Exact);
    // Playing backwards: the tracks keep the frames of the groups they decode.
    void setKeepsGroups(bool keep);

private:
    // The decoder of a file's track as composition track `trackId` reads it.
    struct ReaderKey
    {
        QString path;
        int sourceTrackId = 0;
        int trackId = 0;
        bool operator<(const ReaderKey &other) const
        {
            return std::tie(path, sourceTrackId, trackId) < std::tie(other.path, other.sourceTrackId, other.trackId);
        }
    };
    struct OpenReader
    {
        std::unique_ptr<VideoTrackReader> reader;
        quint64 lastUse = 0;
    };

    Result<VideoTrackReader *> trackReader(int trackId, const CompositionSegment &segment);
    // The reader of what the track plays at the time, and the time in its
    // source; a null reader where it plays nothing.
    struct Source
    {
        VideoTrackReader *reader = nullptr;
        MediaTime time;
    };
    Result<Source> sourceAt(int trackId, const MediaTime &time);
    void letGoOfLeastRecentlyUsed(const ReaderKey &key);
    // One layer to draw: its frame at the size drawn, where and how.
    struct Layer
    {
        VideoFrame frame;
        QTransform transform;
        float opacity = 1.0f;
        bool scaledBySws = false;
        // Whether it covers a picture of the size, opaque and untouched.
        bool fills(QSize out) const;
    };
    Result<std::optional<Layer>> layerAt(const LayerInstruction &layer, const MediaTime &time, const QTransform &toOutput,
                                         Precision precision);
    Result<QImage> drawnByLayers(const MediaTime &time, QSize size, Precision precision);
    Result<QImage> drawnByCompositor(const MediaTime &time, QSize size, Precision precision);
    Result<QImage> firstPicture(const MediaTime &time, QSize size, Precision precision);

    Composition mComposition;
    std::optional<VideoComposition> mVideoComposition;
    int mDecoderThreads;
    bool mKeepsGroups = false;
    // The pictures drawn of layers: one the player let go of is drawn into
    // again, its pages still mapped, and whoever lets go of it frees nothing.
    FramePool mPictures { 6 };
    QHash<QString, std::shared_ptr<MovieReader>> mMovies;
    std::map<ReaderKey, OpenReader> mTracks;
    quint64 mUses = 0;
};

} // namespace platform
