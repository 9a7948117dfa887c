/*
 * Makes a player from the plug-in only to ask for a file's duration and album art, answering 0 and
 * an empty image when there is none.
 */
#include "helper/audioengine/SonvexHighResPlayerDuration.h"

#include "helper/audioengine/SonvexHighResAudioPlayer.h"
#include "helper/audioengine/SonvexHighResFilePlayerPlugin.h"

std::unique_ptr<SonvexHighResPlayerDuration> SonvexHighResPlayerDuration::withPlayerItemURL(const QString &fileURL,
                                                                                            const SonvexHighResFilePlayerPlugin &plugin)
{
    // Null means an empty URL; a missing factory still gives an object, one without a player.
    if (fileURL.isEmpty())
        return nullptr;
    SonvexHighResFilePlayerFactory *factory = plugin.factory();
    return std::unique_ptr<SonvexHighResPlayerDuration>(new SonvexHighResPlayerDuration(factory ? factory->playerWithItemURL(fileURL) : nullptr));
}

SonvexHighResPlayerDuration::SonvexHighResPlayerDuration(std::unique_ptr<SonvexHighResAudioPlayer> player) : mPlayer(std::move(player)) {}

// The unique_ptr needs the complete player type to delete it, hence the player's header above.
SonvexHighResPlayerDuration::~SonvexHighResPlayerDuration() = default;

double SonvexHighResPlayerDuration::duration() const
{
    return mPlayer ? mPlayer->duration() : 0;
}

QImage SonvexHighResPlayerDuration::albumArtImage() const
{
    return mPlayer ? mPlayer->albumArtImage() : QImage();
}
