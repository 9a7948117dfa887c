#pragma once

#include <QImage>
#include <QSizeF>
#include <QWidget>

#include <memory>

namespace platform {
class Player;
class PlayerVideoOutput;
} // namespace platform

// The small player of the media tab's preview: the pictures of its player
// over black, fitted into the view with their aspect kept. Main thread.
class KLMoviePlayerView : public QWidget
{
public:
    explicit KLMoviePlayerView(QWidget *parent = nullptr);
    ~KLMoviePlayerView() override;

    platform::Player *player() const { return mPlayer; }
    // Shows the player's pictures, of the natural size given (a sound has
    // none: the view stays black); none shows nothing. Not owned: the
    // player is given none before it goes.
    void setMovieToPlayer(platform::Player *player, QSizeF naturalSize = {});
    // The player's picture shown now; null before the first.
    QImage shownImage() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect pictureRect() const;
    void requestPictures();

    platform::Player *mPlayer = nullptr;
    QSizeF mNaturalSize;
    std::shared_ptr<platform::PlayerVideoOutput> mOutput;
};
