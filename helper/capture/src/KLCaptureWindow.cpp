#include "helper/capture/KLCaptureWindow.h"

#include "helper/capture/KLCaptureWindowController.h"

#include "platform/capture/OverlayHost.h"

#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

Q_LOGGING_CATEGORY(lcOverlay, "pixmosa.helper.capture")

} // namespace

KLCaptureWindow::KLCaptureWindow(KLCaptureWindowController &controller, const QRect &frame, QImage frozenScreen)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), mController(controller), mFrozenScreen(std::move(frozenScreen))
{
    if (mFrozenScreen.isNull())
        setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(frame);
    winId();
    if (const platform::Error error = platform::OverlayHost::shared().prepareOverlay(*windowHandle()); !error.isNull())
        qCInfo(lcOverlay).noquote() << "the overlay stays below other windows:" << error.localizedDescription();
}

void KLCaptureWindow::setBackgroundColor(const QColor &colour)
{
    mBackgroundColor = colour;
    update();
}

void KLCaptureWindow::setIgnoresMouseEvents(bool ignores)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, ignores);
    windowHandle()->setFlag(Qt::WindowTransparentForInput, ignores);
}

void KLCaptureWindow::makeKeyWindow()
{
    raise();
    activateWindow();
    setFocus();
    update();
}

void KLCaptureWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!mFrozenScreen.isNull())
        painter.drawImage(rect(), mFrozenScreen);
    else
        painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(rect(), mBackgroundColor);
    mController.drawWindow(*this, painter, event->rect());
}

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
