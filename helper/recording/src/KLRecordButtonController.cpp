/*
 * Floats a small frameless panel with a record button above the area to be recorded. The
 * constructor builds the button, wires its click to the given callback and prepares the window as
 * an overlay; showRecordPanelOverArea then places and shows it. The translucency chosen at
 * construction also decides how paintEvent draws the panel.
 */
#include "helper/recording/KLRecordButtonController.h"

#include "RecordingLog.h"
#include "helper/recording/KLRecordingAssistantBuilder.h"

#include "platform/capture/OverlayHost.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QWindow>

namespace {

constexpr qreal kButtonCornerRadius = 8;

} // namespace

KLRecordButtonController::KLRecordButtonController(std::function<void()> performRecording)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      mButton(new QPushButton(KLRecordingAssistantBuilder::text(QStringLiteral("Record_Pref_Label")), this))
{
    // Rounded where a compositor shows what lies below its corners; square without one.
    setAttribute(Qt::WA_TranslucentBackground, platform::OverlayHost::shared().compositorRuns());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->addWidget(mButton);
    mButton->setCursor(Qt::PointingHandCursor);
    mButton->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #29C1FC; border: none; border-radius: 4px; "
                                          "padding: 6px 18px; font-weight: bold; }"));
    // The callback is called without a check, so it must not be empty.
    connect(mButton, &QPushButton::clicked, this, [performRecording = std::move(performRecording)] { performRecording(); });
    // The size has to be settled here, since placing the panel relies on it.
    adjustSize();
    // Asking for the id creates the native window; before that, windowHandle() would be null and
    // could not be dereferenced below.
    winId();
    // Above the overlays, which lie past the window manager: an overlay itself.
    if (const platform::Error error = platform::OverlayHost::shared().prepareOverlay(*windowHandle()); !error.isNull())
        qCInfo(lcRecording).noquote() << "the record button may stay below the overlays:" << error.localizedDescription();
}

// Centred across the area, with the button's middle a quarter of the way along its height. In an
// area of 1440 x 900 at (0, 0), a panel of 120 x 48 goes to (660, 201).
QPointF KLRecordButtonController::originForArea(const QRectF &area, const QSizeF &button)
{
    return { area.x() + 0.5 * area.width() - 0.5 * button.width(), area.y() + 0.25 * area.height() - 0.5 * button.height() };
}

void KLRecordButtonController::showRecordPanelOverArea(const QRectF &area)
{
    move(originForArea(area, QSizeF(size())).toPoint());
    show();
    raise();
}

void KLRecordButtonController::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    const qreal radius = testAttribute(Qt::WA_TranslucentBackground) ? kButtonCornerRadius : 0;
    // Inset by half the pen's width, so the outline is not cut off at the widget's edge.
    panel.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // Without translucency nothing can show through, so the grey is opaque.
    const QColor grey = QColor::fromRgbF(50 / 255.0, 50 / 255.0, 50 / 255.0, radius > 0 ? 0.8 : 1.0);
    painter.fillPath(panel, grey);
    painter.strokePath(panel, QPen(grey, 1));
}
