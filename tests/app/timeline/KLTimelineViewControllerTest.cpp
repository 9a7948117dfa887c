/*
 * Drives the movie timeline's view controller with mouse, key, enter and resize input and checks
 * the cells' frames, the drawn pixels, the selection and the movie's time. The fixture builds a
 * ten second movie whose colours tell the time, open() puts a controller on it, and cell() and
 * tracksPicture() read back what the controller laid out. Changes go in through the movie's
 * manager, the editing commands or the controller itself. A reload makes the cells again, so a
 * cell pointer has to be fetched anew after a change. Most expected places follow from one scale:
 * with 1000 usable points the fit zoom is 80 points per second, and time 0 lies at x = 12.
 */
#include "MovieTestSupport.h"

#include "app/timeline/KLAudioTrackCell.h"
#include "app/timeline/KLMovieAnnotationCell.h"
#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLTimelineAddonCells.h"
#include "app/timeline/KLTimelineClipView.h"
#include "app/timeline/KLTimelineScrollView.h"
#include "app/timeline/KLTimelineScroller.h"
#include "app/timeline/KLTimelineTrackController.h"
#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineUnionCell.h"
#include "app/timeline/KLTimelineUnionRows.h"
#include "app/timeline/KLTimelineViewController.h"
#include "app/timeline/KLUnionCellBehavior.h"
#include "app/timeline/KLVideoThumbnailGenerator.h"
#include "app/timeline/KLVolumeEditCell.h"
#include "app/timeline/markmode/KLMarkModeTrackController.h"
#include "app/timeline/markmode/KLTimelineMarkMode.h"

#include "platform/input/Event.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"
#include "shared/timeline/KLTimelineEditing.h"
#include "shared/ui/QFStackWindowController.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/ui/Slider.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The index is the second: a frame at 4.3 s is kSeconds[4], cyan. Any two entries differ by more
// than 80 in at least one channel (white and gray are the closest), so with the tolerance of
// near() one pixel cannot match two seconds.
const QList<QColor> kSeconds = { Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::white, Qt::gray, Qt::darkRed, Qt::darkGreen };

// A 10 s recording whose every second has its colour, on track 0, with one
// sound track, and a shape annotation on track 1; the timeline 1000 points wide.
class TimelineController : public ::testing::Test
{
protected:
    // Everything is written to disk and put into the movie before a controller exists, so tests
    // can still add objects that the first load must lay out. A failed ASSERT here keeps the test
    // body from running.
    void SetUp() override
    {
        testsupport::MovieClip recording;
        recording.size = { 64, 36 };
        // 100 frames over ten seconds make ten frames a second, so one frame lasts 0.1 s. The 0.05
        // s allowance in the thumbnail tests is half of that.
        recording.frameCount = 100;
        recording.paint = testsupport::colourPerSecond(kSeconds, recording.framesPerSecond);
        recording.audio = true;
        // Two sound tracks give two rows of audio cells. Tests that index sound[1], and those that
        // expect four tracks after a split, depend on this count.
        recording.audioTrackCount = 2;
        const QString path = mFolder.filePath(QStringLiteral("recording.mp4"));
        // writeMovieClip() answers with a text that is empty on success, so a failure prints its
        // reason.
        ASSERT_EQ(testsupport::writeMovieClip(path, recording), QString());
        mClip = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(path, KLAsset::kVideoAsset));
        mMovie->manager().addTimelineObject(mClip);
        mClip->loadAudioTracks();
        // The annotation starts at 2 s and lasts 3 s, on track 1. It therefore covers 2 s to 5 s,
        // and annotations added to track 1 within that span overlap it.
        mMovie->manager().addTimelineObject(std::static_pointer_cast<KLTimelineObject>(movietest::annotationOf(2, 3, 1)));
    }

    // Takes the movie as a parameter so that a test can open another one than the fixture's. A
    // second call replaces the controller and ends the life of the first, with every reference
    // taken from it.
    KLTimelineViewController &open(const std::shared_ptr<KLMovieInterface> &movie)
    {
        mController = std::make_unique<KLTimelineViewController>(movie);
        mController->view()->resize(1024, 192);
        mController->view()->show();
        // Activating the layout applies the new size at once instead of at a later event, so the
        // reload below already finds the viewport at its final width when it works out the fit
        // zoom.
        mController->view()->layout()->activate();
        mController->reloadTimeline();
        return *mController;
    }

    // Gives the first cell of the wanted type in the tracks view's order, or null when there is
    // none. The pointer is borrowed from the tracks view and is good until the cells are made
    // again; keep a copy of frame() where a value has to outlive a reload.
    template<typename Cell>
    Cell *cell() const
    {
        for (const auto &c : mController->tracksView()->cells())
            if (auto *found = dynamic_cast<Cell *>(c.get()))
                return found;
        return nullptr;
    }

    // Draws the tracks by calling their content painting directly, so the picture covers the full
    // size of the tracks view and not just the part scrolled into sight. Pixel coordinates in it
    // equal the cells' frame coordinates.
    QImage tracksPicture() const
    {
        QImage picture(mController->tracksView()->size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels; without the fill, places the drawing leaves bare
        // could differ between two pictures that are compared.
        picture.fill(Qt::black);
        QPainter painter(&picture);
        mController->tracksView()->drawContent(painter, QRectF(QPointF(), picture.size()));
        return picture;
    }

    // Members are destroyed in reverse order, so the controller goes first, then the clip and the
    // movie, and the folder with the recording last. Moving mController up would let it outlive
    // the movie it shows.
    QTemporaryDir mFolder;
    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make();
    std::shared_ptr<KLMovieClip> mClip;
    std::unique_ptr<KLTimelineViewController> mController;
};

// Counts the timeline's notices that the user began to work on it.
struct InteractionCounter : KLTimelineViewControllerDelegate
{
    void didStartUserInteraction() override { ++started; }
    int started = 0;
};

