#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>

class KLCaptureWindowController;
class QScreen;

// One capture overlay: a window above every other covering one display, on
// which the capture mode draws (through the controller's delegate) over a
// background colour, black at half opacity while the user selects; what the
// mode clears to transparent (a chosen area) shows the desktop undimmed.
// Without a compositor nothing shows through a window, so it paints the
// frozen picture of its display below the colour. The window system may put
// the window elsewhere than asked (a Wayland compositor does): it is drawn
// and its events are read where it really is, its geometry once exposed.
class KLCaptureWindow : public QWidget
{
public:
    // Covers the display of the screen; the frozen picture, when there is
    // one, shows the screen's frame in device pixels.
    KLCaptureWindow(KLCaptureWindowController &controller, QScreen &display, QImage frozenScreen);
    // Covers the frame (Qt's global points) without a frozen picture.
    KLCaptureWindow(KLCaptureWindowController &controller, const QRect &frame);

    void setBackgroundColor(const QColor &colour);
    QColor backgroundColor() const { return mBackgroundColor; }
    // Mouse-moved events without a button held (key status follows them).
    void setAcceptsMouseMovedEvents(bool accepts) { setMouseTracking(accepts); }
    // Clicks go through to the windows below.
    void setIgnoresMouseEvents(bool ignores);
    void makeKeyWindow();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void paintPart(QPainter &painter, const QRect &dirty);
    void prepare();

    KLCaptureWindowController &mController;
    QImage mFrozenScreen;
    QRect mFrozenFrame;
    QColor mBackgroundColor = QColor(0, 0, 0, 128);
};
