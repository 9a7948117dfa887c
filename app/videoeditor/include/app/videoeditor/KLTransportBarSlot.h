#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>

class QPropertyAnimation;

// The place of the player's transport bar at the bottom of the player: as
// high as the bar, as wide as the player. The bar slides up into it over
// kSlideDuration as a movie comes and down out of it (below its bottom edge,
// where the slot cuts it off) as the movie goes; it keeps the slot's size
// and its share of the way when the slot is resized, also while sliding.
class KLTransportBarSlot : public QWidget
{
    Q_OBJECT
    // How much of the bar's height is up in the slot: 0 to 1.
    Q_PROPERTY(qreal shownFraction READ shownFraction WRITE setShownFraction)
public:
    static constexpr std::chrono::milliseconds kSlideDuration { 250 };

    // Takes the bar as its child, out of sight until shown.
    explicit KLTransportBarSlot(QWidget *bar, QWidget *parent = nullptr);

    bool controlsShown() const { return mShown; }
    // Slides the bar in (from below the slot's bottom edge) or out.
    void showControls(bool shown);
    bool isSliding() const;
    qreal shownFraction() const { return mShownFraction; }
    void setShownFraction(qreal fraction);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeBar();

    QPointer<QWidget> mBar;
    QPropertyAnimation *mSlide = nullptr;
    bool mShown = false;
    qreal mShownFraction = 0.0;
};
