#pragma once

#include <memory>

class KLAssetsManager;
class KLMovieClip;
class KLMovieTimeManager;

// What the movie model asks of the movie that owns it: its time manager and
// assets, which the edit container reaches through it, the player's position
// and the movie's length, which the time manager's refresh keeps in step,
// and the clip made of the recording itself. The movie implements it and
// hands itself to its time manager and edit container as a weak reference.
class KLMovieInterface
{
public:
    virtual ~KLMovieInterface() = default;

    virtual std::shared_ptr<KLMovieTimeManager> timeManager() const = 0;
    virtual KLAssetsManager &assetManager() = 0;
    // The player's position and the movie's length, in seconds.
    virtual double currentTime() const = 0;
    virtual double duration() const = 0;
    virtual void setMovieTime(double seconds) = 0;
    virtual void gotoBegining() = 0;
    // The clip of the recording the project was made from; its bounds
    // annotation cannot be removed.
    virtual std::shared_ptr<KLMovieClip> baseClip() const = 0;
    // Gives the audio clips of a clip of an older project the settings its
    // element kept (read while the project was read).
    virtual void loadAudioTrackOldVersionAttributesForMovieClip(const std::shared_ptr<KLMovieClip> &clip) = 0;
};