// Compares channel by channel with a margin, since the colours have been through video coding and
// scaling and do not come back exactly. A difference of 39 passes, 40 does not.
bool near(const QColor &seen, const QColor &wanted)
{
    return std::abs(seen.red() - wanted.red()) < 40 && std::abs(seen.green() - wanted.green()) < 40
        && std::abs(seen.blue() - wanted.blue()) < 40;
}

} // namespace

TEST_F(TimelineController, ALoadedTimelineOpensAtTheFitZoomWithACellPerObject)
{
    KLTimelineViewController &controller = open(mMovie);
    // The 24 points are the margins, 12 on either side, which is why the clip's frame starts at x
    // = 12 below.
    const double visible = controller.scrollView()->viewport()->width() - 24;
    // The movie's ten seconds take 80 % of the usable width: with 1000 points that is 800 points,
    // so 80 points per second. The comparison is done in float to allow for rounding in the zoom's
    // path through the controls.
    EXPECT_FLOAT_EQ(float(controller.zoomValue()), float(visible * 0.8 / 10));
    EXPECT_EQ(controller.zoomLabel()->text(), QString::asprintf("%.1f%%", controller.zoomValue()));
    EXPECT_DOUBLE_EQ(controller.scrollView()->clipView()->zoomValue(), controller.zoomValue());

    ASSERT_NE(cell<KLMovieClipCell>(), nullptr);
    ASSERT_NE(cell<KLMovieAnnotationCell>(), nullptr);
    ASSERT_NE(cell<KLAudioTrackCell>(), nullptr);
    const QRectF clip = cell<KLMovieClipCell>()->frame();
    EXPECT_DOUBLE_EQ(clip.x(), 12);
    EXPECT_NEAR(clip.width(), visible * 0.8, 0.01) << "the movie fills 80 % of the visible width";
    for (const auto &c : controller.tracksView()->cells()) {
        auto *audio = dynamic_cast<KLAudioTrackCell *>(c.get());
        // childIndex() counts from 0, so 1 is the second sound track. It is the upper of the two
        // rows, with a gap of 4 points to the strip.
        if (audio && audio->audioTrack()->childIndex() == 1) {
            EXPECT_DOUBLE_EQ(audio->frame().top(), clip.bottom() + 4) << "the second sound row right under the strip";
        }
    }
    const QRectF annotation = cell<KLMovieAnnotationCell>()->frame();
    EXPECT_NEAR(annotation.x(), controller.timeline().convertTime(2), 1e-9);
    EXPECT_LT(annotation.bottom(), clip.top()) << "track 1 lies above track 0";
}

// Each thumbnail shows the colour of the second at its left edge.
TEST_F(TimelineController, TheClipsThumbnailsShowItsFramesAtTheirPlaces)
{
    KLTimelineViewController &controller = open(mMovie);
    auto *clip = cell<KLMovieClipCell>();
    ASSERT_TRUE(clip->hasMedia());
    // The first drawing is what asks for the thumbnails; its picture is of no use yet. Waiting
    // without it would find the generator idle at once, with nothing made.
    QImage picture = tracksPicture();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !clip->thumbnailGenerator()->isBusy(); }));
    picture = tracksPicture();
    const double width = clip->thumbnailWidth(clip->frame().height());
    const int y = int(clip->frame().center().y());
    int checked = 0;
    // Steps from thumbnail to thumbnail and leaves out the last one if it is cut off by the clip's
    // right end.
    for (double x = clip->frame().x(); x + width < clip->frame().right(); x += width, ++checked) {
        const double second = controller.timeline().convertPoint(x);
        // The 0.05 s keeps a position just short of a boundary from counting as the second before:
        // 3.98 s becomes 4.03 and gives cyan, as the nearest frame does. Near the end the sum can
        // reach 10, past the list, and value() then falls back to the last colour.
        const QColor wanted = kSeconds.value(int(second + 0.05), kSeconds.last());
        // Samples three points inside the left edge, clear of the seam to the neighbouring
        // thumbnail.
        EXPECT_TRUE(near(picture.pixelColor(int(x + 3), y), wanted)) << x << " at " << second << " s";
    }
    // Guards the loop itself: with a thumbnail width that is too large it would run a few times or
    // not at all and pass without having tested much.
    EXPECT_GT(checked, 5);

    // The generator's address is kept, since the cell it was read from does not survive the next
    // statement.
    KLVideoThumbnailGenerator *made = clip->thumbnailGenerator();
    mMovie->manager().addTimelineObject(std::static_pointer_cast<KLTimelineObject>(movietest::annotationOf(7, 1, 1)));
    // The reload made the cells again: the clip cell above is gone.
    const KLMovieClipCell *again = cell<KLMovieClipCell>();
    EXPECT_EQ(again->thumbnailGenerator(), made) << "the cells made again keep the thumbnails made";
    EXPECT_FALSE(made->thumbnailAt(controller.timeline().convertPoint(again->frame().x())).isNull());
}

