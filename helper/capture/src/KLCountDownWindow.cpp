/*
 * Paints a small frameless panel in the middle of one display and shows in it the text last given
 * to setTimeString. It keeps no time itself: the text comes from its owner, and Escape goes back
 * through the handler given at construction. Placing and native overlay setup happen once, in the
 * constructor.
 */
#include "helper/capture/KLCountDownWindow.h"

#include "platform/capture/OverlayHost.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

Q_LOGGING_CATEGORY(lcCountDown, "pixmosa.helper.capture")

// Qt's screen showing the display (RandR outputs and Qt's screens share their names).
const QScreen *screenOfDisplay(const platform::Display &display)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == display.name)
            return screen;
    }
    // Without a name match the primary screen stands in; it is null when Qt has no screens, so the
    // caller checks before placing the panel.
    return QGuiApplication::primaryScreen();
}

} // namespace

KLCountDownWindow::KLCountDownWindow(const platform::Display &display, std::function<void()> cancelHandler)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), mCancelHandler(std::move(cancelHandler))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kSize);
    if (const QScreen *screen = screenOfDisplay(display)) {
        const QRect frame = screen->geometry();
        move(frame.x() + (frame.width() - kSize.width()) / 2, frame.y() + (frame.height() - kSize.height()) / 2);
    }
    // Asking for the id makes Qt create the native window; before that windowHandle() is null and
    // could not be dereferenced below.
    winId();
    if (const platform::Error error = platform::OverlayHost::shared().prepareOverlay(*windowHandle()); !error.isNull())
        qCInfo(lcCountDown).noquote() << "the count-down stays below other windows:" << error.localizedDescription();
}

void KLCountDownWindow::setTimeString(const QString &text)
{
    mTimeString = text;
    update();
}

// A dark rounded panel with a faint white edge, the seconds in white figures of 54 points.
void KLCountDownWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // The pen is 2 wide and centred on the path, so an inset of 1 keeps the whole edge inside the
    // widget.
    box.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kCornerRadius, kCornerRadius);
    painter.fillPath(box, QColor::fromRgbF(37 / 255.0, 37 / 255.0, 37 / 255.0, 0.95));
    painter.strokePath(box, QPen(QColor::fromRgbF(1, 1, 1, 0.1), 2));
    QFont font = painter.font();
    font.setPixelSize(kFigureSize);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, mTimeString);
}

void KLCountDownWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && mCancelHandler) {
        mCancelHandler();
        return;
    }
    QWidget::keyPressEvent(event);
}
