/*
 * Makes the picture a composition shows at a time. The video composition decides the way: without
 * one, the first video track that has something to show; with a custom compositor, whatever that
 * draws; otherwise the instruction's layers, painted here. All three get their frames through
 * trackReader, which opens decoders on demand and keeps them for later calls, within a limit for
 * each file track. A gap in a track is no error but an empty result, while a failed read ends the
 * whole picture.
 */
#include "platform/av/CompositionReader.h"

#include "platform/av/MediaEngine.h"

#include "MovieErrors.h"

#include <QPainter>

#include <cmath>

namespace platform {

namespace {

QSize fitted(QSize size, QSize bounds)
{
    // 1920 × 1080 within 640 × 640 becomes 640 × 360. Empty bounds mean the frame's own size. A
    // very flat frame, such as 4000 × 10 within 100 × 100, would come to a height of 0 and is held
    // at 1.
    if (bounds.isEmpty() || size.isEmpty())
        return size;
    return size.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

bool isUprightScaling(const QTransform &transform)
{
    // Turned, sheared and mirrored pictures do not pass, as resizing alone cannot make them.
    return transform.m12() == 0 && transform.m21() == 0 && transform.m11() > 0 && transform.m22() > 0;
}

} // namespace

CompositionReader::CompositionReader(Composition composition, std::optional<VideoComposition> videoComposition,
                                     int decoderThreads)
    : mComposition(std::move(composition)), mVideoComposition(std::move(videoComposition)), mDecoderThreads(decoderThreads)
{
}

void CompositionReader::setKeepsGroups(bool keep)
{
    // Kept for the decoders opened later, besides being handed to those already open.
    mKeepsGroups = keep;
    for (const auto &[key, open] : mTracks)
        open.reader->setKeepsGroups(keep);
}

Result<VideoTrackReader *> CompositionReader::trackReader(int trackId, const CompositionSegment &segment)
{
    // The composition's track is part of the key, so two tracks that show the same file at
    // different times each have a decoder and do not pull one back and forth. The returned pointer
    // belongs to mTracks: a later call that opens another decoder of the same file track may
    // destroy it, so use it before asking for the next.
    const ReaderKey key { segment.asset->path(), segment.sourceTrack.trackId, trackId };
    if (const auto found = mTracks.find(key); found != mTracks.end()) {
        found->second.lastUse = ++mUses;
        return found->second.reader.get();
    }
    // Before the opening, so that the old decoder is gone before the new one takes its memory and
    // threads.
    letGoOfLeastRecentlyUsed(key);
    std::shared_ptr<MovieReader> movie = mMovies.value(key.path);
    if (!movie) {
        Result<std::unique_ptr<MovieReader>> opened = MediaEngine::shared().openMovie(key.path);
        if (!opened)
            return opened.error();
        movie = std::move(opened).value();
        mMovies.insert(key.path, movie);
    }
    Result<std::unique_ptr<VideoTrackReader>> track = movie->videoTrackReader(key.sourceTrackId, mDecoderThreads);
    if (!track)
        return track.error();
    track.value()->setKeepsGroups(mKeepsGroups);
    return mTracks.emplace(key, OpenReader { std::move(track).value(), ++mUses }).first->second.reader.get();
}

// Makes room for one more decoder of the key's file track.
void CompositionReader::letGoOfLeastRecentlyUsed(const ReaderKey &key)
{
    auto oldest = mTracks.end();
    int open = 0;
    for (auto entry = mTracks.begin(); entry != mTracks.end(); ++entry) {
        if (entry->first.path != key.path || entry->first.sourceTrackId != key.sourceTrackId)
            continue;
        ++open;
        // Uses are numbered by a rising counter: of decoders last used at 4 and 9, the one at 4
        // goes.
        if (oldest == mTracks.end() || entry->second.lastUse < oldest->second.lastUse)
            oldest = entry;
    }
    // The caller is about to add one, so reaching the limit is already enough to drop one.
    if (open >= kDecodersPerSourceTrack)
        mTracks.erase(oldest);
}

Result<CompositionReader::Source> CompositionReader::sourceAt(int trackId, const MediaTime &time)
{
    const CompositionTrack *track = mComposition.track(trackId);
    const CompositionSegment *segment = track && track->kind() == MediaKind::Video ? track->segmentAt(time) : nullptr;
    // A null reader stands for a gap, a missing track or one that is not video; callers must test
    // for it before using the source.
    if (!segment || segment->isEmpty())
        return Source();
    Result<VideoTrackReader *> reader = trackReader(trackId, *segment);
    if (!reader)
        return reader.error();
    return Source { *reader, segment->sourceTimeAt(time) };
}

Result<VideoFrame> CompositionReader::trackFrameAt(int trackId, const MediaTime &time, QSize size, Precision precision)
{
    const Result<Source> source = sourceAt(trackId, time);
    if (!source)
        return source.error();
    // A null frame without an error: the track shows nothing at this time.
    if (!source->reader)
        return VideoFrame();
    return precision == Precision::KeyFrame ? source->reader->keyFrameAt(source->time, size) : source->reader->frameAt(source->time, size);
}

Result<Yuv420Frame> CompositionReader::trackYuv420FrameAt(int trackId, const MediaTime &time, QSize size)
{
    const Result<Source> source = sourceAt(trackId, time);
    if (!source)
        return source.error();
    if (!source->reader)
        return Yuv420Frame();
    return source->reader->yuv420FrameAt(source->time, size);
}

Result<QHash<int, QSize>> CompositionReader::sourceSizesAt(const MediaTime &time)
{
    QHash<int, QSize> sizes;
    for (const CompositionTrack *track : mComposition.tracksWithKind(MediaKind::Video)) {
        const Result<Source> source = sourceAt(track->trackId(), time);
        if (!source)
            return source.error();
        // A track in a gap has no entry, which differs from an entry with an empty size.
        if (source->reader)
            sizes.insert(track->trackId(), source->reader->shownSize());
    }
    return sizes;
}

Result<QImage> CompositionReader::frameAt(const MediaTime &time, QSize size, Precision precision)
{
    if (!mVideoComposition)
        return firstPicture(time, size, precision);
    if (mVideoComposition->customCompositor)
        return drawnByCompositor(time, size, precision);
    return drawnByLayers(time, size, precision);
}

Result<QImage> CompositionReader::firstPicture(const MediaTime &time, QSize size, Precision precision)
{
    // Tracks are taken in the composition's order and the first with a picture wins; those after
    // it are not even decoded.
    for (const CompositionTrack *track : mComposition.tracksWithKind(MediaKind::Video)) {
        const CompositionSegment *segment = track->segmentAt(time);
        if (!segment || segment->isEmpty())
            continue;
        Result<VideoTrackReader *> reader = trackReader(track->trackId(), *segment);
        if (!reader)
            return reader.error();
        // The decoder is asked for its shown size first, so that it can scale while keeping the
        // proportions. The second lookup inside trackFrameAt has the same key and finds the same
        // decoder.
        Result<VideoFrame> frame = trackFrameAt(track->trackId(), time, fitted((*reader)->shownSize(), size), precision);
        if (!frame)
            return frame.error();
        return frame->image();
    }
    QImage black(size.isEmpty() ? mComposition.naturalSize().toSize().expandedTo(QSize(1, 1)) : size, QImage::Format_RGB32);
    black.fill(Qt::black);
    return black;
}

// The layers from the bottom (the last) up, each scaled by swscale to the
// size it is drawn at when its transform only scales and moves it. A lone
// opaque layer that fills the picture at full opacity is the picture itself.
Result<QImage> CompositionReader::drawnByLayers(const MediaTime &time, QSize size, Precision precision)
{
    const VideoComposition &video = *mVideoComposition;
    const QSize out = (size.isEmpty() ? video.renderSize : size).expandedTo(QSize(1, 1));
    const VideoCompositionInstruction *instruction = video.instructionAt(time);
    const bool drawsLayers = instruction && !video.renderSize.isEmpty();
    // Layers are placed in renderSize coordinates. With a render size of 1920 × 1080 and an output
    // of 960 × 540, both factors are 0.5; width and height are scaled apart, so an output of other
    // proportions stretches the picture.
    const QTransform toOutput = drawsLayers ? QTransform::fromScale(qreal(out.width()) / video.renderSize.width(),
                                                                    qreal(out.height()) / video.renderSize.height())
                                            : QTransform();
    std::vector<Layer> layers;
    if (drawsLayers) {
        // The first layer instruction is the topmost, and painting covers what is already there,
        // so the list is walked backwards.
        for (auto layer = instruction->layerInstructions.crbegin(); layer != instruction->layerInstructions.crend(); ++layer) {
            Result<std::optional<Layer>> drawn = layerAt(*layer, time, toOutput, precision);
            if (!drawn)
                return drawn.error();
            if (*drawn)
                layers.push_back(std::move(**drawn));
        }
    }
    // Spares the canvas and a copy of the whole picture.
    if (layers.size() == 1 && layers.front().fills(out))
        return layers.front().frame.image();

    VideoFrame canvas = mPictures.frame(PixelFormat::Rgb32, out);
    if (canvas.isNull())
        return movieError(kMovieTooLarge, {}, QStringLiteral("%1 × %2 pixels").arg(out.width()).arg(out.height()));
    // A view of the canvas's own memory, not a copy, so what is painted lands in the frame
    // returned below. The painter must end before that frame is handed out.
    QImage picture(canvas.bits(), out.width(), out.height(), canvas.stride(), QImage::Format_RGB32);
    picture.fill(instruction ? instruction->backgroundColor : QColor(Qt::black));
    QPainter painter(&picture);
    for (const Layer &layer : layers) {
        painter.setOpacity(layer.opacity);
        if (layer.scaledBySws) {
            // The frame already has its final size; applying the transform here would scale it a
            // second time, so just its offset is used.
            painter.drawImage(QPointF(layer.transform.dx(), layer.transform.dy()), layer.frame.image());
        } else {
            painter.setTransform(layer.transform);
            painter.drawImage(QPointF(0, 0), layer.frame.image());
            // Otherwise the next layer scaled by swscale would be placed through this one's
            // transform.
            painter.resetTransform();
        }
    }
    painter.end();
    return canvas.image();
}

bool CompositionReader::Layer::fills(QSize out) const
{
    // Rgb32 has no alpha, so nothing beneath could show through. A layer 1 pixel off, or at
    // opacity 0.5, needs the background and is painted.
    return scaledBySws && opacity == 1.0f && frame.pixelFormat() == PixelFormat::Rgb32 && frame.size() == out
        && transform.dx() == 0 && transform.dy() == 0;
}

// The layer's frame at the time, at the size it is drawn at; none where its
// track shows nothing then.
Result<std::optional<CompositionReader::Layer>> CompositionReader::layerAt(const LayerInstruction &layer,
                                                                           const MediaTime &time, const QTransform &toOutput,
                                                                           Precision precision)
{
    // Qt applies the left factor first: the layer's own placement, then the scaling from render
    // size to output.
    const QTransform transform = layer.transformAt(time) * toOutput;
    const CompositionTrack *track = mComposition.track(layer.trackId());
    const CompositionSegment *segment = track ? track->segmentAt(time) : nullptr;
    if (!segment || segment->isEmpty())
        return std::optional<Layer>();
    Result<VideoTrackReader *> reader = trackReader(layer.trackId(), *segment);
    if (!reader)
        return reader.error();
    const QSize natural = (*reader)->shownSize();
    const bool scaledBySws = isUprightScaling(transform);
    // A frame 1920 wide with a layer scale of 0.5 and an output scale of 0.5 is decoded at 480. At
    // least 1 pixel is kept, since a tiny scale would round to an empty size.
    const QSize drawn = scaledBySws ? QSize(std::max(1, int(std::lround(natural.width() * transform.m11()))),
                                            std::max(1, int(std::lround(natural.height() * transform.m22()))))
                                    : natural;
    Result<VideoFrame> frame = trackFrameAt(layer.trackId(), time, drawn, precision);
    if (!frame)
        return frame.error();
    return std::optional<Layer>(Layer { std::move(frame).value(), transform, layer.opacityAt(time), scaledBySws });
}

Result<CompositionFrameRequest> CompositionReader::frameRequestAt(const MediaTime &time, Precision precision)
{
    CompositionFrameRequest request;
    request.compositionTime = time;
    if (mVideoComposition) {
        request.renderSize = mVideoComposition->renderSize;
        request.instruction = mVideoComposition->instructionAt(time);
    }
    for (const CompositionTrack *track : mComposition.tracksWithKind(MediaKind::Video)) {
        Result<VideoFrame> frame = trackFrameAt(track->trackId(), time, {}, precision);
        if (!frame)
            return frame.error();
        // Tracks without a picture are left out, so a compositor has to look for an id before
        // using its frame.
        if (!frame->isNull())
            request.sourceFrames.insert(track->trackId(), *frame);
    }
    return request;
}

Result<QImage> CompositionReader::drawnByCompositor(const MediaTime &time, QSize size, Precision precision)
{
    Result<CompositionFrameRequest> request = frameRequestAt(time, precision);
    if (!request)
        return request.error();
    Result<QImage> drawn = mVideoComposition->customCompositor->renderFrame(*request);
    // The compositor is not told the wanted size; its picture is stretched to exactly that size
    // afterwards, if it differs.
    if (!drawn || size.isEmpty() || drawn->size() == size)
        return drawn;
    return drawn->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace platform
