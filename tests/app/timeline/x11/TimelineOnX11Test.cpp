// The timeline of a recording in a real window, used with the pointer
// through XTest: a clip cell dragged to another time, an annotation cell
// onto a placeholder, each undone; two selected clips dragged together and
// one of them split from its context menu; the needle dragged by its head
// and a volume level by its end; movies dropped from another program's
// window, as a file and as a file that program writes into the document.
#include "MovieTestSupport.h"

#include "app/timeline/KLMovieAnnotationCell.h"
#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLTimelineCellEvents.h"
#include "app/timeline/KLTimelineTrackQueries.h"
#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineViewController.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLVolumeLevelObject.h"
#include "shared/timeline/KLTimelineEditing.h"
#include "shared/undo/KLUndoManager.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

QByteArray ownDisplayName();

using namespace std::chrono_literals;

namespace {

const QRect kTimelineGeometry(20, 220, 900, 300);
const QRect kSourceGeometry(20, 20, 240, 140);

// Another program's window a movie is dragged from.
class DragSourceProgram
{
public:
    DragSourceProgram(const QString &mode, const QString &movie, const QString &name = {})
        : mReady(testsupport::pathInHome(QStringLiteral("source-ready")))
    {
        QFile::remove(mReady);
        QFile::remove(mReady + QStringLiteral(".saved"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(ownDisplayName()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        mProcess.setProcessEnvironment(environment);
        const QRect &g = kSourceGeometry;
        mProcess.start(testsupport::programPath(QStringLiteral("app_timeline_drag_source")),
                       { QString::number(g.x()), QString::number(g.y()), QString::number(g.width()), QString::number(g.height()), mReady,
                         mode, movie, name });
    }
    ~DragSourceProgram()
    {
        if (mProcess.state() != QProcess::NotRunning) {
            mProcess.kill();
            mProcess.waitForFinished();
        }
    }
    bool waitUntilShown() const
    {
        return testsupport::processEventsUntil([this] { return QFile::exists(mReady); });
    }
    bool hasEnded() const { return mProcess.state() == QProcess::NotRunning; }
    // Where the drop target asked for the file.
    QString savedPath() const
    {
        QFile file(mReady + QStringLiteral(".saved"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QString mReady;
    QProcess mProcess;
};

// Notes the drags that reach a widget.
class DragWatch : public QObject
{
public:
    int positions = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::DragMove || event->type() == QEvent::DragEnter)
            ++positions;
        return false;
    }
};

// A 6 s recording as a clip on track 0 and annotations at 1–3 s and 4–5 s on track 1,
// in a document folder of the test's home.
class TimelineOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(mDesktop.isConnected());
        mDocument = testsupport::pathInHome(QStringLiteral("Recording.pixmosavideo"));
        ASSERT_TRUE(QDir().mkpath(mDocument));
        mMovie->assetManager().setDocumentPath(mDocument);
        const QString recording = testsupport::pathInHome(QStringLiteral("recording.mov"));
        ASSERT_EQ(movietest::writeSmallMovie(recording, 6), QString());
        mClip = KLMovieClip::movieClipWithAsset(mMovie->assetManager().addAssetWithPath(recording, KLAsset::kVideoAsset));
        mMovie->manager().addTimelineObject(mClip);
        mMovie->manager().addTimelineObject(std::static_pointer_cast<KLTimelineObject>(mNote));
        mMovie->manager().addTimelineObject(std::static_pointer_cast<KLTimelineObject>(movietest::annotationOf(4, 1, 1)));
        mController = std::make_unique<KLTimelineViewController>(mMovie);
        QWidget *view = mController->view();
        view->setWindowFlag(Qt::FramelessWindowHint);
        view->setGeometry(kTimelineGeometry);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        view->layout()->activate();
        mController->reloadTimeline();
        movietest::settle();
    }

    KLTimelineTracksView &tracks() const { return *mController->tracksView(); }
    QPoint global(const QPointF &inTracks) const { return tracks().mapToGlobal(inTracks.toPoint()); }
    double x(double time) const { return mController->timeline().convertTime(time); }
    QRectF cellFrame(const std::shared_ptr<KLTimelineObject> &object) const
    {
        for (const auto &cell : tracks().cells())
            if (cell->representedObject() == object)
                return cell->frame();
        return {};
    }
    QPointF trackCentre(qsizetype track, double atX) const
    {
        return QPointF(atX, KLTimelineTrackQueries(tracks()).frameOfTrack(track).center().y());
    }
    void saveScreenshot(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("PIXMOSA_SCREENSHOTS");
        if (!folder.isEmpty())
            mController->view()->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
    // Presses at one place of the tracks, moves there in steps with the
    // button down, photographs the drag and lets go.
    void dragCell(const QPointF &from, const QPointF &to, const QString &screenshot)
    {
        mDesktop.movePointer(global(from));
        ASSERT_TRUE(testsupport::processEventsUntil([] { return true; }));
        mDesktop.pressButton();
        for (int step = 1; step <= 8; ++step) {
            const QPointF at = from + (to - from) * step / 8.0;
            mDesktop.movePointer(global(at));
            const QPoint wanted = global(at);
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return QCursor::pos() == wanted; }));
        }
        QCoreApplication::processEvents();
        saveScreenshot(screenshot);
        mDesktop.releaseButton();
        // The drag ends (and leaves its undo step) when the release comes in.
        ASSERT_TRUE(testsupport::processEventsUntil([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }));
    }
    // Drags from the other program's window onto the tracks and lets go.
    void dropFrom(const DragSourceProgram &source, const QPointF &at)
    {
        DragWatch watch;
        tracks().installEventFilter(&watch);
        mDesktop.movePointer(kSourceGeometry.center());
        mDesktop.pressButton();
        for (int nudge = 1; nudge <= 4; ++nudge)
            mDesktop.movePointer(kSourceGeometry.center() + QPoint(6 * nudge, 0));
        const QPoint target = global(at);
        // A source sends its next position only once it has the answer to the
        // last, and none while the pointer stays near where the answer was
        // the same: the pointer goes to and fro until the timeline has had
        // three and the pointer is back at the target, so that the source knows
        // the timeline takes the drop when it lets go. The first may come before
        // the source names its file, and be refused.
        int pass = 0;
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            const bool atTarget = ++pass % 2 == 0;
            mDesktop.movePointer(atTarget ? target : target + QPoint(12, 0));
            return (atTarget && watch.positions >= 3) || source.hasEnded();
        },
                                                    30s))
            << "the drag came to the timeline " << watch.positions << " times";
        ASSERT_GE(watch.positions, 3) << "the other program ended before its drag reached the timeline";
        saveScreenshot(QStringLiteral("timeline-drop-hover"));
        mDesktop.releaseButton();
        tracks().removeEventFilter(&watch);
    }
    int clipCount() const { return int(mMovie->manager().queries().movieClips().size()); }

    TestDesktop mDesktop { ownDisplayName() };
    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make();
    std::shared_ptr<KLMovieClip> mClip;
    std::shared_ptr<KLMovieAnnotation> mNote = movietest::annotationOf(1, 2, 1);
    QString mDocument;
    std::unique_ptr<KLTimelineViewController> mController;
};

} // namespace

