/*
 * Drives the timeline's cell events directly, with no real mouse: each test builds a small movie,
 * shows it in a controller's view, finds the cell of an object and asks for its menu or resizes it
 * by an edge. Menu items act on the cell whose menu was asked for last, and a resize runs through
 * a start, one or more steps and an end. Distances are worked out in seconds and turned into
 * points through the controller's timeline. Model changes are read after movietest::settle() where
 * a test undoes them, and undo is checked by comparing text dumps of the whole model.
 */
#include "MovieTestSupport.h"

#include "app/timeline/KLMovieAnnotationCell.h"
#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLTimelineAddonCells.h"
#include "app/timeline/KLTimelineCellEvents.h"
#include "app/timeline/KLTimelineCellPointer.h"
#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineViewController.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLVolumeLevelObject.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/NotificationCenter.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/BusService.h"
#include "testsupport/PrivateBus.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMutex>
#include <gtest/gtest.h>

// The desktop's file manager on the test's own session bus, noting what it is asked to show.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // Copies the list under the lock, so it can be read while another thread appends to it.
    QStringList shown() const
    {
        QMutexLocker lock(&mMutex);
        return mShown;
    }

public Q_SLOTS:
    // The slot's name and both arguments make up the D-Bus method a caller asks for, so the second
    // string has to stay although nothing reads it.
    void ShowItems(const QStringList &uris, const QString &)
    {
        QMutexLocker lock(&mMutex);
        mShown += uris;
    }

private:
    // Mutable because the const reader has to lock it too.
    mutable QMutex mMutex;
    QStringList mShown;
};

namespace {

using Events = KLTimelineCellEvents;

// Swaps the helper's asset for one with a chosen path. The path is what makes two clips come from
// the same recording, as the deletion test relies on.
std::shared_ptr<KLMovieClip> clipFrom(const QString &path, double start, double duration)
{
    auto clip = movietest::clipOf(start, duration);
    clip->setAsset(std::make_shared<KLAsset>(path, KLAsset::kVideoAsset));
    return clip;
}

// Clips of the recording (0–4 s) and of an imported movie (4–8 s) on track
// 0, an annotation on track 1, a transition at the start of the second clip
// and the background music; the recording's clip is the movie's own.
class CellEvents : public ::testing::Test
{
protected:
    // The objects go in before the controller is built, and the view has its size before the
    // timeline is reloaded, so that the cells have frames the tests can aim at.
    void SetUp() override
    {
        // Installed before anything can ask a question, so that alerts are answered from a list
        // and noted.
        mAlerts = testsupport::AlertRecorder::install();
        mMovie->setBaseClip(mRecording);
        for (const auto &object : std::initializer_list<std::shared_ptr<KLTimelineObject>> { mRecording, mImported, mNote, mMusic })
            mMovie->manager().addTimelineObject(object);
        // Gives the menu test a join to find: the item for method 1 is then shown but disabled,
        // while those for 0 and 2 can be chosen.
        mImported->setJoinMethod(1);
        mInstruction->setInstructionID(QStringLiteral("dissolve"));
        mInstruction->setDuration(1);
        // The instruction stands for the transition as a whole, and a side ties it to one clip.
        // Here only the imported clip has a side, aligned to its beginning, with the same length
        // and instruction ID as the instruction.
        auto side = std::make_shared<KLMovieTransitionObject>();
        side->setAlignmentType(KLMovieTransitionObject::kBeginAlignment);
        side->setDuration(1);
        side->setInstructionID(mInstruction->instructionID());
        side->setParentTimelineObjectId(mImported->timelineObjectId());
        mInstruction->setBeginTransition(side);
        mMovie->manager().addTimelineObject(mInstruction);
        mController = std::make_unique<KLTimelineViewController>(mMovie);
        mController->view()->resize(1024, 300);
        mController->view()->show();
        // Lays the children out at once instead of waiting for the event loop, so the reload below
        // works with the final width.
        mController->view()->layout()->activate();
        mController->reloadTimeline();
        // Counts the requests instead of splitting, so the clips stay whole when the item runs.
        mController->cellEvents()->setSplitHandler([this] { ++mSplits; });
        movietest::settle();
    }
    // The presenter is shared by the whole process; left in place, it would answer the alerts of
    // later tests.
    void TearDown() override { KLAlertPresenter::setSharedPresenter(nullptr); }

