#pragma once

#include <QRectF>
#include <QWidget>

#include <functional>

class QPushButton;

// The small floating record button over the display chosen for a screen
// recording when several are connected: its centre at half the area's width
// and a quarter of its height from the area's top-left corner, above the
// overlays. A click records that display.
class KLRecordButtonController : public QWidget
{
public:
    explicit KLRecordButtonController(std::function<void()> performRecording);

    // The top-left corner of a button of that size over the area (global coordinates, y down).
    static QPointF originForArea(const QRectF &area, const QSizeF &button);
    // Placed over the area and shown.
    void showRecordPanelOverArea(const QRectF &area);
    void closeRecordPanel() { hide(); }
    QPushButton *button() const { return mButton; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *mButton;
};