TEST_F(TimelineOnX11, ACellDraggedWithThePointerMovesInTimeAndOntoANewTrack)
{
    saveScreenshot(QStringLiteral("timeline-before"));
    const QPointF from = cellFrame(mClip).center();
    dragCell(from, from + QPointF(x(2) - x(0), 0), QStringLiteral("timeline-dragging-clip"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mClip->start() > 1.9; }));
    EXPECT_NEAR(mClip->start(), 2, 0.05);
    saveScreenshot(QStringLiteral("timeline-clip-moved"));
    movietest::settle();
    mMovie->undo().undo();
    movietest::settle();
    EXPECT_NEAR(mClip->start(), 0, 0.001) << "undone";
    mMovie->undo().redo();
    movietest::settle();
    EXPECT_NEAR(mClip->start(), 2, 0.05) << "redone";

    const QPointF note = cellFrame(mNote).center();
    dragCell(note, trackCentre(4, note.x()), QStringLiteral("timeline-dragging-annotation"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mNote->trackIndex() == 2; }));
    movietest::settle();
    saveScreenshot(QStringLiteral("timeline-annotation-new-track"));
    mMovie->undo().undo();
    movietest::settle();
    EXPECT_EQ(mNote->trackIndex(), 1);
}

// The needle taken by its head in the ruler and dragged: the player
// follows. A volume level's end dragged: the level follows as one undo step.
TEST_F(TimelineOnX11, TheNeedleAndAVolumeLevelAreDraggedByTheirEnds)
{
    mMovie->setMovieTime(1);
    mController->didUpdatePlayerTime(1);
    const double ruler = 5 - tracks().y();
    dragCell(QPointF(tracks().needleX() + 4, ruler), QPointF(x(4) + 4, ruler), QStringLiteral("timeline-dragging-needle"));
    const double point = mController->timeline().convertPoint(x(1) + 1);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return std::abs(mMovie->currentTime() - 4) < point; }));
    mController->didUpdatePlayerTime(mMovie->currentTime());

    auto sound = movietest::audioOf(*mClip, 0, 6);
    mMovie->manager().addTimelineObject(std::static_pointer_cast<KLTimelineObject>(sound));
    const auto level = movietest::levelFor(*sound, 2, 3, 0.2f);
    mMovie->manager().addTimelineObject(std::static_pointer_cast<KLTimelineObject>(level));
    movietest::settle();
    mMovie->undo().removeAllActions();
    const QRectF band = cellFrame(level);
    ASSERT_FALSE(band.isEmpty());
    dragCell(QPointF(band.right() - 2, band.center().y()), QPointF(x(4.5) - 2, band.center().y()),
             QStringLiteral("timeline-dragging-volume-level"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return level->end() > 4.4; }));
    EXPECT_NEAR(level->end(), 4.5, 0.05);
    EXPECT_NEAR(level->start(), 2, 1e-6);
    movietest::settle();
    mMovie->undo().undo();
    movietest::settle();
    EXPECT_NEAR(level->end(), 3, 1e-6) << "undone in one step";
    EXPECT_FALSE(mMovie->undo().canUndo());
}