    Events &events() const { return *mController->cellEvents(); }
    // Gives null both when no cell shows the object and when the cell found is not of the type
    // asked for.
    template<typename Cell>
    Cell *cellOf(const std::shared_ptr<KLTimelineObject> &object) const
    {
        for (const auto &cell : mController->tracksView()->cells())
            if (cell->representedObject() == object)
                return dynamic_cast<Cell *>(cell.get());
        return nullptr;
    }
    // The tags of the items the menu shows for the cell, and of those enabled.
    QPair<QList<int>, QList<int>> itemsFor(KLMovieTimelineCell *cell) const
    {
        // Asking for the menu also sets the items up for this cell, so the lists describe the
        // state at the moment of the call.
        QMenu *menu = events().menuForCell(*cell);
        QPair<QList<int>, QList<int>> items;
        // A cell without a menu yields two empty lists, the same as a menu with nothing visible; a
        // test that must tell them apart calls menuForCell itself.
        if (!menu)
            return items;
        for (QAction *item : menu->actions()) {
            if (item->isVisible())
                items.first.append(item->data().toInt());
            // Visibility is asked again here, so the enabled list can hold only tags that are in
            // the shown list too.
            if (item->isVisible() && item->isEnabled())
                items.second.append(item->data().toInt());
        }
        return items;
    }

    std::shared_ptr<testsupport::AlertRecorder> mAlerts;
    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make();
    std::shared_ptr<KLMovieClip> mRecording = clipFrom(QStringLiteral("/videos/recording.mov"), 0, 4);
    std::shared_ptr<KLMovieClip> mImported = clipFrom(QStringLiteral("/videos/imported.mp4"), 4, 4);
    // Starts at 1 s, lasts 2 s and lies on track 1, so it covers 1–3 s.
    std::shared_ptr<KLMovieAnnotation> mNote = movietest::annotationOf(1, 2, 1);
    // Its 8 s are as long as both clips together. The volume and the loop are left to the tests
    // that need them.
    std::shared_ptr<KLBackGroundAudioTrack> mMusic = [] {
        auto music = std::make_shared<KLBackGroundAudioTrack>();
        music->setDuration(8);
        music->setAssetPath(QStringLiteral("/music/theme.m4a"));
        return music;
    }();
    std::shared_ptr<KLMovieTransitionInstruction> mInstruction = std::make_shared<KLMovieTransitionInstruction>();
    std::unique_ptr<KLTimelineViewController> mController;
    // Raised by the split handler set in SetUp.
    int mSplits = 0;
};

} // namespace

