// The video half of the main road, with the real programs: a recording
// handed to the program is in the library; a double-click opens it in the
// video editor, Space plays it and the picture moves on, Ctrl+Right goes to
// its end. The recording numbers each frame with bars in its middle.

#include "MainRoadSession.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/XKeysyms.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace mainroad;

const QColor kBackground(150, 210, 250);
const QSize kMovieSize(640, 480);
constexpr int kFramesPerSecond = 30;
constexpr int kSeconds = 4;

bool isBackground(QRgb pixel)
{
    return std::abs(qRed(pixel) - kBackground.red()) <= 8 && std::abs(qGreen(pixel) - kBackground.green()) <= 8
        && std::abs(qBlue(pixel) - kBackground.blue()) <= 8;
}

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
            if (!isBackground(shot.pixel(x, y))) {
                run = 0;
                continue;
            }
            if (run++ == 0)
                left = x;
            if (run > widest + 2) {
                widest = run;
                area = QRect(left, y, run, 1);
            } else if (run >= widest - 2 && run <= widest + 2 && std::abs(left - area.left()) <= 2) {
                area.setBottom(y);
            }
        }
    }
    return area;
}

// The movie's picture: the widest run of the background colour over many
// rows. Thin bands (the edges of the timeline's thumbnails, of the movie's
// colour too) are set aside.
QRect movieArea(const QImage &shot, int minimumWidth)
{
    QList<QRect> setAside;
    for (int pass = 0; pass < 8; ++pass) {
        const QRect area = widestRun(shot, setAside);
        if (area.width() < minimumWidth)
            return {};
        if (area.height() >= minimumWidth / 4)
            return area;
        setAside.append(area);
    }
    return {};
}

// The selected thumbnail's title in the browser (right of the source list):
// the widest run of the selection's blue.
QRect selectedTitle(const QImage &shot)
{
    QRect title;
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 300; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            const bool blue = c.blue() > 200 && c.red() < 60 && c.green() > 90 && c.green() < 180;
            run = blue ? run + 1 : 0;
            if (run > title.width() && run >= 40)
                title = QRect(x - run + 1, y, run, 1);
        }
    }
    return title;
}

// The frame shown, from the bars in the middle half of the movie's area.
int frameShown(const QImage &shot, const QRect &movie)
{
    const QRect bars(movie.x() + movie.width() / 4, movie.y() + movie.height() / 4, movie.width() / 2, movie.height() / 2);
    return testsupport::frameNumberOf(shot.copy(bars.adjusted(3, 3, -3, -3)));
}

QString writeRecording(const QString &path)
{
    testsupport::MovieClip clip;
    clip.size = kMovieSize;
    clip.framesPerSecond = kFramesPerSecond;
    clip.frameCount = kFramesPerSecond * kSeconds;
    clip.paint = [](QImage &picture, int index) {
        picture.fill(kBackground);
        QImage bars(picture.width() / 2, picture.height() / 2, QImage::Format_RGB32);
        bars.fill(Qt::black);
        testsupport::frameNumberBars()(bars, index);
        QPainter(&picture).drawImage(picture.width() / 4, picture.height() / 4, bars);
    };
    return testsupport::writeMovieClip(path, clip);
}

} // namespace

TEST(MainRoadVideo, ARecordingOpensInTheVideoEditorAndPlays)
{
    MainRoadSession session;
    ASSERT_TRUE(session.isReady());
    session.beginStep(QStringLiteral("v-start"));
    ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
    session.beginStep(QStringLiteral("v-import"));
    ASSERT_EQ(writeRecording(testsupport::currentHome().path() + QStringLiteral("/road.mov")), QString());
    programtest::Program second(QStringLiteral("Pixmosa"), session.desktop().environment(QString()), { QStringLiteral("road.mov") });
    ASSERT_TRUE(second.waitForEnd());
    ASSERT_TRUE(session.waitForDocuments(1)) << qPrintable(session.mainOutput());

    session.beginStep(QStringLiteral("v-open"));
    QRect title;
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !(title = selectedTitle(session.mainWindowPicture())).isEmpty(); }))
        << "the recording shows in the browser, selected";
    session.saveScreenshot(QStringLiteral("v-library"));
    const QPoint onThumbnail = session.mainWindowRect().topLeft() + title.center() - QPoint(0, 50);
    session.windows().click(onThumbnail);
    session.windows().click(onThumbnail);
    QRect movie;
    // A recording never edited tells that it has no edits to read: OK (Return) takes the alert away.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        const QImage shot = session.mainWindowPicture();
        movie = movieArea(shot, 300);
        if (!movie.isEmpty() && frameShown(shot, movie) == 0)
            return true;
        if (!movie.isEmpty())
            session.windows().pressKey(kXkReturn);
        return false;
    })) << "the double-click opens the recording in the video editor, at its first frame";
    session.saveScreenshot(QStringLiteral("v-editor"));

    session.beginStep(QStringLiteral("v-play"));
    session.windows().pressKey(kXkSpace);
    int frame = -1;
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return (frame = frameShown(session.mainWindowPicture(), movie)) >= kFramesPerSecond; }))
        << "Space plays: frame " << frame;
    // Paused before the screenshot, which waits for the screen to be still.
    session.windows().pressKey(kXkSpace);
    session.saveScreenshot(QStringLiteral("v-paused"));

    session.beginStep(QStringLiteral("v-end"));
    session.windows().pressKey(kXkRight, { kXkControlL });
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return (frame = frameShown(session.mainWindowPicture(), movie)) >= kFramesPerSecond * kSeconds - 2; }))
        << "Ctrl+Right goes to the end: frame " << frame;
}
