/*
 * Draws the assistant's frameless, translucent window itself: a rounded dark panel with a title
 * strip and a thin light edge. The window is prepared for the desktops once at construction and
 * again after each show. As there is no system title bar, a left press on the window's own surface
 * starts the move.
 */
#include "helper/recording/KLRecordingAssistantWIndow.h"

#include "RecordingLog.h"

#include "shared/values/KLValue.h"

#include "platform/capture/OverlayHost.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWindow>

namespace {

constexpr qreal kPanelCornerRadius = 8;

void preparePanel(QWidget &widget)
{
    // Asking for the id creates the native window; before that windowHandle() is null and could
    // not be dereferenced below.
    widget.winId();
    if (const platform::Error error = platform::OverlayHost::shared().preparePanel(*widget.windowHandle()); !error.isNull())
        qCInfo(lcRecording).noquote() << "the assistant's window stays on this desktop:" << error.localizedDescription();
}

} // namespace

KLRecordingAssistantWIndow::KLRecordingAssistantWIndow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("KelvanoRecordingAssistant"));
    preparePanel(*this);
}

void KLRecordingAssistantWIndow::centreOn(const QPointF &centre)
{
    // Halving as a real number keeps odd sizes centred: centre 500 and width 301 give 349.5,
    // rounded to 350.
    move(qRound(centre.x() - width() / 2.0), qRound(centre.y() - height() / 2.0));
}

void KLRecordingAssistantWIndow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // The half-pixel inset puts the one-pixel edge on pixel centres, so it is drawn sharp and not
    // cut off at the window's border.
    panel.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPanelCornerRadius, kPanelCornerRadius);
    painter.fillPath(panel, QColor::fromRgbF(37 / 255.0, 37 / 255.0, 37 / 255.0, 0.97));
    painter.save();
    // The strip is a plain rectangle; the clip gives it the panel's round upper corners and is
    // lifted again before the edge is drawn.
    painter.setClipPath(panel);
    painter.fillRect(QRectF(0, 0, width(), KLValue::titleBarHeight()), KLValue::titleBarColor());
    painter.restore();
    painter.strokePath(panel, QPen(QColor::fromRgbF(1, 1, 1, 0.1), 1));
}

void KLRecordingAssistantWIndow::mousePressEvent(QMouseEvent *event)
{
    // If the platform cannot start a system move, the press goes on to the default handling.
    if (event->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove()) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void KLRecordingAssistantWIndow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once mapped, the window manager is asked again for every desktop.
    QTimer::singleShot(0, this, [this] { preparePanel(*this); });
}