TEST_F(CellEvents, TheMenuShowsTheItemsOfTheObjectEnabledAsItAllows)
{
    // Which tags are shown depends on the object, which of them are enabled also on its state and
    // the play head. The imported clip covers 4–8 s: at 6 s tag -1 is enabled, at 4.05 and 7.95 s,
    // each 0.05 s from an edge, it is shown but disabled.
    const struct
    {
        const char *name;
        std::shared_ptr<KLTimelineObject> object;
        double playHead;
        QList<int> shown, enabled;
    } cases[] = {
        { "the recording's clip keeps its join", mRecording, 2, { -1, 3 }, { -1, 3 } },
        { "an imported clip joining by 1", mImported, 6, { -1, 0, 1, 2, 3 }, { -1, 0, 2, 3 } },
        { "the play head near the clip's start", mImported, 4.05, { -1, 0, 1, 2, 3 }, { 0, 2, 3 } },
        { "the play head near the clip's end", mImported, 7.95, { -1, 0, 1, 2, 3 }, { 0, 2, 3 } },
        { "the background music", mMusic, 2, { 4, 5, 6, 7 }, { 4, 5, 6, 7 } },
    };
    for (const auto &test : cases) {
        // Set before the menu is asked for, since the items are enabled by where the play head
        // stands then.
        mMovie->setMovieTime(test.playHead);
        const auto items = itemsFor(cellOf<KLMovieTimelineCell>(test.object));
        EXPECT_EQ(items.first, test.shown) << test.name;
        EXPECT_EQ(items.second, test.enabled) << test.name;
    }
    KLMovieTimelineCell *transition = nullptr;
    for (const auto &cell : mController->tracksView()->cells())
        if (dynamic_cast<KLMovieTransitionCell *>(cell.get()))
            transition = cell.get();
    ASSERT_NE(transition, nullptr);
    // Compares the enabled tags only: the one thing a transition's menu lets the user do is tagged
    // -2.
    EXPECT_EQ(itemsFor(transition).second, QList<int> { -2 });
    EXPECT_EQ(events().menuForCell(*cellOf<KLMovieTimelineCell>(mNote)), nullptr) << "annotations have no menu";
}

TEST_F(CellEvents, TheItemsDoWhatTheySay)
{
    // runItem is given the item alone, so the cell it works on comes from this call. Leaving it
    // out would run the item for an earlier cell or for none.
    events().menuForCell(*cellOf<KLMovieTimelineCell>(mImported));
    events().runItem(events().itemWithTag(Events::kJoinMethod2));
    EXPECT_EQ(mImported->joinMethod(), 2u);
    // The middle of the imported clip, where splitting is enabled, and away from its start, so
    // that the jump checked below can be seen.
    mMovie->setMovieTime(6);
    events().menuForCell(*cellOf<KLMovieTimelineCell>(mImported));
    events().runItem(events().itemWithTag(Events::kSplit));
    EXPECT_EQ(mSplits, 1);
    events().runItem(events().itemWithTag(Events::kClipItem));
    // The clip item took the play head from 6 s back to the clip's start at 4 s.
    EXPECT_DOUBLE_EQ(mMovie->currentTime(), 4);

    KLMovieTimelineCell *transition = nullptr;
    for (const auto &cell : mController->tracksView()->cells())
        if (dynamic_cast<KLMovieTransitionCell *>(cell.get()))
            transition = cell.get();
    ASSERT_NE(transition, nullptr);
    // Turns the items from the imported clip to the transition before one is run.
    events().menuForCell(*transition);
    events().runItem(events().itemWithTag(Events::kRemoveTransition));
    movietest::settle();
    EXPECT_TRUE(mMovie->manager().queries().transitionInstructions().isEmpty());
    // One undo is enough: the removal is a step of its own, apart from the change of join method
    // made earlier.
    mMovie->undo().undo();
    movietest::settle();
    EXPECT_EQ(mMovie->manager().queries().transitionInstructions().size(), 1) << "undone";
}

