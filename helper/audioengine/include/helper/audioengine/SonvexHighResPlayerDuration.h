#pragma once

#include <QImage>
#include <QString>

#include <memory>

class SonvexHighResAudioPlayer;
class SonvexHighResFilePlayerPlugin;

// A file's duration and album art, read through the high-resolution file
// player plug-in; 0 and none without it.
class SonvexHighResPlayerDuration
{
public:
    // None without a file; the plug-in stays loaded while the reader lives.
    static std::unique_ptr<SonvexHighResPlayerDuration> withPlayerItemURL(const QString &fileURL,
                                                                          const SonvexHighResFilePlayerPlugin &plugin);
    ~SonvexHighResPlayerDuration();

    double duration() const;
    QImage albumArtImage() const;

private:
    explicit SonvexHighResPlayerDuration(std::unique_ptr<SonvexHighResAudioPlayer> player);
    std::unique_ptr<SonvexHighResAudioPlayer> mPlayer;
};