// Split at 4 s, each piece's thumbnails show its own seconds: the second
// piece begins with the frames of 4 s, not with the recording's first.
TEST_F(TimelineController, AfterASplitEachPieceShowsItsOwnFrames)
{
    KLTimelineViewController &controller = open(mMovie);
    const QRectF whole = cell<KLMovieClipCell>()->frame();
    // The split acts on the selection, so the clip is selected first by a real click. The click
    // goes near the strip's lower edge because the ruler's band can cover the upper part.
    QTest::mouseClick(controller.tracksView(), Qt::LeftButton, {}, QPointF(whole.center().x(), whole.bottom() - 2).toPoint());
    // The command cuts at the movie's current time, so the time has to stand at 4 s before the
    // command is validated and run.
    mMovie->setMovieTime(4);
    movietest::settle();
    ASSERT_TRUE(controller.editing().validateCommand(QStringLiteral("split:")));
    controller.editing().performCommand(QStringLiteral("split:"));
    movietest::settle();
    ASSERT_EQ(mMovie->manager().queries().movieClips().size(), 2);

    // Collected after the split has settled, as the split makes the cells again. Nothing below
    // changes the movie, so the pointers hold to the end of the test.
    std::vector<KLMovieClipCell *> pieces;
    for (const auto &c : controller.tracksView()->cells())
        if (auto *piece = dynamic_cast<KLMovieClipCell *>(c.get()))
            pieces.push_back(piece);
    ASSERT_EQ(pieces.size(), 2u);
    // Drawn for its effect alone: both pieces request their thumbnails, and the wait below then
    // covers both generators.
    tracksPicture();
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        return std::none_of(pieces.begin(), pieces.end(), [](KLMovieClipCell *piece) { return piece->thumbnailGenerator()->isBusy(); });
    }));
    const QImage picture = tracksPicture();
    int checked = 0;
    for (KLMovieClipCell *piece : pieces) {
        const double width = piece->thumbnailWidth(piece->frame().height());
        const int y = int(piece->frame().center().y());
        for (double x = piece->frame().x(); x + width < piece->frame().right(); x += width, ++checked) {
            const double second = controller.timeline().convertPoint(x);
            // The split moves no content, so timeline time and recording time still agree in both
            // pieces. The second piece must start with kSeconds[4], cyan; red at its left edge
            // would mean that it starts over at the recording's first frame.
            const QColor wanted = kSeconds.value(int(second + 0.05), kSeconds.last());
            EXPECT_TRUE(near(picture.pixelColor(int(x + 3), y), wanted))
                << x << " at " << second << " s: " << picture.pixelColor(int(x + 3), y).name().toStdString();
        }
    }
    EXPECT_GT(checked, 5);
}

// The second sound track is silenced from 4 s to 6 s.
TEST_F(TimelineController, AudioCellsShowTheirWaveformsFlatWhereTheVolumeIsZero)
{
    const KLAudioTrackList sound = mMovie->manager().queries().audioTracks();
    ASSERT_EQ(sound.size(), 2);
    mMovie->manager().addTimelineObject(std::static_pointer_cast<KLTimelineObject>(movietest::levelFor(*sound[1], 4, 6, 0)));
    open(mMovie);
    std::vector<KLAudioTrackCell *> cells;
    for (const auto &c : mController->tracksView()->cells())
        if (auto *audio = dynamic_cast<KLAudioTrackCell *>(c.get()))
            cells.push_back(audio);
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return cells[0]->hasLevels() && cells[1]->hasLevels(); }));
    // Pins down which cell belongs to which track before the heights are compared: index 1 is the
    // silenced one.
    EXPECT_LT(cells[1]->frame().top(), cells[0]->frame().top()) << "the second sound row above the first";
    // Gives the waveform's height at a share of the cell's width, taken from the first point at or
    // right of that place. The points must be sorted by x for the binary search, and the share
    // must lie inside the wave, as the found point is read without a test for the end.
    const auto heightAt = [](KLAudioTrackCell &cell, double share) {
        const QList<QPointF> &points = cell.wavePoints();
        const auto at = std::lower_bound(points.begin(), points.end(), cell.frame().width() * share,
                                         [](const QPointF &point, double x) { return point.x() < x; });
        return at->y();
    };
    // The shares stand for 2 s, 5 s and 8 s of the ten second track, so 0.5 falls in the middle of
    // the silenced span from 4 s to 6 s and the other two well outside it.
    for (double share : { 0.2, 0.5, 0.8 })
        EXPECT_GT(heightAt(*cells[0], share), 1) << share;
    EXPECT_GT(heightAt(*cells[1], 0.2), 1);
    EXPECT_DOUBLE_EQ(heightAt(*cells[1], 0.5), 0) << "silenced";
    EXPECT_GT(heightAt(*cells[1], 0.8), 1);
}

TEST_F(TimelineController, AClipWhoseMediaAreGoneShowsThePattern)
{
    auto movie = movietest::TestMovie::make();
    // A clip made without an asset still takes its place on the timeline for ten seconds, but has
    // no frames to draw.
    movie->manager().addTimelineObject(std::static_pointer_cast<KLTimelineObject>(movietest::clipOf(0, 10)));
    open(movie);
    auto *clip = cell<KLMovieClipCell>();
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->hasMedia());
    const QImage picture = tracksPicture();
    QSet<QRgb> colours;
    // Forty neighbouring pixels inside the strip, which begins at x = 12. More than one colour
    // among them tells a pattern from a plain fill.
    for (int x = 20; x < 60; ++x)
        colours.insert(picture.pixel(x, int(clip->frame().center().y())));
    EXPECT_GE(colours.size(), 2) << "stripes, not one flat colour";
}