// The titles follow the music; deleting asks first, and each request goes
// to the palette's tab that carries it out.
TEST_F(CellEvents, TheBackgroundMusicItemsAskThePaletteWithTheirTitlesSet)
{
    // A volume of 0 counts as muted, so the item offers the opposite; a music that loops is
    // offered the end of its loop.
    mMusic->setVolume(0);
    mMusic->setLoop(true);
    events().menuForCell(*cellOf<KLMovieTimelineCell>(mMusic));
    EXPECT_EQ(events().itemWithTag(Events::kMuteMusic)->text(), QStringLiteral("UnMute"));
    EXPECT_EQ(events().itemWithTag(Events::kLoopMusic)->text(), QStringLiteral("Remove Loop"));
    mMusic->setVolume(1);
    mMusic->setLoop(false);
    // Brings the titles up to date on the items already there, for the same cell, without asking
    // for the menu again.
    events().validateItems();
    EXPECT_EQ(events().itemWithTag(Events::kMuteMusic)->text(), QStringLiteral("Mute"));
    EXPECT_EQ(events().itemWithTag(Events::kLoopMusic)->text(), QStringLiteral("Loop"));

    // Each request is a notification whose user info names the tab and the action; the list keeps
    // them in the order of arrival.
    QList<QVariantMap> requests;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("SwitchToAudioTabAction"), nullptr, [&](const platform::Notification &note) { requests.append(note.userInfo); });
    // One answer is used for each alert: 1 cancels the first deletion, 0 confirms the second.
    mAlerts->answers = { 1, 0 };
    events().runItem(events().itemWithTag(Events::kDeleteMusic));
    EXPECT_TRUE(requests.isEmpty()) << "cancelled";
    ASSERT_EQ(mAlerts->alerts.size(), 1);
    EXPECT_EQ(mAlerts->alerts.first().messageText, QStringLiteral("Are you sure?"));
    EXPECT_EQ(mAlerts->alerts.first().defaultButton, QStringLiteral("Confirm"));
    // Deletes again, now confirmed. Muting and looping follow with no answer left in the list, so
    // they have to post without asking.
    events().runItem(events().itemWithTag(Events::kDeleteMusic));
    events().runItem(events().itemWithTag(Events::kMuteMusic));
    events().runItem(events().itemWithTag(Events::kLoopMusic));
    // Deletion goes to tab 0, muting and looping to tab 3. The tab is passed as a string, the
    // trigger as a number, and the order is that of the calls above.
    const QList<QVariantMap> wanted = {
        { { QStringLiteral("SwitchToAudioTabAction"), QStringLiteral("0") }, { QStringLiteral("ShouldTriggerDeleteAction"), 1 } },
        { { QStringLiteral("SwitchToAudioTabAction"), QStringLiteral("3") }, { QStringLiteral("ShouldTriggerMuteAction"), 1 } },
        { { QStringLiteral("SwitchToAudioTabAction"), QStringLiteral("3") }, { QStringLiteral("ShouldTriggerLoopAction"), 1 } },
    };
    EXPECT_EQ(requests, wanted);
}

TEST_F(CellEvents, OnlyWhatTheMovieCanDoWithoutMayBeDeleted)
{
    EXPECT_TRUE(events().isDeletable(*cellOf<KLMovieTimelineCell>(mImported)));
    EXPECT_FALSE(events().isDeletable(*cellOf<KLMovieTimelineCell>(mRecording))) << "the only clip of the recording";
    EXPECT_TRUE(events().isDeletable(*cellOf<KLMovieTimelineCell>(mNote)));
    // A second clip with the recording's path: the rule looks at how many clips of the recording
    // there are, so with two of them one can go.
    auto again = clipFrom(QStringLiteral("/videos/recording.mov"), 8, 2);
    mMovie->manager().addTimelineObject(again);
    EXPECT_TRUE(events().isDeletable(*cellOf<KLMovieTimelineCell>(again))) << "two clips of the recording";
}

