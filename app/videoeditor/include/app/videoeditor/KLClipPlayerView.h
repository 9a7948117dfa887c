#pragma once

#include "app/videoeditor/KLPreviewTransition.h"

#include "platform/ui/View.h"

#include <QImage>

#include <memory>
#include <optional>

namespace platform {
class Player;
class PlayerVideoOutput;
} // namespace platform

// The view of one clip in the live preview: it covers the project canvas
// and draws its clip player's pictures in the clip's place on it (the
// player's rectangle), turned by the clip's rotation, at the view's pixel
// size, with the state of a transition (opacity, the content's offset, the
// part that shows). While the clip's bounds are dragged it shows a still
// picture instead. It takes no mouse input: clicks go to what lies below.
// Qt draws it only where its picture lies (its mask), and hides what lies
// below there when the picture covers that place opaquely.
class KLClipPlayerView : public platform::View
{
public:
    explicit KLClipPlayerView(QWidget *parent = nullptr);
    ~KLClipPlayerView() override;

    platform::Player *player() const { return mPlayer.get(); }
    // The new player shows its pictures here; the old one goes, its last
    // picture shown until the new player's first.
    void setPlayer(std::unique_ptr<platform::Player> player);
    QRectF playerRect() const { return mPlayerRect; }
    void setPlayerRect(const QRectF &rect);
    double rotation() const { return mRotation; }
    void setRotation(double degrees);

    const KLPreviewTransition &transition() const { return mTransition; }
    void setTransition(const KLPreviewTransition &transition);

    // Shown in place of the player's pictures while set. `changed`: where a
    // picture of the still's size differs from the still before it (in its
    // pixels), when only that part needs drawing again.
    void setStillImage(const QImage &image, const std::optional<QRect> &changed = std::nullopt);
    bool showsStillImage() const { return !mStill.isNull(); }
    // What the view shows now: the still picture, else the player's last one.
    QImage shownImage() const;

    void drawRect(const QRectF &dirtyRect) override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void requestPictures();
    void pictureChanged(bool replacesHeld);
    // Marks where a new picture needs drawing: the picture's whole area, or
    // of one copied as it is the part that changed.
    void markPictureChanged(const QImage &image, const std::optional<QRect> &changed);
    // Where the picture shows in the view's coordinates.
    QRectF pictureArea() const;
    void updateCoverage();
    // Where a picture goes pixel for pixel, when it is of its place's pixel
    // size and drawn unturned, untouched by a transition, fully opaque, at
    // one pixel a point; else empty.
    QRect plainPixelRect(const QImage &image) const;
    static QRect pixelRect(const QRectF &deviceRect, const QSize &pictureSize);
    // The player's last picture, else the one held from the player before.
    QImage playerImage() const;

    std::unique_ptr<platform::Player> mPlayer;
    std::shared_ptr<platform::PlayerVideoOutput> mOutput;
    QRectF mPlayerRect;
    double mRotation = 0.0;
    KLPreviewTransition mTransition;
    QImage mStill;
    QImage mHeld;
    // The kind of picture the view's mask and opaqueness were last set for.
    struct
    {
        QSize size;
        bool alpha = false;
    } mCoveredPicture;
};
