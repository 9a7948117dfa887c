#pragma once

#include <QSlider>

// The time slider of the full-screen panel, in steps of its panel's time scale:
// the part played so far filled, the rest in the remaining colour, and a
// light round knob. A slider at its minimum draws no played part; at its
// maximum the remaining part is the knob's thickness alone.
class KLMovieTimeSlider : public QSlider
{
public:
    explicit KLMovieTimeSlider(QWidget *parent = nullptr);

    // The played and the remaining part of the track, as drawn.
    QRectF completionRect() const;
    QRectF remainingRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF trackRect() const;
    qreal knobThickness() const { return height() - 2.0; }
};
