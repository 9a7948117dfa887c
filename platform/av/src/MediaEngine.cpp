/*
 * Offers FFmpeg as the one backend for media, with a null engine built from a reason as the
 * fallback, and hands out one engine for the whole process. load() is the factory given to the
 * shared holder, and setShared() puts another engine in its place.
 */
#include "platform/av/MediaEngine.h"

#include "platform/av/FfmpegMediaEngine.h"
#include "platform/av/NullMediaEngine.h"
#include "platform/foundation/BackendLoader.h"
#include "platform/foundation/SharedBackend.h"

namespace platform {

std::unique_ptr<MediaEngine> MediaEngine::load()
{
    const QList<Backend<MediaEngine>> backends = {
        { { QStringLiteral("ffmpeg"), &FfmpegMediaEngine::unavailableReason },
          [] { return std::make_unique<FfmpegMediaEngine>(); } },
    };
    return loadBackend<MediaEngine>(QStringLiteral("media"), backends,
                                    [](const QString &reason) { return std::make_unique<NullMediaEngine>(reason); });
}

namespace {

SharedBackend<MediaEngine> gShared(&MediaEngine::load);

} // namespace

MediaEngine &MediaEngine::shared()
{
    return gShared.get();
}

void MediaEngine::setShared(std::unique_ptr<MediaEngine> engine)
{
    gShared.set(std::move(engine));
}

} // namespace platform
