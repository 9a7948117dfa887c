#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

// The movies the roads make: a picture of one light colour with the frame's
// number as bars in its middle half, and how to find that picture and read
// its number on a screenshot of the programs.
namespace mainroad {

inline const QColor kMovieBackground(150, 210, 250);

// Paints frame `index`: the background with the number's bars in the middle half.
void paintNumberedFrame(QImage &picture, int index);
// Writes such a movie of `seconds` (with a 440 Hz tone when `sound`); empty
// on success, else what failed.
QString writeNumberedMovie(const QString &path, QSize size, int framesPerSecond, int seconds, bool sound = false);

bool isMovieBackground(QRgb pixel);
// The movie's picture on a screenshot: the widest run of the background
// colour over many rows, at least `minimumWidth` wide; empty when none shows.
QRect movieArea(const QImage &shot, int minimumWidth);
// The frame shown in the movie's area, from the bars in its middle half; -1
// when they cannot be read.
int frameShown(const QImage &shot, const QRect &movie);

// Where the two pictures differ, in the rows given.
QRect changedArea(const QImage &before, const QImage &after, int top, int bottom);
// The right-most column within the area that holds the colour; -1 without one.
int rightmostOf(const QImage &shot, const QRect &area, const QColor &colour);

} // namespace mainroad
