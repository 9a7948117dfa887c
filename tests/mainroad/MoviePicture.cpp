/*
 * Paints and writes movies whose frames carry their number as bars, and reads that number back
 * from screenshots of the programs. Painting and reading share one layout, bars in the middle half
 * of the picture, so the two must change together. The rectangle movieArea finds is what
 * frameShown takes to work out where the bars lie. The last two functions compare plain pixels and
 * know nothing of movies.
 */
#include "MoviePicture.h"

#include "testsupport/MovieClip.h"

#include <QList>
#include <QPainter>

#include <algorithm>

namespace mainroad {

namespace {

// The widest run of the background colour, with the rows that hold one as
// wide, among the rows not set aside.
QRect widestRun(const QImage &shot, const QList<QRect> &setAside)
{
    QRect area;
    int widest = 0;
    for (int y = 0; y < shot.height(); ++y) {
        if (std::any_of(setAside.begin(), setAside.end(), [y](const QRect &rows) { return y >= rows.top() && y <= rows.bottom(); }))
            continue;
        int run = 0;
        int left = 0;
        for (int x = 0; x < shot.width(); ++x) {
            if (!isMovieBackground(shot.pixel(x, y))) {
                run = 0;
                continue;
            }
            if (run++ == 0)
                left = x;
            // The area is replaced in steps of three pixels as a run grows: 3, 6, 9 and so on. A
            // run of 640 thus leaves a width of 639, up to two short of the real one.
            if (run > widest + 2) {
                widest = run;
                area = QRect(left, y, run, 1);
            } else if (run >= widest - 2 && run <= widest + 2 && std::abs(left - area.left()) <= 2) {
                // The rows need not touch: in a 640 by 480 picture the bars break up rows 120 to
                // 359, and the rows below stretch the area across that gap.
                area.setBottom(y);
            }
        }
    }
    return area;
}

} // namespace

void paintNumberedFrame(QImage &picture, int index)
{
    picture.fill(kMovieBackground);
    QImage bars(picture.width() / 2, picture.height() / 2, QImage::Format_RGB32);
    bars.fill(Qt::black);
    testsupport::frameNumberBars()(bars, index);
    QPainter(&picture).drawImage(picture.width() / 4, picture.height() / 4, bars);
}

QString writeNumberedMovie(const QString &path, QSize size, int framesPerSecond, int seconds, bool sound)
{
    testsupport::MovieClip clip;
    clip.size = size;
    clip.framesPerSecond = framesPerSecond;
    clip.frameCount = framesPerSecond * seconds;
    clip.audio = sound;
    clip.paint = paintNumberedFrame;
    return testsupport::writeMovieClip(path, clip);
}

bool isMovieBackground(QRgb pixel)
{
    return std::abs(qRed(pixel) - kMovieBackground.red()) <= 8 && std::abs(qGreen(pixel) - kMovieBackground.green()) <= 8
        && std::abs(qBlue(pixel) - kMovieBackground.blue()) <= 8;
}

// Thin bands (the edges of the timeline's thumbnails, of the movie's colour
// too) are set aside.
QRect movieArea(const QImage &shot, int minimumWidth)
{
    QList<QRect> setAside;
    for (int pass = 0; pass < 8; ++pass) {
        const QRect area = widestRun(shot, setAside);
        // Later passes search fewer rows, so none could find a wider run.
        if (area.width() < minimumWidth)
            return {};
        if (area.height() >= minimumWidth / 4)
            return area;
        setAside.append(area);
    }
    return {};
}

int frameShown(const QImage &shot, const QRect &movie)
{
    // The quarters of paintNumberedFrame, at the size shown; three pixels off each side keep the
    // background out when the found area is slightly off.
    const QRect bars(movie.x() + movie.width() / 4, movie.y() + movie.height() / 4, movie.width() / 2, movie.height() / 2);
    return testsupport::frameNumberOf(shot.copy(bars.adjusted(3, 3, -3, -3)));
}

QRect changedArea(const QImage &before, const QImage &after, int top, int bottom)
{
    QRect changed;
    for (int y = top; y <= std::min({ bottom, before.height() - 1, after.height() - 1 }); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

int rightmostOf(const QImage &shot, const QRect &area, const QColor &colour)
{
    const auto near = [&](const QColor &c) {
        return std::abs(c.red() - colour.red()) <= 12 && std::abs(c.green() - colour.green()) <= 12
            && std::abs(c.blue() - colour.blue()) <= 12;
    };
    // Going from right to left makes the first match the answer, as a column of the whole picture;
    // an empty area gives -1.
    for (int x = area.right(); x >= area.left(); --x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (near(shot.pixelColor(x, y)))
                return x;
    return -1;
}

} // namespace mainroad