// Dragging an annotation's left knob: the play head follows the new start,
// the model follows as it goes, and the resize is one undo step.
TEST_F(CellEvents, AResizedAnnotationFollowsItsEdgeAndIsOneUndoStep)
{
    const QString before = movietest::dumpModel(mMovie->manager());
    KLMovieTimelineCell *cell = cellOf<KLMovieTimelineCell>(mNote);
    // The points one second takes at the present scale. Subtracting two conversions drops any
    // fixed offset at the timeline's left.
    const double second = mController->timeline().convertTime(1) - mController->timeline().convertTime(0);
    // One point inside the edge, so that the press falls on the cell's end and not beside it.
    const QPointF knob(cell->frame().left() + 1, cell->frame().center().y());
    ASSERT_TRUE(events().willStartResize(*cell, KLMovieTimelineCell::kLeftKnob, knob));
    // Half a second to the right takes the start from 1 to 1.5 s, while the end stays at 3 s.
    events().didResize(knob + QPointF(second / 2, 0));
    EXPECT_NEAR(mNote->start(), 1.5, 0.01);
    EXPECT_NEAR(mNote->end(), 3, 0.01);
    EXPECT_NEAR(mMovie->currentTime(), 1.5, 0.01);
    // Offsets are measured from the press, not from the last step: one second from the knob gives
    // 1 + 1 = 2 s, not 2.5 s.
    events().didEndResize(knob + QPointF(second, 0));
    movietest::settle();
    EXPECT_NEAR(mNote->start(), 2, 0.01);
    // A single undo has to take back the step written during the drag as well as the one at its
    // end, so the dump is that of the untouched movie.
    mMovie->undo().undo();
    movietest::settle();
    EXPECT_EQ(movietest::dumpModel(mMovie->manager()), before);
}

// A clip's edges take media out of its trim, written at the end as one undo step.
TEST_F(CellEvents, AResizedClipIsTrimmedAtTheEnd)
{
    const double second = mController->timeline().convertTime(1) - mController->timeline().convertTime(0);
    const QString before = movietest::dumpModel(mMovie->manager());
    KLMovieTimelineCell *cell = cellOf<KLMovieTimelineCell>(mImported);
    // The right edge this time, again one point inside the cell.
    const QPointF knob(cell->frame().right() - 1, cell->frame().center().y());
    ASSERT_TRUE(events().willStartResize(*cell, KLMovieTimelineCell::kRightKnob, knob));
    events().didResize(knob - QPointF(second, 0));
    EXPECT_NEAR(mImported->realDuration(), 4, 0.01) << "the model waits for the end";
    // The release writes the trim. It repeats the last point, so the length is the one already
    // shown while dragging.
    events().didEndResize(knob - QPointF(second, 0));
    movietest::settle();
    ASSERT_NE(mImported->trim(), nullptr);
    // Pulling the right end in by 1 s keeps the media from 0 to 3 s: the trim's start stays at 0
    // and its length falls from 4 to 3 s.
    EXPECT_NEAR(mImported->trim()->start(), 0, 0.01);
    EXPECT_NEAR(mImported->trim()->duration(), 3, 0.01);
    EXPECT_NEAR(mImported->realDuration(), 3, 0.01);
    mMovie->undo().undo();
    movietest::settle();
    EXPECT_EQ(movietest::dumpModel(mMovie->manager()), before);
}

// The process connects to its session bus once: this case runs in a process of its own.
TEST_F(CellEvents, ShowFileSelectsTheMusicInTheFileManager)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    // Has to come before anything in the process asks for the session bus, since Qt keeps the
    // first connection it makes.
    bus.useAsSessionBus();
    auto manager = std::make_unique<FakeFileManager>();
    // Ownership moves into the service below, so this plain pointer is kept for reading the
    // result. It is valid as long as the service lives, which is to the end of the test.
    const FakeFileManager *fake = manager.get();
    BusService service(bus.address(), QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
                       std::move(manager));
    ASSERT_TRUE(service.isServing());
    events().menuForCell(*cellOf<KLMovieTimelineCell>(mMusic));
    events().runItem(events().itemWithTag(Events::kShowMusicFile));
    // Read straight after the item has run, with no waiting. The music's plain path arrives as a
    // file URI, hence the three slashes.
    EXPECT_EQ(fake->shown(), QStringList { QStringLiteral("file:///music/theme.m4a") });
}

#include "KLTimelineCellEventsTest.moc"

