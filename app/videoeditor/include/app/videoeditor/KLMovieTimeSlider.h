#pragma once

#include <QSlider>

// The time slider of the full-screen panel, in milliseconds of the movie:
// the part played so far filled, the rest in the remaining colour, and a
// light round knob. A slider at its minimum draws no played part; at its
// maximum the remaining part is the knob's thickness alone.
class KLMovieTimeSlider : public QSlider
{
public:
    explicit KLMovieTimeSlider(QWidget *parent = nullptr);

    // A time as a position of a time slider: whole milliseconds, within the
    // slider's range (a movie beyond 24.8 days ends at the slider's end).
    static int millisecondsOf(double seconds);

    // The played and the remaining part of the track, as drawn.
    QRectF completionRect() const;
    QRectF remainingRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF trackRect() const;
    qreal knobThickness() const { return height() - 2.0; }
};
