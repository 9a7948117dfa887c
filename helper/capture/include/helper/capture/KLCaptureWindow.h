#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>

class KLCaptureWindowController;

// One capture overlay: a window above every other covering one display, on
// which the capture mode draws (through the controller's delegate) over a
// background colour, black at half opacity while the user selects; what the
// mode clears to transparent (a chosen area) shows the desktop undimmed.
// Without a compositor nothing shows through a window, so it paints the
// frozen picture of its display below the colour.
class KLCaptureWindow : public QWidget
{
public:
    KLCaptureWindow(KLCaptureWindowController &controller, const QRect &frame, QImage frozenScreen);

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

    KLCaptureWindowController &mController;
    QImage mFrozenScreen;
    QColor mBackgroundColor = QColor(0, 0, 0, 128);
};
