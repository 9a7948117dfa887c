/*
 * An overlay window, laid over one display or a given frame, that dims the desktop and shows the
 * mode's drawing on top. It holds no capture logic: input goes to the KLCaptureWindowController,
 * which is also asked for the drawing of each part repainted. What lies beneath the dimming is
 * either a frozen picture of the display or, with none given, the live desktop through a
 * translucent window.
 */
#include "helper/capture/KLCaptureWindow.h"

#include "helper/capture/KLCaptureWindowController.h"
#include "helper/capture/KLOverlayMapping.h"

#include "platform/capture/OverlayHost.h"

#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

Q_LOGGING_CATEGORY(lcOverlay, "pixmosa.helper.capture")

} // namespace

KLCaptureWindow::KLCaptureWindow(KLCaptureWindowController &controller, QScreen &display, QImage frozenScreen)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), mController(controller), mFrozenScreen(std::move(frozenScreen)), mFrozenFrame(display.geometry())
{
    // Reads mFrozenScreen, and must run before winId(): translucency has to be settled when the
    // native window is created.
    prepare();
    setGeometry(display.geometry());
    // Forces the native window into being, so that windowHandle() can be used here and later in
    // setIgnoresMouseEvents() and makeKeyWindow().
    winId();
    if (const platform::Error error = platform::OverlayHost::shared().prepareDisplayOverlay(*windowHandle(), display); !error.isNull())
        qCInfo(lcOverlay).noquote() << "the overlay stays below other windows:" << error.localizedDescription();
}

// Takes no frozen picture, so this overlay is always translucent.
KLCaptureWindow::KLCaptureWindow(KLCaptureWindowController &controller, const QRect &frame)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), mController(controller)
{
    prepare();
    setGeometry(frame);
    winId();
    if (const platform::Error error = platform::OverlayHost::shared().prepareOverlay(*windowHandle()); !error.isNull())
        qCInfo(lcOverlay).noquote() << "the overlay stays below other windows:" << error.localizedDescription();
}

void KLCaptureWindow::prepare()
{
    if (mFrozenScreen.isNull())
        setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
}

void KLCaptureWindow::setBackgroundColor(const QColor &colour)
{
    mBackgroundColor = colour;
    update();
}

void KLCaptureWindow::setIgnoresMouseEvents(bool ignores)
{
    // The attribute covers delivery within Qt; the window flag asks the window system to let input
    // through to the windows below.
    setAttribute(Qt::WA_TransparentForMouseEvents, ignores);
    windowHandle()->setFlag(Qt::WindowTransparentForInput, ignores);
}

// Activation through Qt is followed by a request to the overlay host for the keyboard. If that
// fails it is only logged, and the overlay goes on with the focus Qt obtained.
void KLCaptureWindow::makeKeyWindow()
{
    raise();
    activateWindow();
    setFocus();
    if (const platform::Error error = platform::OverlayHost::shared().takeKeyboard(*windowHandle()); !error.isNull())
        qCInfo(lcOverlay).noquote() << "the overlay has no keyboard of its own:" << error.localizedDescription();
    update();
}

void KLCaptureWindow::paintEvent(QPaintEvent *event)
{
    // Part by part: a crosshair's two lines are two thin parts, not the
    // rectangle around them.
    QPainter painter(this);
    for (const QRect &dirty : event->region())
        paintPart(painter, dirty);
}

void KLCaptureWindow::paintPart(QPainter &painter, const QRect &dirty)
{
    // The dimming and the mode's drawing go on a layer of their own, so that
    // what the mode clears (an area chosen) shows the desktop undimmed: the
    // frozen picture, or with a compositor the windows below.
    const qreal scale = devicePixelRatioF();
    // Sized in device pixels but drawn on in window units: a 100×50 part at scale 2 gets a 200×100
    // layer.
    QImage layer(dirty.size() * scale, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    layer.fill(mBackgroundColor);
    {
        // The inner scope ends this painter before the layer is drawn onto the window.
        QPainter drawing(&layer);
        // Lets the controller draw in window coordinates: for a part at (300, 200), that point
        // lands on the layer's (0, 0).
        drawing.translate(-dirty.topLeft());
        mController.drawWindow(*this, drawing, dirty);
    }
    // Source replaces the old pixels, alpha included. With SourceOver the transparent fill below
    // would change nothing, and each repaint would add to the dimming already there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!mFrozenScreen.isNull()) {
        painter.drawImage(QRectF(dirty), mFrozenScreen,
                          KLOverlayMapping::pictureSource(QRectF(dirty), geometry(), mFrozenFrame,
                                                          mFrozenScreen.devicePixelRatio()));
    } else {
        painter.fillRect(dirty, Qt::transparent);
    }
    // Back to blending, so that clear areas of the layer let the background just painted show.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(dirty.topLeft(), layer);
}

// Double clicks arrive here too, since QWidget's default handler for them calls this one; the
// event keeps its own type.
void KLCaptureWindow::mousePressEvent(QMouseEvent *event)
{
    mController.windowDidGetMouseEvent(*this, event);
}

void KLCaptureWindow::mouseReleaseEvent(QMouseEvent *event)
{
    mController.windowDidGetMouseEvent(*this, event);
}

void KLCaptureWindow::mouseMoveEvent(QMouseEvent *event)
{
    mController.windowDidGetMouseEvent(*this, event);
}

void KLCaptureWindow::wheelEvent(QWheelEvent *event)
{
    mController.windowDidGetWheelEvent(event);
}

void KLCaptureWindow::keyPressEvent(QKeyEvent *event)
{
    mController.windowDidGetKeyEvent(event);
}

void KLCaptureWindow::keyReleaseEvent(QKeyEvent *event)
{
    mController.windowDidGetKeyEvent(event);
}