// A click selects the first clip, a Ctrl-click adds the second; a drag of
// the first moves both. A right click on the first keeps the selection and
// puts the play head there; its menu's split divides only the clip under
// the play head. Undo takes back the split, then the move.
TEST_F(TimelineOnX11, TwoSelectedClipsMoveTogetherAndOneSplitsFromItsMenu)
{
    const QString second = testsupport::pathInHome(QStringLiteral("second.mov"));
    ASSERT_EQ(movietest::writeSmallMovie(second, 3), QString());
    const std::shared_ptr<KLMovieClip> other = KLMovieClip::movieClipWithAsset(mMovie->assetManager().addAssetWithPath(second, KLAsset::kVideoAsset));
    other->setStart(8);
    mMovie->manager().addTimelineObject(other);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !cellFrame(other).isEmpty(); }));
    movietest::settle();
    mMovie->undo().removeAllActions();

    mDesktop.click(global(cellFrame(mClip).center()));
    mDesktop.setKeyDown(kXkControlL, true);
    mDesktop.click(global(cellFrame(other).center()));
    mDesktop.setKeyDown(kXkControlL, false);
    KLTimelineSelection &selection = mController->editing().selection();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return selection.objects().size() == 2; }));
    saveScreenshot(QStringLiteral("timeline-two-selected"));

    const QPointF from = cellFrame(mClip).center();
    dragCell(from, from + QPointF(x(1) - x(0), 0), QStringLiteral("timeline-dragging-selection"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mClip->start() > 0.9; }));
    EXPECT_NEAR(mClip->start(), 1, 0.05);
    EXPECT_NEAR(other->start(), 9, 0.05) << "the other selected clip came along";
    movietest::settle();

    const QPointF inClip(x(3), cellFrame(mClip).center().y());
    QTest::mouseClick(&tracks(), Qt::RightButton, {}, inClip.toPoint());
    KLTimelineCellEvents &events = *mController->cellEvents();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return events.contextMenu() && events.contextMenu()->isVisible(); }));
    EXPECT_EQ(selection.objects().size(), 2) << "a right click on a selected cell keeps the selection";
    QAction *split = events.itemWithTag(KLTimelineCellEvents::kSplit);
    ASSERT_TRUE(split && split->isEnabled());
    saveScreenshot(QStringLiteral("timeline-context-menu"));
    mDesktop.click(events.contextMenu()->mapToGlobal(events.contextMenu()->actionGeometry(split).center()));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return clipCount() == 3; }));
    EXPECT_NEAR(mClip->realEndTime(), 3, 0.05) << "the first clip ends at the play head";
    EXPECT_NEAR(other->start(), 9, 0.05) << "the clip beside the play head is not split";
    movietest::settle();
    saveScreenshot(QStringLiteral("timeline-split"));

    mMovie->undo().undo();
    movietest::settle();
    EXPECT_EQ(clipCount(), 2) << "split undone";
    EXPECT_NEAR(mClip->realEndTime(), 7, 0.05);
    mMovie->undo().undo();
    movietest::settle();
    EXPECT_NEAR(mClip->start(), 0, 0.001) << "move undone";
    EXPECT_NEAR(other->start(), 8, 0.001);
}