namespace {

// A 10 s clip with zoom animations at 1–3 s and 6–8 s, and its sound with
// volume levels at 2–4 s and 6–7 s, on a timeline 1024 points wide.
class AddonResize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clip and its sound go in first; the zooms and levels that follow are tied to them.
        mMovie->manager().addTimelineObject(mClip);
        mMovie->manager().addTimelineObject(mSound);
        for (const auto &[start, end] : { std::pair(1.0, 3.0), std::pair(6.0, 8.0) }) {
            auto zoom = std::make_shared<KLMovieZoomAnimation>();
            // Makes the zoom belong to the clip, whose range and other zooms then limit how far it
            // can be resized.
            zoom->setParentTimelineObjectId(mClip->timelineObjectId());
            zoom->setStart(start);
            zoom->setEnd(end);
            mMovie->manager().addTimelineObject(zoom);
            mZooms.append(zoom);
        }
        for (const auto &[start, end] : { std::pair(2.0, 4.0), std::pair(6.0, 7.0) }) {
            mLevels.append(movietest::levelFor(*mSound, start, end, 0.5f));
            mMovie->manager().addTimelineObject(mLevels.last());
        }
        movietest::settle();
        // Forgets the steps recorded while the movie was filled. Without this, the check that
        // nothing is left to undo after one resize would fail.
        mMovie->undo().removeAllActions();
        mController = std::make_unique<KLTimelineViewController>(mMovie);
        mController->view()->resize(1024, 300);
        mController->view()->show();
        mController->view()->layout()->activate();
        mController->reloadTimeline();
    }

    KLMovieTimelineCell *cellOf(const std::shared_ptr<KLTimelineObject> &object) const
    {
        for (const auto &cell : mController->tracksView()->cells())
            if (cell->representedObject() == object)
                return cell.get();
        return nullptr;
    }

    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make();
    std::shared_ptr<KLMovieClip> mClip = movietest::clipOf(0, 10);
    // Made from mClip while the members are initialised, so mClip has to be declared above it.
    std::shared_ptr<KLAudioTrack> mSound = movietest::audioOf(*mClip, 0, 10);
    // In order of time: index 0 is the zoom at 1–3 s, index 1 the one at 6–8 s.
    QList<std::shared_ptr<KLMovieZoomAnimation>> mZooms;
    // In order of time: index 0 is the level at 2–4 s, index 1 the one at 6–7 s.
    QList<std::shared_ptr<KLVolumeLevelObject>> mLevels;
    std::unique_ptr<KLTimelineViewController> mController;
};

} // namespace

