/*
 * Models the movie's background music as an audio track with an asset path and a loop flag of its
 * own. Both setters store the value first and then call soundDidChange() with its key, so an
 * observer that reads the track back finds the new value.
 */
#include "shared/movie/KLBackGroundAudioTrack.h"

#include "shared/movie/KLTimelineObjectTypes.h"

namespace {
const QString kAssetPathKey = QStringLiteral("assetPath");
const QString kLoopKey = QStringLiteral("loop");
} // namespace

KLBackGroundAudioTrack::KLBackGroundAudioTrack() : KLBackGroundAudioTrack(nullptr, std::nullopt) {}

KLBackGroundAudioTrack::KLBackGroundAudioTrack(const std::shared_ptr<KLAsset> &audioAsset,
                                               const std::optional<platform::MediaTrack> &track)
    : KLAudioTrack(audioAsset, track)
{
    setType(kKLBackgroundMusicObjectType);
}

void KLBackGroundAudioTrack::setAssetPath(const QString &path)
{
    mAssetPath = path;
    soundDidChange(kAssetPathKey);
}

void KLBackGroundAudioTrack::setLoop(bool loop)
{
    mLoop = loop;
    soundDidChange(kLoopKey);
}

void KLBackGroundAudioTrack::replaceAsset(const std::shared_ptr<platform::MediaAsset> &asset)
{
    std::optional<platform::MediaTrack> first;
    // A null asset, or one without sound, gives setMedia() an empty track.
    if (asset)
        if (const QList<platform::MediaTrack> sound = asset->tracksWithKind(platform::MediaKind::Audio); !sound.isEmpty())
            first = sound.first();
    setMedia(asset, first);
}

void KLBackGroundAudioTrack::soundDidChange(const QString &key)
{
    // A new path goes to the observer alone; other keys reach the base class too, and before the
    // observer.
    if (key != kAssetPathKey)
        KLAudioTrack::soundDidChange(key);
    if (mObserver)
        mObserver(key);
}

std::shared_ptr<KLTimelineObject> KLBackGroundAudioTrack::newInstance() const
{
    return std::make_shared<KLBackGroundAudioTrack>();
}
