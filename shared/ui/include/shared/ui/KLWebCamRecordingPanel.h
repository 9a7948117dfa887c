#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

// The small rounded, translucent panel of recording controls that floats over
// a live picture. Hovering fades it in fully (leaving does not fade it out);
// show() fades it in or out. Its owner moves it: the panel only keeps whether
// it counts as hovered and where a drag of it last was.
class KLWebCamRecordingPanel : public QWidget
{
public:
    static constexpr int kFadeMilliseconds = 250;

    explicit KLWebCamRecordingPanel(QWidget *parent = nullptr);

    QColor tintColor() const { return mTintColor; }
    void setTintColor(const QColor &color);
    bool isHoverRecordingPanel() const { return mHover; }
    void setIsHoverRecordingPanel(bool hover) { mHover = hover; }
    QPointF lastDragLocation() const { return mLastDragLocation; }
    void setLastDragLocation(const QPointF &point) { mLastDragLocation = point; }

    // Fades in (and makes visible) or out (and hides at the end).
    void show(bool shown);
    // Whether it is shown or fading in.
    bool isShown() const { return mShown; }
    double opacity() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void fadeTo(double opacity);

    QColor mTintColor = QColor::fromRgbF(0, 0, 0, 0.4);
    bool mHover = false;
    bool mShown = false;
    QPointF mLastDragLocation;
    QGraphicsOpacityEffect *mOpacity = nullptr;
    QPropertyAnimation *mFade = nullptr;
};