// An edge of a zoom animation or a volume level dragged in one step: the
// object stays within its clip, a zoom off the other zoom of its clip, a
// level off the level beside it; the play head shows the edge, and undo
// takes the whole resize back in one step.
TEST_F(AddonResize, ZoomsAndVolumeLevelsFollowTheirEdgesWithinTheirClipAsOneUndoStep)
{
    // seconds is how far the edge is dragged, start and end are the times expected. A zoom that
    // would reach the other one is refused whole: 3 + 4 = 7 s lies past 6 s, so it stays 1–3 s. A
    // level stops at its neighbour instead: 4 + 3 = 7 s becomes 6 s. Clip ends hold both back: 8 +
    // 5 = 13 s becomes 10 s, and 2 - 3 = -1 s becomes 0 s.
    const struct
    {
        const char *what;
        std::shared_ptr<KLMovieTimelineObject> object;
        int knob;
        double seconds;
        double start;
        double end;
    } cases[] = {
        { "zoom widened", mZooms[0], KLMovieTimelineCell::kRightKnob, 2, 1, 5 },
        { "zoom onto the other one", mZooms[0], KLMovieTimelineCell::kRightKnob, 4, 1, 3 },
        { "zoom past its clip's end", mZooms[1], KLMovieTimelineCell::kRightKnob, 5, 6, 10 },
        { "level past its clip's start", mLevels[0], KLMovieTimelineCell::kLeftKnob, -3, 0, 4 },
        { "level onto the next one", mLevels[0], KLMovieTimelineCell::kRightKnob, 3, 2, 6 },
    };
    // Taken once for all cases, since each one ends by undoing its resize and so hands the same
    // model to the next.
    const QString before = movietest::dumpModel(mMovie->manager());
    for (const auto &c : cases) {
        KLMovieTimelineCell *cell = cellOf(c.object);
        ASSERT_NE(cell, nullptr) << c.what;
        const double second = mController->timeline().convertTime(1) - mController->timeline().convertTime(0);
        const bool left = c.knob == KLMovieTimelineCell::kLeftKnob;
        const QPointF knob(left ? cell->frame().left() + 1 : cell->frame().right() - 1, cell->frame().center().y());
        // Makes sure that a real press at this point would take the knob, since the resize below
        // is started by hand.
        ASSERT_EQ(cell->hitTest(knob), KLMovieTimelineCell::kHitKnob) << c.what;
        const double startBefore = c.object->realStartTime();
        const double endBefore = c.object->realEndTime();
        KLTimelineCellEvents &events = *mController->cellEvents();
        ASSERT_TRUE(events.willStartResize(*cell, c.knob, knob)) << c.what;
        events.didResize(knob + QPointF(c.seconds * second, 0));
        events.didEndResize(knob + QPointF(c.seconds * second, 0));
        movietest::settle();
        EXPECT_NEAR(c.object->realStartTime(), c.start, 0.02) << c.what;
        EXPECT_NEAR(c.object->realEndTime(), c.end, 0.02) << c.what;
        // The play head is checked only if the edge was meant to move. The zoom refused at 3 s
        // leaves its edge where it was, so nothing is claimed about the play head there.
        if (std::abs((left ? c.start : c.end) - (left ? startBefore : endBefore)) > 0.02) {
            EXPECT_NEAR(mMovie->currentTime(), left ? c.start : c.end, 0.02) << c.what << ": the play head on the edge";
        }
        mMovie->undo().undo();
        movietest::settle();
        EXPECT_EQ(movietest::dumpModel(mMovie->manager()), before) << c.what;
        // The history was empty before the resize, so having nothing left after one undo shows
        // that the whole drag was recorded as one step.
        EXPECT_FALSE(mMovie->undo().canUndo()) << c.what << ": one step";
    }
}

// Over an end that resizes its cell the pointer is the east-west arrow,
// over a body the open hand, beside the cells the arrow.
TEST_F(AddonResize, ThePointerShowsWhatAPressThereWouldDo)
{
    const KLTimelineCellPointer &pointer = *mController->cellPointer();
    const QRectF zoom = cellOf(mZooms[0])->frame();
    const QRectF level = cellOf(mLevels[1])->frame();
    // The first two points lie one point inside an end, the next two in the middle of a body, and
    // the last near the view's corner, off the cells.
    const struct
    {
        QPointF point;
        Qt::CursorShape shape;
    } cases[] = {
        { { zoom.left() + 1, zoom.center().y() }, Qt::BitmapCursor },
        { { level.right() - 1, level.center().y() }, Qt::BitmapCursor },
        { zoom.center(), Qt::OpenHandCursor },
        { level.center(), Qt::OpenHandCursor },
        { { 2, 2 }, Qt::ArrowCursor },
    };
    for (const auto &c : cases) {
        const QCursor cursor = pointer.cursorAt(c.point);
        EXPECT_EQ(cursor.shape(), c.shape) << c.point.x() << "," << c.point.y();
        // The shape says only that the cursor is a picture of its own, so the hot spot is checked
        // as well.
        if (c.shape == Qt::BitmapCursor) {
            EXPECT_EQ(cursor.hotSpot(), QPoint(8, 8));
        }
    }
}

