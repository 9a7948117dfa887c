#pragma once

#include "shared/movie/KLAudioTrack.h"

#include <functional>

// The project's background music (type 11): a music file that plays under
// the whole movie, looped to fill it when asked.
//
// Its time manager observes it: a change of "volume", "fadeInDuration",
// "fadeOutDuration", "loop" or "assetPath" calls the observer with the key.
// Like every sound, a change of its volume, fades or loop is announced to
// everyone ("KLMovieClipUpdated" from the object); its file is not.
class KLBackGroundAudioTrack : public KLAudioTrack
{
public:
    static inline const QString kTrackTitle = QStringLiteral("BackGround Music");

    KLBackGroundAudioTrack();
    KLBackGroundAudioTrack(const std::shared_ptr<KLAsset> &audioAsset, const std::optional<platform::MediaTrack> &track);

    QString assetPath() const { return mAssetPath; }
    void setAssetPath(const QString &path);
    bool loop() const { return mLoop; }
    void setLoop(bool loop);
    // Plays the first audio track of the media instead (as long as it
    // lasts; nothing without one); the project asset and path stay.
    void replaceAsset(const std::shared_ptr<platform::MediaAsset> &asset);

    using Observer = std::function<void(const QString &key)>;
    void setObserver(Observer observer) { mObserver = std::move(observer); }

protected:
    std::shared_ptr<KLTimelineObject> newInstance() const override;
    void soundDidChange(const QString &key) override;

private:
    QString mAssetPath;
    bool mLoop = false;
    Observer mObserver;
};