// A click in the ruler sets the movie's time within the movie; at the
// view's edges and past them the player stays where it is, also when a
// drag along the ruler goes on past them. Playing pauses at the press only.
TEST_F(TimelineController, AClickInTheRulerSetsTheMovieTimeWithinTheMovie)
{
    KLTimelineViewController &controller = open(mMovie);
    InteractionCounter interactions;
    controller.setDelegate(&interactions);
    KLTimelineTracksView *tracks = controller.tracksView();
    // The ruler band lies at the top of the visible part, whatever the tracks' scroll.
    const auto inRuler = [tracks](double x) { return QPoint(int(std::lround(x)), 5 - tracks->y()); };
    // The needle's head, which a press takes up, out of the way.
    controller.didUpdatePlayerTime(6);
    const struct
    {
        double x;
        // The order counts, since each case starts from the time the one before it left. At x = 0,
        // the view's edge, the 4 must remain. A click at 11 s is held to the end, 10. At x = 5,
        // left of time 0 at x = 12, the time would be negative and is held to 0.
        double time;
    } cases[] = { { controller.timeline().convertTime(4), 4 }, { 0, 4 }, { controller.timeline().convertTime(11), 10 }, { 5, 0 } };
    for (const auto &c : cases) {
        QTest::mouseClick(tracks, Qt::LeftButton, {}, inRuler(c.x));
        // A click lands on a whole point, at most half a point off. At 80 points per second that
        // is about 0.006 s, well within the 0.02 allowed.
        EXPECT_NEAR(mMovie->currentTime(), c.time, 0.02) << c.x;
    }
    // One notice per press, the press at x = 0 included, although it does not move the player.
    EXPECT_EQ(interactions.started, 4);

    QTest::mousePress(tracks, Qt::LeftButton, {}, inRuler(controller.timeline().convertTime(3)));
    QTest::mouseMove(tracks, inRuler(controller.timeline().convertTime(7)));
    EXPECT_NEAR(mMovie->currentTime(), 7, 0.02);
    // The pointer leaves the view 40 points past its right end with the button still down. This
    // move is ignored instead of being held to the movie's end, so the time of the step before, 7
    // s, stays.
    QTest::mouseMove(tracks, inRuler(tracks->width() + 40));
    QTest::mouseRelease(tracks, Qt::LeftButton, {}, inRuler(tracks->width() + 40));
    EXPECT_NEAR(mMovie->currentTime(), 7, 0.02) << "past the view's right end the player stays";
    EXPECT_EQ(interactions.started, 5) << "the drag's steps pause nothing more";

    const double before = mMovie->currentTime();
    QTest::mouseClick(tracks, Qt::LeftButton, {}, QPoint(300, tracks->height() - 10));
    EXPECT_DOUBLE_EQ(mMovie->currentTime(), before) << "below the ruler a click does not seek";
    // The counter is a local and is gone before the fixture's controller is destroyed, so the
    // controller must not keep its address.
    controller.setDelegate(nullptr);
}

// The needle's head in the ruler is taken up without moving the player;
// dragged, it moves by whole points and the player follows, never past
// the movie's end.
TEST_F(TimelineController, TheNeedleIsDraggedByItsHeadInTheRuler)
{
    KLTimelineViewController &controller = open(mMovie);
    InteractionCounter interactions;
    controller.setDelegate(&interactions);
    const KLTimeline &timeline = controller.timeline();
    KLTimelineTracksView *tracks = controller.tracksView();
    const auto inRuler = [tracks](double x) { return QPoint(int(std::lround(x)), 5 - tracks->y()); };
    mMovie->setMovieTime(2);
    // The movie's time and the needle are set separately here: the first is what a drag changes,
    // the second is what places the needle's head.
    controller.didUpdatePlayerTime(2);
    ASSERT_DOUBLE_EQ(tracks->needleX(), timeline.convertTime(2));

    // Six points beside the needle's line still hits its head. A seek would show in the time: at
    // 80 points per second it would give 2.075 s instead of 2.
    QTest::mousePress(tracks, Qt::LeftButton, {}, inRuler(tracks->needleX() + 6));
    EXPECT_DOUBLE_EQ(mMovie->currentTime(), 2) << "taken up where it is";
    EXPECT_EQ(interactions.started, 1);
    QTest::mouseMove(tracks, inRuler(timeline.convertTime(6)));
    // The needle goes to the pointer itself; the six points by which the press missed the line are
    // not carried along. The player's time is read back from the rounded place, so it can differ
    // from 6 s by a fraction of a point.
    const double line = std::round(timeline.convertTime(6));
    EXPECT_DOUBLE_EQ(tracks->needleX(), line);
    EXPECT_DOUBLE_EQ(mMovie->currentTime(), timeline.convertPoint(line));
    // 11.5 s lies beyond the movie but still inside the view, so the time is held to the end.
    // Leaving the view is the other case, in which the player stays.
    QTest::mouseMove(tracks, inRuler(timeline.convertTime(11.5)));
    EXPECT_DOUBLE_EQ(mMovie->currentTime(), 10) << "the movie's end";
    QTest::mouseRelease(tracks, Qt::LeftButton, {}, inRuler(timeline.convertTime(11.5)));
    EXPECT_EQ(interactions.started, 1);
    controller.setDelegate(nullptr);
}

// A volume level is a band over its span on its sound's row, never framed
// when selected; a press on it marks its span, its ends resize it.
TEST_F(TimelineController, AVolumeLevelIsABandOnItsSoundsRowAndAPressMarksItsSpan)
{
    const KLAudioTrackList sound = mMovie->manager().queries().audioTracks();
    ASSERT_EQ(sound.size(), 2);
    const auto level = movietest::levelFor(*sound[1], 4, 6, 0.3f);
    mMovie->manager().addTimelineObject(std::static_pointer_cast<KLTimelineObject>(level));
    KLTimelineViewController &controller = open(mMovie);
    KLVolumeEditCell *band = cell<KLVolumeEditCell>();
    ASSERT_NE(band, nullptr);
    const KLMovieTimelineCell *row = nullptr;
    // The sound's row is found by the object it represents, because cell() would give the first
    // audio cell, whichever track that belongs to.
    for (const auto &c : controller.tracksView()->cells())
        if (c->representedObject() == sound[1])
            row = c.get();
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR(band->frame().left(), controller.timeline().convertTime(4), 0.01);
    EXPECT_NEAR(band->frame().right(), controller.timeline().convertTime(6), 0.01);
    EXPECT_EQ(band->frame().top(), row->frame().top());
    EXPECT_EQ(band->frame().height(), row->frame().height());

    const QImage plain = tracksPicture();
    // Selection is set on the cell directly, without a press, as a press would enter the mark mode
    // and change the picture for another reason.
    band->setSelected(true);
    EXPECT_EQ(tracksPicture(), plain) << "no selection frame";
    band->setSelected(false);

    // Two points inside the band's left end, at half its height, is within the grip that resizes.
    // Press and release without a move leave the level's span as it is.
    const QPoint knob = band->frame().topLeft().toPoint() + QPoint(2, int(band->frame().height() / 2));
    QTest::mousePress(controller.tracksView(), Qt::LeftButton, {}, knob);
    QTest::mouseRelease(controller.tracksView(), Qt::LeftButton, {}, knob);
    EXPECT_FALSE(controller.markMode().isMarkMode()) << "its end resizes it";
    // Fetched again because the press and release on the grip may have led to a reload, after
    // which the old pointer would be stale.
    band = cell<KLVolumeEditCell>();
    QTest::mouseClick(controller.tracksView(), Qt::LeftButton, {}, band->frame().center().toPoint());
    ASSERT_TRUE(controller.markMode().isMarkMode());
    KLMarkModeTrackController *track = controller.markMode().markModeTrackController();
    EXPECT_EQ(track->sourceObject(), level);
    EXPECT_NEAR(track->markedTimeRangeObject()->realStartTime(), 4, 1e-6);
    EXPECT_NEAR(track->markedTimeRangeObject()->realEndTime(), 6, 1e-6);
    EXPECT_TRUE(controller.editing().selection().objects().isEmpty()) << "the level is marked, not selected";
}

