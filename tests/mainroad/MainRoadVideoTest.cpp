// The video half of the main road, with the real programs: a recording
// handed to the program is in the library; a double-click opens it in the
// video editor, Space plays it and the picture moves on, Ctrl+Right goes to
// its end. The recording numbers each frame with bars in its middle.

#include "MainRoadSession.h"
#include "MoviePicture.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/XKeysyms.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace mainroad;

const QSize kMovieSize(640, 480);
constexpr int kFramesPerSecond = 30;
constexpr int kSeconds = 4;

// Starts the program with the recording handed to it and opens it from the
// library in the video editor; the movie's picture on the main window.
QRect openRecordingInEditor(MainRoadSession &session)
{
    session.beginStep(QStringLiteral("v-start"));
    if (!session.startMain()) {
        ADD_FAILURE() << qPrintable(session.mainOutput());
        return {};
    }
    session.beginStep(QStringLiteral("v-import"));
    EXPECT_EQ(writeNumberedMovie(testsupport::currentHome().path() + QStringLiteral("/road.mov"), kMovieSize, kFramesPerSecond, kSeconds),
              QString());
    programtest::Program second(QStringLiteral("Pixmosa"), session.desktop().environment(QString()), { QStringLiteral("road.mov") });
    if (!second.waitForEnd() || !session.waitForDocuments(1)) {
        ADD_FAILURE() << qPrintable(session.mainOutput());
        return {};
    }

    session.beginStep(QStringLiteral("v-open"));
    QPoint onThumbnail;
    if (!testsupport::processEventsUntil([&] { return !(onThumbnail = session.selectedThumbnail()).isNull(); })) {
        ADD_FAILURE() << "the recording shows in the browser, selected";
        return {};
    }
    session.saveScreenshot(QStringLiteral("v-library"));
    // Opening decodes the movie: a loaded machine with the sanitizers takes its time.
    const QRect movie = session.openSelectedMovie(std::chrono::seconds(60));
    EXPECT_FALSE(movie.isEmpty()) << "the double-click opens the recording in the video editor, at its first frame";
    return movie;
}

// Plays from the start until the frame shown is at least `frame`, then pauses.
int playUntilFrame(MainRoadSession &session, const QRect &movie, int frame)
{
    session.windows().pressKey(kXkSpace);
    int shown = -1;
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return (shown = frameShown(session.mainWindowPicture(), movie)) >= frame; }))
        << "Space plays: frame " << shown;
    // Paused before the screenshot, which waits for the screen to be still.
    session.windows().pressKey(kXkSpace);
    return shown;
}

// The main window once what it draws has settled.
QImage settledWindow(MainRoadSession &session)
{
    const QImage settled = session.windows().shownScreen(session.mainWindowRect());
    return settled.isNull() ? session.mainWindowPicture() : settled;
}

} // namespace

TEST(MainRoadVideo, ARecordingOpensInTheVideoEditorAndPlays)
{
    MainRoadSession session;
    ASSERT_TRUE(session.isReady());
    const QRect movie = openRecordingInEditor(session);
    ASSERT_FALSE(movie.isEmpty());
    session.saveScreenshot(QStringLiteral("v-editor"));

    session.beginStep(QStringLiteral("v-play"));
    playUntilFrame(session, movie, kFramesPerSecond);
    session.saveScreenshot(QStringLiteral("v-paused"));
    int frame = -1;

    session.beginStep(QStringLiteral("v-end"));
    session.windows().pressKey(kXkRight, { kXkControlL });
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return (frame = frameShown(session.mainWindowPicture(), movie)) >= kFramesPerSecond * kSeconds - 2; }))
        << "Ctrl+Right goes to the end: frame " << frame;
}

// On the timeline under the player: a click on the clip selects it (its
// frame in the selection colour), Ctrl+K splits it at the play head (the
// selected first piece now ends there), Ctrl+Z undoes the split and
// Ctrl+Shift+Z does it again.
TEST(MainRoadVideo, AClipSplitsAtThePlayHeadWithTheKeyAndUndoes)
{
    MainRoadSession session;
    ASSERT_TRUE(session.isReady());
    const QRect movie = openRecordingInEditor(session);
    ASSERT_FALSE(movie.isEmpty());
    session.beginStep(QStringLiteral("v-select"));
    playUntilFrame(session, movie, kFramesPerSecond);
    const QImage unselected = settledWindow(session);
    // The clip's thumbnails show the movie's colour at their edges, under the player.
    const int timelineTop = movie.bottom() + 40;
    QRect strip;
    for (int y = timelineTop; y < unselected.height(); ++y)
        for (int x = 0; x < unselected.width(); ++x)
            if (isMovieBackground(unselected.pixel(x, y)))
                strip |= QRect(x, y, 1, 1);
    ASSERT_GT(strip.width(), 200) << "the clip's cell under the player";
    session.windows().click(session.mainWindowRect().topLeft() + QPoint(strip.left() + strip.width() / 2, strip.center().y()));
    // The scroller that shows under the pointer lies below the cells: only their rows count.
    const auto framed = [&](const QImage &shot) { return changedArea(unselected, shot, strip.top() - 4, strip.bottom() + 4); };
    QRect frame;
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return (frame = framed(session.mainWindowPicture())).width() > 200; }))
        << "the selected clip is framed";
    const QImage selected = settledWindow(session);
    frame = framed(selected);
    session.saveScreenshot(QStringLiteral("v-selected"));
    const QColor selection = selected.pixelColor(frame.left() + 1, strip.center().y());
    const int clipEnd = rightmostOf(selected, frame, selection);
    ASSERT_GT(clipEnd, frame.left() + 200);

    session.beginStep(QStringLiteral("v-split"));
    const auto selectionEnd = [&] { return rightmostOf(session.mainWindowPicture(), frame, selection); };
    session.windows().pressKey(kXkK, { kXkControlL });
    int end = -1;
    // Inside the clip: the play head stands past 1 s of 4 s (further on a
    // loaded machine, which takes longer to see the frame and pause).
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return (end = selectionEnd()) > frame.left() + 20 && end < clipEnd - 20; }))
        << "the selected first piece ends at the play head: " << end << " of " << clipEnd;
    session.saveScreenshot(QStringLiteral("v-split"));

    session.beginStep(QStringLiteral("v-undo"));
    session.windows().pressKey(kXkZ, { kXkControlL });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return selectionEnd() == clipEnd; })) << "undo: one clip again";
    session.saveScreenshot(QStringLiteral("v-undone"));

    session.beginStep(QStringLiteral("v-redo"));
    session.windows().pressKey(kXkZ, { kXkControlL, kXkShiftL });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return selectionEnd() == end; })) << "redo: split again";
    session.saveScreenshot(QStringLiteral("v-redone"));
}