// A transition's edge changes its length: at a clip's start it keeps its
// left edge there, over two clips it grows about its middle; 0.5 s or less
// and a clip's free length or more are refused. Undo takes it back in one step.
TEST_F(CellEvents, ATransitionsEdgeChangesItsLength)
{
    // Each case starts from a length of 1 s. Widening by 1 s gives 2 s; 1 - 0.6 = 0.4 s is too
    // short and 1 + 3.5 = 4.5 s is longer than the 4 s clip, so both leave it at 1 s.
    const struct
    {
        const char *what;
        bool twoSided;
        int knob;
        double seconds;
        double duration;
    } cases[] = {
        { "at a clip's start, widened", false, KLMovieTimelineCell::kRightKnob, 1, 2 },
        { "its edge on the clip's start stays", false, KLMovieTimelineCell::kLeftKnob, -1, 1 },
        { "0.5 s or less", false, KLMovieTimelineCell::kRightKnob, -0.6, 1 },
        { "the clip's free length", false, KLMovieTimelineCell::kRightKnob, 3.5, 1 },
        { "over two clips", true, KLMovieTimelineCell::kLeftKnob, -0.5, 1.5 },
    };
    for (const auto &c : cases) {
        // Adds the second side once, on the clip before. It is never taken off again, so cases
        // with one side have to come before this one.
        if (c.twoSided && !mInstruction->endTransition()) {
            auto side = std::make_shared<KLMovieTransitionObject>();
            side->setAlignmentType(KLMovieTransitionObject::kEndAlignment);
            side->setDuration(1);
            side->setInstructionID(mInstruction->instructionID());
            side->setParentTimelineObjectId(mRecording->timelineObjectId());
            mInstruction->setEndTransition(side);
            // The side was set on the object directly, so the timeline is reloaded to give the
            // cell its new shape.
            mController->reloadTimeline();
        }
        // Cleared after the side is added and before the dump, so that one undo leads back to
        // exactly this state.
        mMovie->undo().removeAllActions();
        const QString before = movietest::dumpModel(mMovie->manager());
        KLMovieTimelineCell *cell = cellOf<KLMovieTransitionCell>(mInstruction);
        ASSERT_NE(cell, nullptr) << c.what;
        // A copy of the frame before the drag, since the cell's own frame changes as it is
        // resized.
        const QRectF frame = cell->frame();
        const double second = mController->timeline().convertTime(1) - mController->timeline().convertTime(0);
        const bool left = c.knob == KLMovieTimelineCell::kLeftKnob;
        const QPointF knob(left ? frame.left() + 1 : frame.right() - 1, frame.center().y());
        ASSERT_TRUE(events().willStartResize(*cell, c.knob, knob)) << c.what;
        events().didResize(knob + QPointF(c.seconds * second, 0));
        // The growth of one side, in points. Over two clips both edges move by it: at 1.5 s each
        // goes out by 0.5 s, so the cell is 1 s wider. For a refused length it is 0, and the cell
        // must not move.
        const double grown = (c.duration - 1) * second;
        // Checked before the release, so the cell has to show the length while it is still being
        // dragged.
        EXPECT_NEAR(cell->frame().left(), frame.left() - (c.twoSided ? grown : 0), 0.5) << c.what;
        EXPECT_NEAR(cell->frame().right(), frame.right() + grown, 0.5) << c.what;
        events().didEndResize(knob + QPointF(c.seconds * second, 0));
        movietest::settle();
        EXPECT_NEAR(mInstruction->duration(), c.duration, 0.01) << c.what;
        // The side carries a length of its own, which has to stay equal to the instruction's.
        EXPECT_NEAR(mInstruction->beginTransition()->duration(), c.duration, 0.01) << c.what;
        mMovie->undo().undo();
        movietest::settle();
        EXPECT_EQ(movietest::dumpModel(mMovie->manager()), before) << c.what;
        // Looks the cell up again instead of using the earlier pointer, and checks that the view
        // followed the undo as well as the model.
        EXPECT_NEAR(cellOf<KLMovieTransitionCell>(mInstruction)->frame().width(), frame.width(), 0.5) << c.what << ": shown as it was";
    }
}
