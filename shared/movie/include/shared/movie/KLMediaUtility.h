#pragma once

#include "platform/av/Composition.h"
#include "platform/av/MediaAsset.h"

#include <QSizeF>
#include <QString>
#include <QTransform>

#include <optional>

// What the video code asks of a movie file's tracks and of compositions
// everywhere: the first video and audio tracks, the size the picture is
// shown at, the transform that turns it upright into positive coordinates,
// the channels of the sound, the codec names of the information panel, and
// insertions of whole tracks. Missing tracks give nothing, zero sizes, a
// zero transform, 0 channels or the empty text.
class KLMediaUtility
{
public:
    static std::optional<platform::MediaTrack> videoTrack(const platform::MediaAsset &asset);
    static std::optional<platform::MediaTrack> audioTrack(const platform::MediaAsset &asset);
    static bool hasAduio(const platform::MediaAsset &asset);
    // The first video track's pictures as shown: turned by its transform
    // (a quarter turn shows the height as width).
    static QSizeF naturalVideoSize(const platform::MediaAsset &asset);
    static QSizeF naturalVideoSize(const platform::Composition &composition);
    // The first video track's transform with its translation set for
    // quarter and half turns, so that the upright picture starts at the
    // origin; all zeros without a video track.
    static QTransform requiredTransform(const platform::MediaAsset &asset);
    static double radiansToDegrees(double radians);
    static quint32 numberOfAudioChannels(const platform::MediaAsset &asset);
    // The names of the video tracks' codecs, then the audio tracks', joined
    // with ", " ("H.264, AAC").
    static QString allCodecs(const platform::MediaAsset &asset);

    // Into the first video track (a new one when there is none) and into
    // as many audio tracks as the asset has (added when fewer), each the
    // range from 0 for `duration` of the matching asset track, at `time`.
    static bool insertTracksFromAsset(platform::Composition &composition, const std::shared_ptr<const platform::MediaAsset> &asset,
                                      const platform::MediaTime &time, const platform::MediaTime &duration);
    static bool insertVideoTrackFromAsset(platform::Composition &composition, const std::shared_ptr<const platform::MediaAsset> &asset,
                                          const platform::MediaTime &time, const platform::MediaTime &duration);
    static bool insertAudioTracksFromAsset(platform::Composition &composition, const std::shared_ptr<const platform::MediaAsset> &asset,
                                           const platform::MediaTime &time, const platform::MediaTime &duration);
    // The first asset track of the composition track's kind, from 0 for
    // `duration`, at `time` (an insertion that fails is logged and counts);
    // an empty range of `duration` and false when the asset has no such track.
    static bool insertTrackFromAsset(platform::CompositionTrack &track, const std::shared_ptr<const platform::MediaAsset> &asset,
                                     const platform::MediaTime &time, const platform::MediaTime &duration);

private:
    static QSizeF shownSize(QSize natural, const QTransform &transform);
};