TEST_F(TimelineOnX11, AMovieFileDroppedFromAnotherProgramBecomesAClipWhereItFalls)
{
    const QString movie = testsupport::pathInHome(QStringLiteral("Holiday.mp4"));
    ASSERT_EQ(movietest::writeSmallMovie(movie, 2), QString());
    DragSourceProgram source(QStringLiteral("uri"), movie);
    ASSERT_TRUE(source.waitUntilShown());
    dropFrom(source, trackCentre(1, cellFrame(mClip).right() + 40));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return clipCount() == 2; }, 30s));
    movietest::settle();
    const auto clips = mMovie->manager().queries().movieClips();
    EXPECT_EQ(clips.last()->asset()->path(), movie);
    EXPECT_NEAR(clips.last()->start(), 6, 0.05) << "right after the recording";
    saveScreenshot(QStringLiteral("timeline-movie-dropped"));
}

// The other program proposes a name that climbs out of the folder: the file
// lands in the document's "Imports" under its plain name.
TEST_F(TimelineOnX11, AMovieAnotherProgramWritesForTheDropGoesIntoTheDocumentsImports)
{
    const QString movie = testsupport::pathInHome(QStringLiteral("Offered.mp4"));
    ASSERT_EQ(movietest::writeSmallMovie(movie, 2), QString());
    DragSourceProgram source(QStringLiteral("direct-save"), movie, QStringLiteral("../../Trip.mov"));
    ASSERT_TRUE(source.waitUntilShown());
    dropFrom(source, trackCentre(1, cellFrame(mClip).right() + 40));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return clipCount() == 2; }, 30s));
    const QString written = QDir(mDocument).filePath(QStringLiteral("Imports/Trip.mov"));
    EXPECT_EQ(source.savedPath(), written);
    EXPECT_TRUE(QFile::exists(written));
    const auto clips = mMovie->manager().queries().movieClips();
    EXPECT_EQ(clips.last()->asset()->path(), written);
    EXPECT_TRUE(clips.last()->asset()->isRelativePath());
    EXPECT_EQ(clips.last()->asset()->relativePath(), QStringLiteral("Imports/Trip.mov"));
}
