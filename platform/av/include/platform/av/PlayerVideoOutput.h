#pragma once

#include "platform/av/MediaTime.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

namespace platform {

class Player;

// The pictures a player shows, at the size its view asks for (the player
// decodes them straight to it). The picture changes on the main thread as
// the player's clock reaches it; a player without an output decodes no
// pictures at all.
class PlayerVideoOutput
{
public:
    QSize size() const { return mSize; }
    // The player decodes at the new size from its next picture on.
    void setSize(QSize size);

    // The picture shown now (null before the first) and its composition time.
    const QImage &image() const { return mImage; }
    // The part of the picture that differs from the one shown before it, in
    // its pixels: all of it for the first, or after a seek or a new size.
    QRect changedRect() const { return mChanged; }
    MediaTime time() const { return mTime; }
    // While the player's sound plays: how much of the sound stream had been
    // heard (AudioOutput::playedFrames()) when the picture was shown.
    std::optional<qint64> shownAtStreamFrame() const { return mShownAtStreamFrame; }
    // Called on the main thread after each new picture.
    void setPictureHandler(std::function<void()> handler) { mHandler = std::move(handler); }

private:
    friend class Player;
    explicit PlayerVideoOutput(Player &player, QSize size) : mPlayer(&player), mSize(size) {}
    // Answers the picture shown before.
    QImage show(QImage image, const QRect &changed, const MediaTime &time, std::optional<qint64> streamFrame);
    void detach() { mPlayer = nullptr; }

    Player *mPlayer;
    QSize mSize;
    QImage mImage;
    QRect mChanged;
    MediaTime mTime;
    std::optional<qint64> mShownAtStreamFrame;
    std::function<void()> mHandler;
};

} // namespace platform