TEST_F(TimelineController, TheZoomSliderWidensTheCellsAndTheNeedlePagesAlong)
{
    KLTimelineViewController &controller = open(mMovie);
    QEnterEvent entered(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    // The event is sent by hand, so the test does not depend on where the real pointer is. Being
    // inside is not enough to show the scroller: the tracks must also be wider than the view.
    QCoreApplication::sendEvent(controller.scrollView(), &entered);
    EXPECT_FALSE(controller.scrollView()->horizontalScroller()->isVisible()) << "nothing to scroll sideways at the fit zoom";
    // Kept as a number, not as a cell, since it is compared after the zoom has changed the layout.
    const double fitWidth = cell<KLMovieClipCell>()->frame().width();
    controller.setZoomValue(controller.zoomValue() * 2);
    EXPECT_NEAR(cell<KLMovieClipCell>()->frame().width(), fitWidth * 2, 0.1);
    EXPECT_GT(controller.scrollView()->horizontalScrollBar()->maximum(), 0);

    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    // Entered once more now that there is something to scroll; the entry above came while the
    // scroller had no reason to show.
    QCoreApplication::sendEvent(controller.scrollView(), &enter);
    EXPECT_TRUE(controller.scrollView()->horizontalScroller()->isVisible()) << "the pointer is inside and the tracks overflow";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(controller.scrollView(), &leave);
    EXPECT_FALSE(controller.scrollView()->horizontalScroller()->isVisible());

    // At twice the fit zoom, 160 points per second, 9 s lies at 12 + 1440 = 1452, well to the
    // right of the first 1000 points, so the view has to scroll to show it.
    controller.didUpdatePlayerTime(9);
    KLTimelineTracksView *tracks = controller.tracksView();
    EXPECT_DOUBLE_EQ(tracks->needleX(), controller.timeline().convertTime(9));
    QScrollBar *bar = controller.scrollView()->horizontalScrollBar();
    const double visibleRight = bar->value() + controller.scrollView()->viewport()->width();
    EXPECT_LE(tracks->needleFrame().right(), visibleRight + 1) << "paged so that the needle shows";
    EXPECT_GT(bar->value(), 0);
    controller.didUpdatePlayerTime(0);
    // The scroll follows the left edge of the needle's whole frame, head included, and not
    // needleX(), which is the line.
    EXPECT_EQ(bar->value(), std::lround(tracks->needleFrame().x())) << "a needle left of the view brings its left edge back";
}

TEST(TimelineCutMarker, ItSpansTheStripAndTheRowsOfTheClipsSound)
{
    const QRectF strip(100, 50, 300, 32);
    const struct
    {
        int audioClips;
        // The marker begins 16 points above the strip (50 - 16 = 34) and covers the strip's 32,
        // which makes 48. Every sound row adds 34: 48 + 34 = 82, then 116. It is 16 wide and
        // centred on the cut, 200 - 8 = 192.
        double height;
    } cases[] = { { 0, 48 }, { 1, 82 }, { 2, 116 } };
    for (const auto &c : cases) {
        const QRectF marker = KLTimelineTrackController::cutMarkerFrame(200, strip, c.audioClips);
        EXPECT_EQ(marker, QRectF(192, 34, 16, c.height)) << c.audioClips;
    }
}

namespace {

// Counts the cut cells that are really in the tracks view, so a duplicate and a leftover both show
// as a wrong number.
int cutMarkers(const KLTimelineTracksView &tracks)
{
    return int(std::count_if(tracks.cells().begin(), tracks.cells().end(),
                             [](const auto &cell) { return dynamic_cast<const KLMovieCutCell *>(cell.get()) != nullptr; }));
}

} // namespace

// A cut inside another has no marker of its own while the other stands,
// and gets exactly one when the other goes.
TEST_F(TimelineController, EveryCutHasAtMostOneMarkerAsCutsComeAndGo)
{
    KLTimelineViewController &controller = open(mMovie);
    // Builds a cut, ties it to the clip by the clip's id and hands it to the manager. The clip
    // starts at 0, so the cut's times and the timeline's agree. The counts are read right after
    // each change, without an event loop run in between: the tracks must have followed by the time
    // the manager returns.
    const auto cut = [&](double start, double end) {
        auto made = std::make_shared<KLAddonTimelineObject>(start, end, kKLCutObjectType);
        made->setParentTimelineObjectId(mClip->timelineObjectId());
        mMovie->manager().addTimelineObject(made);
        return made;
    };
    const auto outer = cut(2, 4);
    EXPECT_EQ(cutMarkers(*controller.tracksView()), 1);
    // The second cut lies wholly inside 2 s to 4 s, so the marker count must not grow. The
    // returned object is not needed, as the inner cut stays in the movie.
    cut(2.5, 3);
    EXPECT_EQ(cutMarkers(*controller.tracksView()), 1) << "within the first cut";
    mMovie->manager().removeTimelineObject(outer);
    EXPECT_EQ(cutMarkers(*controller.tracksView()), 1) << "the inner cut, once";
    const KLMovieTimelineCell *marker = nullptr;
    for (const auto &cell : controller.tracksView()->cells())
        if (dynamic_cast<const KLMovieCutCell *>(cell.get()))
            marker = cell.get();
    // The marker is centred on the cut's start, 2.5 s, not on its middle, 2.75 s.
    EXPECT_NEAR(marker->frame().center().x(), controller.timeline().convertTime(2.5), 0.01);
    // Two sound rows of 34 points below the strip, the same step per row as in cutMarkerFrame().
    EXPECT_NEAR(marker->frame().bottom(), cell<KLMovieClipCell>()->frame().bottom() + 2 * 34, 0.01) << "over both sound rows";
}

// The transition looks up both its clips: it reaches back from the first
// clip's end and on past the second's start, over the video strip.
TEST_F(TimelineController, ATransitionSpansBothClipsAndAZoomCoversItsClip)
{
    auto second = movietest::clipOf(10, 10);
    mMovie->manager().addTimelineObject(std::static_pointer_cast<KLTimelineObject>(second));
    auto instruction = std::make_shared<KLMovieTransitionInstruction>();
    instruction->setInstructionID(QStringLiteral("dissolve"));
    instruction->setDuration(1);
    // Makes one end of the transition. It names its clip by id and repeats the instruction's id,
    // and its alignment says which end of that clip it belongs to.
    const auto side = [&](const KLMovieClip &clip, quint64 alignment) {
        auto end = std::make_shared<KLMovieTransitionObject>();
        end->setAlignmentType(alignment);
        end->setDuration(1);
        end->setInstructionID(instruction->instructionID());
        end->setParentTimelineObjectId(clip.timelineObjectId());
        return end;
    };
    instruction->setEndTransition(side(*mClip, KLMovieTransitionObject::kEndAlignment));
    instruction->setBeginTransition(side(*second, KLMovieTransitionObject::kBeginAlignment));
    mMovie->manager().addTimelineObject(instruction);
    auto zoom = std::make_shared<KLMovieZoomAnimation>();
    zoom->setParentTimelineObjectId(mClip->timelineObjectId());
    zoom->setStart(1);
    zoom->setDuration(2);
    mMovie->manager().addTimelineObject(zoom);

    KLTimelineViewController &controller = open(mMovie);
    const KLTimeline &timeline = controller.timeline();
    const QRectF strip = cell<KLMovieClipCell>()->frame();
    ASSERT_NE(cell<KLMovieTransitionCell>(), nullptr);
    const QRectF transition = cell<KLMovieTransitionCell>()->frame();
    // The clips meet at 10 s. The first end reaches back one second to 9 s, the second goes on to
    // 11 s.
    EXPECT_NEAR(transition.left(), timeline.convertTime(9), 0.01);
    EXPECT_NEAR(transition.right(), timeline.convertTime(11), 0.01) << "two-sided";
    EXPECT_DOUBLE_EQ(transition.top(), strip.top());
    // The label gives the transition's own duration of one second, not the two seconds the cell
    // spans.
    EXPECT_EQ(cell<KLMovieTransitionCell>()->durationText(), QStringLiteral("00:1.0"));
    ASSERT_NE(cell<KLMovieZoomAnimationCell>(), nullptr);
    const QRectF zoomBar = cell<KLMovieZoomAnimationCell>()->frame();
    EXPECT_NEAR(zoomBar.left(), timeline.convertTime(1), 0.01);
    // The zoom starts at 1 s and lasts 2 s, so its bar ends at 3 s. The width is a difference of
    // two places, which leaves the margin of 12 points out of it.
    EXPECT_NEAR(zoomBar.width(), timeline.convertTime(3) - timeline.convertTime(1), 0.01);
    EXPECT_EQ(zoomBar.height(), strip.height());
}

// The music's band lies under the first track and spans the movie.
TEST_F(TimelineController, TheBackgroundMusicSpansTheMovieUnderTheTracks)
{
    KLTimelineViewController &controller = open(mMovie);
    const double clipBottom = cell<KLMovieClipCell>()->frame().bottom();
    // Measured from the bottom, because the tracks view's own height can change when the band is
    // added; the clip's y alone would mix the two changes.
    const double fromBottom = controller.tracksView()->height() - clipBottom;
    auto music = std::make_shared<KLBackGroundAudioTrack>();
    music->setDuration(30);
    mMovie->manager().addTimelineObject(music);
    ASSERT_NE(cell<KLBackGroundMusicCell>(), nullptr);
    const QRectF band = cell<KLBackGroundMusicCell>()->frame();
    EXPECT_NEAR(band.left(), controller.timeline().convertTime(0), 1e-9);
    EXPECT_NEAR(band.right(), controller.timeline().convertTime(10), 1e-9) << "the movie's length, not the music's";
    EXPECT_DOUBLE_EQ(band.height(), 22);
    const double tracks = controller.tracksView()->height();
    // The clip moves up by 40 points, more than the band's 22, so there is room around the band.
    EXPECT_NEAR(tracks - cell<KLMovieClipCell>()->frame().bottom(), fromBottom + 40, 1e-9) << "the tracks rise by the band";
    // The first audio cell is the lower of the two sound rows, so a band beneath it lies beneath
    // both.
    EXPECT_GT(band.top(), cell<KLAudioTrackCell>()->frame().bottom());
}

// Opened while its area is still small, the timeline fits the movie again
// once it has its width, until the user zooms.
TEST_F(TimelineController, ItKeepsFittingItsWidthUntilTheUserZooms)
{
    // The steps of open() are written out because the first load has to happen at the small width,
    // which open() does not allow.
    mController = std::make_unique<KLTimelineViewController>(mMovie);
    mController->view()->resize(200, 192);
    mController->view()->show();
    mController->view()->layout()->activate();
    mController->reloadTimeline();
    mController->view()->resize(1024, 192);
    mController->view()->layout()->activate();
    const double visible = mController->scrollView()->viewport()->width() - 24;
    EXPECT_FLOAT_EQ(float(mController->zoomValue()), float(visible * 0.8 / 10));
    EXPECT_NEAR(cell<KLMovieClipCell>()->frame().width(), visible * 0.8, 0.01);

    mController->zoomSlider()->setDoubleValue(20);
    // Called by hand after the slider is set, as the step in which the controller takes over the
    // slider's value as the user's choice and gives up the automatic fit.
    mController->userChangedZoom();
    mController->view()->resize(800, 192);
    mController->view()->layout()->activate();
    // With the fit still active, a width of 800 would give about (800 - 24) * 0.8 / 10 = 62 points
    // per second instead of 20.
    EXPECT_FLOAT_EQ(float(mController->zoomValue()), 20) << "the user's zoom stays";
}

// A press selects the cell under it alone (one already selected keeps the
// selection), Ctrl adds or takes out, a press beside the cells clears. The selection lasts through the reload of a split,
// which the command does at the play head, one step of undo.
TEST_F(TimelineController, APressSelectsACellAndTheSelectionLastsThroughASplit)
{
    KLTimelineViewController &controller = open(mMovie);
    KLTimelineTracksView *tracks = controller.tracksView();
    const KLTimelineSelection &selection = controller.editing().selection();
    // Low in the frame: the ruler's band covers the top of the visible part.
    const auto pressOn = [&](const QRectF &frame, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(tracks, Qt::LeftButton, modifiers, QPointF(frame.center().x(), frame.bottom() - 2).toPoint());
    };
    // Both frames are copies and stay usable through the presses below, since selecting does not
    // move the cells.
    const QRectF clip = cell<KLMovieClipCell>()->frame();
    const QRectF annotation = cell<KLMovieAnnotationCell>()->frame();
    pressOn(clip);
    EXPECT_EQ(selection.objects(), KLTimelineObjectList({ mClip }));
    EXPECT_TRUE(cell<KLMovieClipCell>()->isSelected());
    pressOn(annotation, Qt::ControlModifier);
    EXPECT_EQ(selection.objects().size(), 2);
    pressOn(clip);
    EXPECT_EQ(selection.objects().size(), 2) << "a plain press on a selected cell keeps the selection for a drag";
    pressOn(annotation, Qt::ControlModifier);
    EXPECT_EQ(selection.objects(), KLTimelineObjectList({ mClip }));
    // A small rectangle 40 points to the right of the clip's end, at the height of the strip:
    // still in the tracks, but on no cell.
    pressOn(QRectF(clip.right() + 40, clip.top(), 2, 2));
    EXPECT_TRUE(selection.isEmpty()) << "a press beside the cells";
    EXPECT_FALSE(cell<KLMovieClipCell>()->isSelected());

    pressOn(clip);
    mMovie->setMovieTime(4);
    movietest::settle();
    const double fit = controller.zoomValue();
    // The whole model as text: comparing it after one undo proves that a single step takes back
    // the clip, its sound and everything else the split touched.
    const QString before = movietest::dumpModel(mMovie->manager());
    ASSERT_TRUE(controller.editing().validateCommand(QStringLiteral("split:")));
    controller.editing().performCommand(QStringLiteral("split:"));
    movietest::settle();
    EXPECT_EQ(mMovie->manager().queries().movieClips().size(), 2);
    EXPECT_EQ(mMovie->manager().queries().audioTracks().size(), 4) << "the second piece has its sound";
    // The original clip object lives on as one of the two pieces and stays selected alone; the new
    // piece does not join the selection.
    EXPECT_EQ(selection.objects(), KLTimelineObjectList({ mClip }));
    EXPECT_TRUE(cell<KLMovieClipCell>()->isSelected()) << "the new cell of the selected clip";
    mMovie->undo().undo();
    movietest::settle();
    EXPECT_EQ(movietest::dumpModel(mMovie->manager()), before);
    EXPECT_EQ(mMovie->manager().queries().movieClips().size(), 1);
    EXPECT_FLOAT_EQ(float(controller.zoomValue()), float(fit)) << "the timeline fits the length given back";
}

// M (without a modifier) enters the mark mode, whose track then takes the
// editing commands; Escape is taken only in mark mode, and leaves it.
// Asking alone does nothing.
TEST_F(TimelineController, KeysReachTheMarkModeOnlyWhenTheyAreTaken)
{
    KLTimelineViewController &controller = open(mMovie);
    const auto key = [](int code, const QString &characters, quint64 modifiers = 0) {
        return platform::Event::keyEvent(platform::EventType::KeyDown, {}, modifiers, 0, nullptr, characters, characters, false, code);
    };
    const platform::Event m = key(46, QStringLiteral("m"));
    const platform::Event controlM = key(46, QStringLiteral("m"), platform::Event::kControlKeyMask);
    const platform::Event escape = key(53, QString());
    // The question is put for each key before keyDown() is called, and the mode is checked in
    // between, so a question that changed the mode by itself would show.
    EXPECT_TRUE(controller.doesHandlesKeyDownEvent(m));
    EXPECT_FALSE(controller.doesHandlesKeyDownEvent(controlM));
    EXPECT_FALSE(controller.doesHandlesKeyDownEvent(escape)) << "not in mark mode";
    EXPECT_FALSE(controller.markMode().isMarkMode()) << "the question has no effect";
    controller.keyDown(controlM);
    EXPECT_FALSE(controller.markMode().isMarkMode());
    controller.keyDown(m);
    ASSERT_TRUE(controller.markMode().isMarkMode());
    ASSERT_TRUE(controller.editing().isMarkModeOn());
    // Addresses are compared because the very object has to change: commands must go to the mark
    // mode's track, and after Escape back to the editing's own action.
    EXPECT_EQ(&controller.editing().activeTimelineObjectAction(), &controller.markMode().markModeTrackController()->objectAction());
    EXPECT_TRUE(controller.doesHandlesKeyDownEvent(escape));
    EXPECT_TRUE(controller.markMode().isMarkMode()) << "the question has no effect";
    controller.keyDown(escape);
    EXPECT_FALSE(controller.markMode().isMarkMode());
    EXPECT_FALSE(controller.editing().isMarkModeOn());
    EXPECT_EQ(&controller.editing().activeTimelineObjectAction(), &controller.editing().timelineObjectAction());
}

// Three annotations over one another on track 1 (the fixture's and two more)
// stack in one union; its knob opens the stack window of all three.
TEST_F(TimelineController, OverlappingAnnotationsStackAndTheKnobOffersEveryMember)
{
    // Start and length: with the fixture's annotation these cover 2 to 5 s, 2.5 to 5.5 s and 3 to
    // 6 s, so all three overlap from 3 s to 5 s.
    const auto second = movietest::annotationOf(2.5, 3, 1);
    const auto third = movietest::annotationOf(3, 3, 1);
    for (const auto &annotation : { second, third })
        mMovie->manager().addTimelineObject(std::static_pointer_cast<KLTimelineObject>(annotation));
    movietest::settle();
    KLTimelineViewController &controller = open(mMovie);
    KLTimelineUnionRows &rows = controller.tracksView()->unionRows();
    ASSERT_EQ(rows.rows().size(), 1u);
    ASSERT_EQ(rows.rows().front()->unionCells().size(), 1u);
    // The stack and its members are held through the clicks and selections below, so these must
    // not make the cells again.
    KLTimelineUnionCell &stack = *rows.rows().front()->unionCells().front();
    ASSERT_EQ(stack.allCells().size(), 3);
    const QList<KLMovieTimelineCell *> members = stack.allCells();
    // The members come in order of their start. Of three, the last two are shown and the earliest
    // is hidden behind them; the topmost is drawn lower in height, so the one beneath it stays
    // visible.
    EXPECT_TRUE(members[0]->isHidden());
    EXPECT_FALSE(members[1]->isHidden());
    EXPECT_FALSE(members[2]->isHidden());
    EXPECT_LT(members[2]->frame().height(), members[1]->frame().height());
    EXPECT_TRUE(stack.isContentShown());

    const QPoint knob = stack.knobRect().center().toPoint();
    QTest::mouseClick(controller.tracksView(), Qt::LeftButton, {}, knob);
    ASSERT_NE(stack.stackWindow(), nullptr);
    const QList<std::shared_ptr<QFStackElement>> elements = stack.stackWindow()->stackElements();
    ASSERT_EQ(elements.size(), 3);

    // The first, hidden member is chosen: it comes to the front and becomes the selection.
    stack.didSelectStackElement(elements[0]);
    EXPECT_FALSE(members[0]->isHidden());
    EXPECT_TRUE(members[1]->isHidden());
    EXPECT_TRUE(controller.editing().selection().contains(*members[0]->representedObject()));
    EXPECT_TRUE(members[0]->isSelected());
    EXPECT_EQ(stack.selectedCell(), members[0]);

    // Without a selection the stack shows its top two again.
    controller.editing().selection().clear();
    // Clearing the selection through the editing, not through the stack, must reach the stack too,
    // and the chosen member goes back behind the others.
    EXPECT_TRUE(members[0]->isHidden());
    EXPECT_FALSE(members[2]->isHidden());
}

// The tracks rise from the bottom: when the timeline's height changes, what
// is in view keeps its distance from the bottom, so the clip's track stays
// in view.
TEST_F(TimelineController, AChangeOfHeightKeepsWhatIsInViewFromTheBottom)
{
    KLTimelineViewController &controller = open(mMovie);
    QScrollBar *bar = controller.scrollView()->verticalScrollBar();
    // Shrinks first and then grows, also far beyond the content. Where everything fits, maximum
    // and value are both 0 and the distance still holds.
    for (const int height : { 120, 90, 150, 400 }) {
        controller.view()->resize(1024, height);
        controller.view()->layout()->activate();
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->maximum() - bar->value(), 0) << height;
        // The visible part in the tracks' coordinates: as wide and high as the viewport, starting
        // at the scroll position.
        const QRect visible(QPoint(0, bar->value()), controller.scrollView()->viewport()->size());
        if (height >= 150) {
            EXPECT_TRUE(visible.intersects(cell<KLMovieClipCell>()->frame().toAlignedRect())) << height << ": the clip in view";
        }
    }
    // Scrolled up by the user, the view keeps that distance as the window grows.
    controller.view()->resize(1024, 120);
    controller.view()->layout()->activate();
    bar->setValue(bar->maximum() - 20);
    controller.view()->resize(1024, 140);
    controller.view()->layout()->activate();
    QCoreApplication::processEvents();
    // Growing the view by 20 lowers the bar's maximum, and the value must go down with it to keep
    // the distance of 20. The value cannot go below 0, so with a maximum of 12 the greatest
    // possible distance is 12; hence the min.
    EXPECT_EQ(bar->maximum() - bar->value(), std::min(20, bar->maximum()));
}
