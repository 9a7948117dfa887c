#pragma once

#include "platform/ui/Responder.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "platform/ui/Button.h"

// A dark heads-up panel that paints its own title bar (19 points, its title
// centred in white) and has a close button at its top-left corner; it is
// moved by dragging its background. Its background is drawn afresh for every
// size and title.
class HUDWindow : public QWidget, public platform::Responder
{
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 19;
    static constexpr qreal kCornerRadius = 6;

    explicit HUDWindow(const QRect &contentRect = {}, QWidget *parent = nullptr);

    // The background for the present size and title: a body with rounded
    // bottom corners, a title bar with rounded top corners and the title.
    QImage sizedHUDBackground() const;
    void orderOutWindow();
    platform::Button *closeButton() const { return mCloseButton; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void addCloseWidget();
    void placeCloseWidget();

    QPointer<platform::Button> mCloseButton;
    QImage mBackground;
};
