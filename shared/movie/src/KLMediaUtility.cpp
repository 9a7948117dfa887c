/*
 * Answers questions about the tracks of a media asset and lays those tracks into a composition.
 * The queries for size, transform and channels look at the first track of the kind and have a
 * fixed answer for media without one. Inserting goes from insertTracksFromAsset() to one method
 * for video, which ends in insertTrackFromAsset(), and one for audio, which pairs up tracks by
 * position.
 */
#include "shared/movie/KLMediaUtility.h"

#include "MovieLogging.h"

#include <cmath>

using platform::MediaKind;
using platform::MediaTime;
using platform::MediaTrack;

std::optional<MediaTrack> KLMediaUtility::videoTrack(const platform::MediaAsset &asset)
{
    const QList<MediaTrack> video = asset.tracksWithKind(MediaKind::Video);
    return video.isEmpty() ? std::nullopt : std::optional<MediaTrack>(video.first());
}

std::optional<MediaTrack> KLMediaUtility::audioTrack(const platform::MediaAsset &asset)
{
    const QList<MediaTrack> audio = asset.tracksWithKind(MediaKind::Audio);
    return audio.isEmpty() ? std::nullopt : std::optional<MediaTrack>(audio.first());
}

bool KLMediaUtility::hasAduio(const platform::MediaAsset &asset)
{
    return audioTrack(asset).has_value();
}

QSizeF KLMediaUtility::shownSize(QSize natural, const QTransform &transform)
{
    const double w = natural.width();
    const double h = natural.height();
    // Only the turning and scaling part of the transform is used. A quarter turn can make a side
    // negative, hence abs(): 1920 by 1080 with m12 = 1 and m21 = -1 gives -1080 and 1920, shown as
    // 1080 by 1920.
    return { std::abs(w * transform.m11() + h * transform.m21()), std::abs(w * transform.m12() + h * transform.m22()) };
}

QSizeF KLMediaUtility::naturalVideoSize(const platform::MediaAsset &asset)
{
    const std::optional<MediaTrack> video = videoTrack(asset);
    // Without video the result is the invalid default QSizeF, so isValid() tells the two cases
    // apart.
    return video ? shownSize(video->naturalSize, video->preferredTransform) : QSizeF();
}

QSizeF KLMediaUtility::naturalVideoSize(const platform::Composition &composition)
{
    const QList<const platform::CompositionTrack *> video = composition.tracksWithKind(MediaKind::Video);
    return video.isEmpty() ? QSizeF() : shownSize(video.first()->naturalSize(), video.first()->preferredTransform());
}

double KLMediaUtility::radiansToDegrees(double radians)
{
    return radians * 180.0 / M_PI;
}

QTransform KLMediaUtility::requiredTransform(const platform::MediaAsset &asset)
{
    const std::optional<MediaTrack> video = videoTrack(asset);
    // An asset without video gives an all-zero matrix, not the identity; applied to a picture, it
    // would collapse it to a point.
    if (!video)
        return QTransform(0, 0, 0, 0, 0, 0);
    const QTransform &t = video->preferredTransform;
    const double w = video->naturalSize.width();
    const double h = video->naturalSize.height();
    double dx = t.dx();
    double dy = t.dy();
    // A turn about the origin moves the picture to negative coordinates, and the new offset brings
    // it back. At 90 degrees x becomes -y, so for a height of 1080 the row at 1080 lands at -1080
    // + 1080 = 0. The cast drops fractions of a degree, and other angles keep the offset they came
    // with.
    switch (int(radiansToDegrees(std::atan2(t.m12(), t.m11())))) {
    case -90:
        dy = w;
        break;
    case 90:
        dx = h;
        break;
    case 180:
        dx = w;
        dy = h;
        break;
    default:
        break;
    }
    return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), dx, dy);
}

quint32 KLMediaUtility::numberOfAudioChannels(const platform::MediaAsset &asset)
{
    const std::optional<MediaTrack> audio = audioTrack(asset);
    // A negative count is raised to 0 first, as it would turn into a huge number when made
    // unsigned.
    return audio ? quint32(std::max(0, audio->channelCount)) : 0;
}

QString KLMediaUtility::allCodecs(const platform::MediaAsset &asset)
{
    QStringList names;
    // Video codecs come before audio codecs, one for each track, so a codec may appear more than
    // once.
    for (const MediaKind kind : { MediaKind::Video, MediaKind::Audio })
        for (const MediaTrack &track : asset.tracksWithKind(kind))
            names.append(track.codec);
    return names.join(QStringLiteral(", "));
}

bool KLMediaUtility::insertTracksFromAsset(platform::Composition &composition, const std::shared_ptr<const platform::MediaAsset> &asset,
                                           const MediaTime &time, const MediaTime &duration)
{
    // The asset must not be null: the video step would take that as a gap, but the audio step
    // dereferences it. The results of both steps are not passed on.
    insertVideoTrackFromAsset(composition, asset, time, duration);
    insertAudioTracksFromAsset(composition, asset, time, duration);
    return true;
}

bool KLMediaUtility::insertVideoTrackFromAsset(platform::Composition &composition, const std::shared_ptr<const platform::MediaAsset> &asset,
                                               const MediaTime &time, const MediaTime &duration)
{
    const QList<const platform::CompositionTrack *> video = composition.tracksWithKind(MediaKind::Video);
    // An existing video track is used again, so assets inserted one after another share a single
    // track.
    const int trackId = video.isEmpty() ? composition.addTrack(MediaKind::Video) : video.first()->trackId();
    return insertTrackFromAsset(*composition.track(trackId), asset, time, duration);
}

bool KLMediaUtility::insertAudioTracksFromAsset(platform::Composition &composition, const std::shared_ptr<const platform::MediaAsset> &asset,
                                                const MediaTime &time, const MediaTime &duration)
{
    const QList<MediaTrack> sources = asset->tracksWithKind(MediaKind::Audio);
    // Tracks are added only until each sound track of the asset has one: with one in the
    // composition and two in the asset, one is added. Surplus tracks of the composition get
    // nothing for this stretch of time.
    while (composition.tracksWithKind(MediaKind::Audio).size() < sources.size())
        composition.addTrack(MediaKind::Audio);
    // The list is fetched after the loop so that it includes the tracks just added; the indexing
    // below relies on that.
    const QList<const platform::CompositionTrack *> tracks = composition.tracksWithKind(MediaKind::Audio);
    for (qsizetype index = 0; index < sources.size(); ++index)
        composition.track(tracks.at(index)->trackId())->insertTimeRange({ MediaTime(0), duration }, asset, sources.at(index), time);
    return true;
}

bool KLMediaUtility::insertTrackFromAsset(platform::CompositionTrack &track, const std::shared_ptr<const platform::MediaAsset> &asset,
                                          const MediaTime &time, const MediaTime &duration)
{
    const QList<MediaTrack> sources = asset ? asset->tracksWithKind(track.kind()) : QList<MediaTrack>();
    if (sources.isEmpty()) {
        // With no matching source, the time is still filled with an empty range, and false tells
        // the caller that it is a gap.
        track.insertEmptyTimeRange({ time, duration });
        return false;
    }
    // The source is read from its beginning and placed at the given time. An insert that fails is
    // only logged; the return value says whether the asset had a track of this kind.
    if (!track.insertTimeRange({ MediaTime(0), duration }, asset, sources.first(), time))
        qCWarning(lcMovieModel) << "error: the track of" << asset->path() << "could not be inserted";
    return true;
}
