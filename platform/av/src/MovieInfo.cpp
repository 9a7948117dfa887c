/*
 * Picks the sound tracks out of a movie's tracks, in the order they are listed.
 */
#include "platform/av/MovieReader.h"

namespace platform {

QList<MediaTrack> MovieInfo::audioTracks() const
{
    QList<MediaTrack> audio;
    for (const MediaTrack &track : tracks)
        if (track.kind == MediaKind::Audio)
            audio.append(track);
    return audio;
}

} // namespace platform
