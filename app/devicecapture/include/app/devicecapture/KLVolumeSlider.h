#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <functional>

// The recording volume: a round-capped line with a round knob at the value
// (0 to 1). A press on the knob, or on the track (which also moves the knob
// there), drags it, keeping the grab offset; the action runs at each change
// the user makes.
class KLVolumeSlider : public QWidget
{
public:
    explicit KLVolumeSlider(QWidget *parent = nullptr);

    static constexpr double kTrackInset = 5;
    static constexpr double kTrackY = 13;
    static constexpr double kKnobRadius = 5;
    static constexpr double kTrackHitDistance = 9;

    double doubleValue() const { return mValue; }
    // Clamped to 0…1.
    void setDoubleValue(double value);
    QColor colorValue() const { return mColor; }
    void setColorValue(const QColor &color);
    void setAction(std::function<void(double)> action) { mAction = std::move(action); }

    // The geometry of a slider with these bounds.
    static QPointF trackStart(const QRectF &bounds);
    static QPointF trackEnd(const QRectF &bounds);
    static QPointF knobCentre(const QRectF &bounds, double value);
    // The projection of the point on the track's line, not clamped.
    static double valueForPoint(const QRectF &bounds, const QPointF &point);
    // Whether the point lies near enough to the track's line.
    static bool isOnTrack(const QRectF &bounds, const QPointF &point);
    static bool isOnKnob(const QRectF &bounds, double value, const QPointF &point);

    QSize sizeHint() const override { return { 120, 26 }; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void changeByUser(double value);

    double mValue = 0;
    QColor mColor = QColor::fromRgbF(0.878, 0.878, 0.878);
    std::function<void(double)> mAction;
    bool mTracking = false;
    double mGrabOffset = 0;
};
