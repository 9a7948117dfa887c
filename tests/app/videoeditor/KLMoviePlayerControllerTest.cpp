// A recording of the library opened in the video editor: the placeholder,
// then the first frame; Space plays and the picture follows the player's
// time; Ctrl+Right goes to the end; forward cycles the rates with their
// labels; the horizontal wheel scrubs. The pictures are read from the bars
// that number each frame of the test recording.
#include "DocumentTestSupport.h"
#include "MovieTestSupport.h"

#include "app/imageeditor/KLEditPlaceholderView.h"
#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineViewController.h"
#include "app/timeline/markmode/KLMarkModeNotifications.h"
#include "app/timeline/markmode/KLTimeLineMarkObject.h"
#include "app/videoeditor/KLClipPlayerView.h"
#include "app/videoeditor/KLCustomTrackView.h"
#include "app/videoeditor/KLMoviePlayerController.h"
#include "app/videoeditor/KLTransportBarSlot.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"
#include "app/videoeditor/KLVideoEditorViewController.h"
#include "app/videoeditor/KLVideoPlayerComposer.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/timeline/KLTimelineEditing.h"
#include "shared/undo/KLUndoManager.h"
#include "shared/values/KLValue.h"

#include "shared/appservices/KLAppInstance.h"
#include "shared/appservices/KLModalSessionBracket.h"
#include "shared/ui/KLModalSessionTracker.h"

#include "platform/av/Player.h"
#include "platform/sound/NullAudioOutput.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualAnimations.h"
#include "testsupport/ManualClock.h"
#include "testsupport/MovieClip.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>

using namespace documenttests;

namespace {

constexpr int kFramesPerSecond = 30;
constexpr int kSeconds = 4;

class VideoEditorPlayer : public ::testing::Test
{
protected:
    VideoEditorPlayer() = default;
    explicit VideoEditorPlayer(platform::Clock &clock) : mEditor(clock) {}

    void SetUp() override
    {
        platform::AudioOutput::setShared(std::make_unique<platform::NullAudioOutput>(QStringLiteral("a test without sound")));
        ASSERT_NO_FATAL_FAILURE(makeRecording());
        KLEngine::sharedEngine().setActiveDocument(mMovie);
        mHost.resize(900, 700);
        mEditor.addToContainerView(&mHost);
        mHost.show();
        mEditor.setDocument(mMovie);
        mEditor.prepareForEditing();
        mEditor.startEditing();
    }
    void TearDown() override
    {
        mEditor.saveEditing();
        KLEngine::sharedEngine().setActiveDocument(nullptr);
        KLDocumentSerializeService::sharedService()->unloadDocument(mMovie);
        platform::AudioOutput::setShared(nullptr);
    }

    void makeRecording()
    {
        const QString bundle = mOrganizer.videosPath() + QStringLiteral("/Numbered.pixmosa");
        ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/Original")));
        testsupport::MovieClip clip;
        clip.size = { 320, 240 };
        clip.framesPerSecond = kFramesPerSecond;
        clip.frameCount = kFramesPerSecond * kSeconds;
        clip.paint = testsupport::frameNumberBars();
        ASSERT_EQ(testsupport::writeMovieClip(bundle + QStringLiteral("/Original/Numbered.mov"), clip), QString());
        if (recordsCamera()) {
            testsupport::MovieClip camera;
            camera.size = { 160, 120 };
            camera.framesPerSecond = kFramesPerSecond;
            camera.frameCount = kFramesPerSecond * kSeconds;
            camera.paint = [](QImage &picture, int) { picture.fill(QColor(220, 20, 20)); };
            ASSERT_EQ(testsupport::writeMovieClip(bundle + QStringLiteral("/Original/Webcam_1.mov"), camera), QString());
        }
        mMovie = documenttests::libraryMovie(mOrganizer, bundle, QStringLiteral("Numbered"));
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(KLDocumentSerializeService::sharedService()->loadDocumentSynchronously(mMovie));
        // The library keeps the size of a recording that went.
        if (mRemovesRecording) {
            mMovie->setDocumentSize(QSizeF(clip.size));
            ASSERT_TRUE(QFile::remove(bundle + QStringLiteral("/Original/Numbered.mov")));
        }
    }

    virtual bool recordsCamera() const { return false; }
    KLMoviePlayerController *player() const { return mEditor.moviePlayer(); }
    KLClipPlayerView *clipView() const
    {
        const std::shared_ptr<KLMovieClip> base = mMovie->getMovie()->baseClip();
        KLVideoPlayerComposer *composer = player() ? player()->documentView()->videoComposer() : nullptr;
        return composer && base ? composer->clipView(base->timelineObjectId()) : nullptr;
    }
    // The frame the clip view shows on screen, from its bars.
    int shownFrame() const { return testsupport::frameNumberOf(clipView()->grab().toImage()); }
    bool isShowingThePlayer() const
    {
        return player() && player()->contentView()->isVisible() && !mEditor.isPlaceholderShown() && clipView()
            && !clipView()->shownImage().isNull();
    }
    double currentTime() const { return mMovie->getMovie()->currentTime(); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(mEditor.editorContainerView(), Qt::Key(key), modifiers);
    }

    bool mRemovesRecording = false;
    TestOrganizer mOrganizer;
    std::shared_ptr<KLMovieDocument> mMovie;
    QWidget mHost;
    KLVideoEditorViewController mEditor;
};

} // namespace

TEST_F(VideoEditorPlayer, SpacePlaysAndTheFrameShownFollowsThePlayersTime)
{
    EXPECT_TRUE(mEditor.isPlaceholderShown()) << "the loading animation, while the player gets ready";
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    EXPECT_EQ(shownFrame(), 0);
    EXPECT_FALSE(player()->isPlaying());

    press(Qt::Key_Space);
    EXPECT_TRUE(player()->isPlaying());
    EXPECT_EQ(player()->transportBar()->playPauseTag(), 1);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return currentTime() > 1.0; }));
    for (int look = 0; look < 5; ++look) {
        const int frame = shownFrame();
        const double expected = currentTime() * kFramesPerSecond;
        // A loaded machine may draw a few frames late; a wrong time or rate
        // is off by more within the first look.
        EXPECT_NEAR(frame, expected, 5.0) << "look " << look;
        testsupport::processEventsUntil([&] { return shownFrame() != frame; });
    }
    press(Qt::Key_Space);
    EXPECT_FALSE(player()->isPlaying());
    EXPECT_EQ(player()->transportBar()->playPauseTag(), 0);
}

TEST_F(VideoEditorPlayer, CtrlRightGoesToTheEndAndCtrlLeftBackToTheStart)
{
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    press(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return std::abs(currentTime() - kSeconds) < 0.05; })) << currentTime();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return shownFrame() >= kFramesPerSecond * kSeconds - 2; })) << shownFrame();
    press(Qt::Key_Right);
    EXPECT_NEAR(currentTime(), kSeconds, 0.05) << "the arrow without Ctrl does nothing";
    press(Qt::Key_Left, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return shownFrame() == 0; })) << shownFrame();
    EXPECT_EQ(currentTime(), 0.0);
}

TEST_F(VideoEditorPlayer, ForwardCyclesTheRatesAndTheWheelScrubs)
{
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    KLPlayerTransportBar *bar = player()->transportBar();
    QToolButton *forward = bar->forwardButton();
    const struct
    {
        double rate;
        QString label;
    } steps[] = { { 1, {} }, { 2, QStringLiteral("2x") }, { 4, QStringLiteral("4x") }, { 1, {} } };
    for (const auto &step : steps) {
        QTest::mouseClick(forward, Qt::LeftButton);
        EXPECT_EQ(mMovie->getMovie()->playback().playbackRate(), step.rate);
        EXPECT_EQ(mMovie->getMovie()->playback().player()->rate(), step.rate);
        EXPECT_EQ(bar->forwardSpeedLabel()->isVisibleTo(bar), !step.label.isEmpty()) << step.rate;
        EXPECT_EQ(bar->forwardSpeedLabel()->text(), step.label);
    }
    player()->pause();

    // Two notches to the right go two seconds on; to the left past the start, to 0.
    QWidget *movieView = player()->documentView();
    const QPointF middle = QRectF(movieView->rect()).center();
    const auto scroll = [&](int notches) {
        QWheelEvent wheel(middle, movieView->mapToGlobal(middle), QPoint(), QPoint(-120 * notches, 0), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(movieView, &wheel);
    };
    const double before = currentTime();
    scroll(2);
    EXPECT_NEAR(currentTime(), before + 2.0, 0.05);
    scroll(-10);
    EXPECT_EQ(currentTime(), 0.0);
    scroll(100);
    EXPECT_NEAR(currentTime(), kSeconds, 0.05);
}

namespace {

class QuietApplication : public KLAppInstance
{
public:
    void setEnabled(bool) override {}
    void setEnabledToolbar(bool) override {}
    void activateIgnoringOtherApps() override {}
};

} // namespace

// A sheet on the editor's window pauses playing, which goes on once it has
// gone; a sheet on another window changes nothing. The preview is hit on
// the playing clip only.
TEST_F(VideoEditorPlayer, ASheetOnTheEditorsWindowPausesUntilItHasGone)
{
    QuietApplication application;
    KLModalSessionBracket bracket(application);
    KLModalSessionTracker tracker(bracket, &application);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    const QRectF clip = clipView()->frame();
    EXPECT_TRUE(player()->documentView()->containsPoint(clip.center()));
    EXPECT_FALSE(player()->documentView()->containsPoint(clip.topLeft() - QPointF(5, 5)));

    press(Qt::Key_Space);
    QWidget other;
    other.show();
    QDialog otherSheet(&other);
    otherSheet.setWindowModality(Qt::WindowModal);
    otherSheet.show();
    EXPECT_TRUE(player()->isPlaying()) << "another window's sheet";
    otherSheet.hide();

    auto *sheet = new QDialog(&mHost);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
    EXPECT_FALSE(player()->isPlaying());
    delete sheet;
    EXPECT_TRUE(player()->isPlaying());

    player()->pause();
    sheet = new QDialog(&mHost);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
    delete sheet;
    EXPECT_FALSE(player()->isPlaying()) << "paused before the sheet, it stays paused";
}

namespace {

class VideoEditorWithCamera : public VideoEditorPlayer
{
protected:
    bool recordsCamera() const override { return true; }
};

} // namespace

// The camera recording beside the screen recording plays in its own clip
// view over the screen, at the lower right of the canvas.
TEST_F(VideoEditorWithCamera, TheCameraPictureShowsAtTheLowerRightOfTheCanvas)
{
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    KLVideoPlayerComposer *composer = player()->documentView()->videoComposer();
    ASSERT_EQ(composer->playerViews().size(), 2);
    KLClipPlayerView *camera = nullptr;
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        const QList<platform::View *> views = composer->playerViews().at(1)->subviews();
        camera = views.isEmpty() ? nullptr : dynamic_cast<KLClipPlayerView *>(views.first());
        return camera && !camera->shownImage().isNull();
    }));
    QWidget *container = player()->viewStack().containerView();
    EXPECT_EQ(composer->playerViews().at(0)->geometry(), container->rect()) << "laid out as soon as it shows";
    const QImage shown = container->grab().toImage();
    const QRect canvas = composer->playerViews().at(0)->rectToQt(clipView()->frame()).toRect();
    const QColor lowerRight = shown.pixelColor(canvas.right() - canvas.width() / 20, canvas.bottom() - canvas.height() / 20);
    const QColor upperLeft = shown.pixelColor(canvas.left() + canvas.width() / 20, canvas.top() + canvas.height() / 20);
    EXPECT_GT(lowerRight.red(), 160) << lowerRight.name().toStdString();
    EXPECT_LT(lowerRight.green(), 70) << lowerRight.name().toStdString();
    EXPECT_NE(upperLeft.name(), lowerRight.name()) << "the camera covers only its corner";
    const QColor upperRight = shown.pixelColor(canvas.right() - canvas.width() / 20, canvas.top() + canvas.height() / 20);
    EXPECT_LT(upperRight.red(), 160) << "the camera sits at the bottom: " << upperRight.name().toStdString();
    shown.save(QStringLiteral("/tmp/i60-camera.png"));
    mHost.grab().save(QStringLiteral("/tmp/i60-editor.png"));
}

namespace {

// The editor on a clock the test moves.
class VideoEditorFullScreen : public VideoEditorPlayer
{
protected:
    VideoEditorFullScreen() : VideoEditorPlayer(mClock) {}
    testsupport::ManualClock mClock;
};

} // namespace

// The bar's button puts the movie on the whole screen with the panel, which
// hides 3 s after the pointer last moved; Escape puts it back.
TEST_F(VideoEditorFullScreen, TheMovieFillsTheScreenAndEscapeBringsItBack)
{
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    KLPlayerFullScreen &fullScreen = player()->fullScreen();
    QTest::mouseClick(player()->transportBar()->fullScreenButton(), Qt::LeftButton);
    ASSERT_TRUE(fullScreen.isActive());
    QWidget *window = fullScreen.window();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return window->isVisible() && window->size() == window->screen()->size(); }));
    EXPECT_EQ(player()->documentView()->window(), window);
    EXPECT_EQ(clipView()->window(), window);
    // The 4:3 recording letterboxed on the screen, less the margin.
    const QRect canvas = clipView()->geometry();
    const double areaWidth = std::min<double>(window->width(), window->height() * 4.0 / 3.0);
    const double margins = 2 * KLValue::videoEditorMargin();
    EXPECT_NEAR(canvas.width(), std::min(areaWidth - margins, (areaWidth * 3.0 / 4.0 - margins) * 4.0 / 3.0), 2);
    EXPECT_NEAR(canvas.height(), canvas.width() * 3.0 / 4.0, 2);
    EXPECT_TRUE(fullScreen.panel()->isVisible());
    window->grab().save(QStringLiteral("/tmp/i60-fullscreen.png"));

    mClock.advance(std::chrono::milliseconds(2900));
    EXPECT_TRUE(fullScreen.panel()->isVisible());
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 200), QPointF(200, 200), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(player()->documentView(), &move);
    mClock.advance(std::chrono::milliseconds(2900));
    EXPECT_TRUE(fullScreen.panel()->isVisible()) << "the pointer moved: 3 s from then";
    mClock.advance(std::chrono::milliseconds(200));
    EXPECT_FALSE(fullScreen.panel()->isVisible());
    QApplication::sendEvent(player()->documentView(), &move);
    EXPECT_TRUE(fullScreen.panel()->isVisible());

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(fullScreen.isActive());
    EXPECT_EQ(player()->documentView()->window(), &mHost);
    EXPECT_EQ(clipView()->window(), &mHost);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return clipView()->isVisible(); }));
    mHost.grab().save(QStringLiteral("/tmp/i60-back.png"));
}

namespace {

// The project of the fixture's recording with a second cut out of it.
void cutASecond(KLMovie &movie)
{
    auto cut = KLAddonTimelineObject::makeCutTimelineObject();
    cut->setStart(1.0);
    cut->setDuration(1.0);
    movie.baseClip()->addCut(cut);
    movietest::settle();
}

// Answers the revert question up now: with the box ticked or not, by one of its buttons.
void answerRevertQuestion(QWidget *question, bool tickBox, const QString &button)
{
    auto *box = qobject_cast<QMessageBox *>(question);
    ASSERT_NE(box, nullptr);
    box->checkBox()->setChecked(tickBox);
    for (QAbstractButton *candidate : box->buttons())
        if (candidate->text() == button)
            candidate->click();
}

} // namespace

// The question comes first; Cancel with "do not ask again" ticked stores
// nothing and changes nothing; Revert with it ticked reverts and stores it;
// the next revert does not ask.
TEST_F(VideoEditorPlayer, RevertAsksAndRemembersTheBoxOnlyWhenItReverts)
{
    KLUserDefaults::removeObjectForKey(kRevertToOriginalVideo);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    const std::shared_ptr<KLMovie> movie = mMovie->getMovie();
    EXPECT_FALSE(mEditor.shouldEnableDocumentContentEditAction(KLVideoEditorViewController::kRevertToOriginal));
    cutASecond(*movie);
    EXPECT_TRUE(mEditor.shouldEnableDocumentContentEditAction(KLVideoEditorViewController::kRevertToOriginal));
    EXPECT_FALSE(mEditor.shouldEnableDocumentContentEditAction(KLVideoEditorViewController::kFlatten));

    ASSERT_TRUE(mEditor.performAction(QStringLiteral("revertToOriginal:"), nullptr));
    ASSERT_NE(mEditor.revertQuestion(), nullptr);
    EXPECT_TRUE(mEditor.revertQuestion()->isVisible());
    answerRevertQuestion(mEditor.revertQuestion(), true, QStringLiteral("Cancel"));
    EXPECT_FALSE(KLUserDefaults::objectForKey(kRevertToOriginalVideo).isValid()) << "a cancelled question stores nothing";
    EXPECT_EQ(movie->isEdited(), true);

    mEditor.revertToOriginal();
    answerRevertQuestion(mEditor.revertQuestion(), true, QStringLiteral("Revert"));
    movietest::settle();
    EXPECT_EQ(KLUserDefaults::integerForKey(kRevertToOriginalVideo), 1);
    EXPECT_EQ(movie->isEdited(), false);

    cutASecond(*movie);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !mEditor.revertQuestion(); }));
    mEditor.revertToOriginal();
    EXPECT_EQ(mEditor.revertQuestion(), nullptr) << "not asked again";
    movietest::settle();
    EXPECT_EQ(movie->isEdited(), false);
    KLUserDefaults::removeObjectForKey(kRevertToOriginalVideo);
}

// Each annotation goes by itself, so that undo brings them back one by one.
TEST_F(VideoEditorPlayer, ClearingAnnotationsRemovesEachAsOneStepOfUndo)
{
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    KLMovieTimeManager &manager = *mMovie->getMovie()->timeManager();
    for (double start : { 0.0, 1.0, 2.0 })
        manager.addTimelineObject(std::static_pointer_cast<KLTimelineObject>(movietest::annotationOf(start, 1)));
    movietest::settle();
    ASSERT_EQ(manager.queries().timeEditableAnnotations().size(), 3);
    EXPECT_TRUE(mEditor.shouldEnableDocumentContentEditAction(KLVideoEditorViewController::kClearAnnotations));
    ASSERT_TRUE(mEditor.performAction(QStringLiteral("clearAnnotations:"), nullptr));
    movietest::settle();
    EXPECT_TRUE(manager.queries().timeEditableAnnotations().isEmpty());
    EXPECT_FALSE(mEditor.shouldEnableDocumentContentEditAction(KLVideoEditorViewController::kClearAnnotations));
    for (int restored = 1; restored <= 3; ++restored) {
        ASSERT_TRUE(mEditor.shouldEnableUndo());
        ASSERT_TRUE(mEditor.performAction(QStringLiteral("undo:"), nullptr));
        movietest::settle();
        EXPECT_EQ(manager.queries().timeEditableAnnotations().size(), restored);
    }
    EXPECT_FALSE(mEditor.shouldEnableUndo());
    ASSERT_TRUE(mEditor.performAction(QStringLiteral("redo:"), nullptr));
    movietest::settle();
    EXPECT_EQ(manager.queries().timeEditableAnnotations().size(), 2);
}

namespace {

class RecordingAlerts : public KLAlertPresenter
{
public:
    void presentAlert(const KLAlertRequest &alert) override { shown.append(alert); }
    QList<KLAlertRequest> shown;
};

// The recording of the fixture's document is gone when the editor opens it.
class VideoEditorWithoutItsRecording : public VideoEditorPlayer
{
protected:
    void SetUp() override
    {
        KLAlertPresenter::setSharedPresenter(mAlerts);
        mRemovesRecording = true;
        VideoEditorPlayer::SetUp();
    }
    void TearDown() override
    {
        VideoEditorPlayer::TearDown();
        KLAlertPresenter::setSharedPresenter(nullptr);
    }
    std::shared_ptr<RecordingAlerts> mAlerts = std::make_shared<RecordingAlerts>();
};

} // namespace

TEST_F(VideoEditorWithoutItsRecording, ItOpensWithTheMissingMediaAlert)
{
    const auto missingMediaAlerts = [&] {
        return std::count_if(mAlerts->shown.cbegin(), mAlerts->shown.cend(),
                             [](const KLAlertRequest &alert) { return alert.messageText == QStringLiteral("Media missing"); });
    };
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return missingMediaAlerts() > 0; }));
    EXPECT_TRUE(player()->contentView()->isVisible());
    EXPECT_FALSE(mEditor.isPlaceholderShown());
    press(Qt::Key_Space);
    press(Qt::Key_Space);
    EXPECT_EQ(missingMediaAlerts(), 1);
}

// While playing, the player follows the time once a frame of the recording
// (30 a second here), and each tick moves the time manager's position.
TEST_F(VideoEditorPlayer, PlayingIsFollowedOnceAFrame)
{
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    movietest::NotificationCounter positions({ kCurrentClipTimeNotification });
    press(Qt::Key_Space);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return currentTime() >= 1.0; }));
    const double played = currentTime();
    press(Qt::Key_Space);
    const int ticks = positions.count(kCurrentClipTimeNotification);
    EXPECT_LE(ticks, played * kFramesPerSecond + 3) << "not every millisecond";
    EXPECT_GE(ticks, played * kFramesPerSecond / 2) << "every frame or nearly";
    // The last tick before the pause may have come late on a loaded machine.
    EXPECT_NEAR(mMovie->getMovie()->timeManager()->refresh().movieCurrentTime(), currentTime(), 2.0 / kFramesPerSecond);
}

// A trim of the clip's end rebuilds its player, which takes a moment for its
// first picture: until then the view keeps showing the end it showed, not
// black, and then the new end.
TEST_F(VideoEditorPlayer, AClipsPlayerRebuiltAfterATrimKeepsItsPictureUntilTheNewOne)
{
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    constexpr int kLast = kFramesPerSecond * kSeconds - 1;
    press(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return shownFrame() == kLast; })) << shownFrame();

    const std::shared_ptr<KLMovieClip> base = mMovie->getMovie()->baseClip();
    std::shared_ptr<KLAddonTimelineObject> trim = KLAddonTimelineObject::makeTrimTimelineObject();
    trim->setStart(0);
    trim->setEnd(kSeconds - 1);
    platform::Player *before = clipView()->player();
    mMovie->getMovie()->timeManager()->cutsAndTrims().applyTrim(trim, base, true, true);
    ASSERT_NE(clipView()->player(), before) << "the trim rebuilds the clip's player";
    EXPECT_EQ(testsupport::frameNumberOf(clipView()->shownImage()), kLast) << "the picture shown before the trim";
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return shownFrame() == kLast - kFramesPerSecond; })) << shownFrame();
}

// A clip's own update changes the movie's length without the time manager's
// word on it: the duration label follows the update.
TEST_F(VideoEditorPlayer, TheDurationLabelFollowsAClipsUpdate)
{
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    QLabel *duration = player()->transportBar()->durationLabel();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return duration->text() == QStringLiteral("00:04"); })) << duration->text().toStdString();

    const std::shared_ptr<KLMovieClip> base = mMovie->getMovie()->baseClip();
    std::shared_ptr<KLAddonTimelineObject> trim = KLAddonTimelineObject::makeTrimTimelineObject();
    trim->setStart(0);
    trim->setEnd(2);
    trim->setTimeManager(mMovie->getMovie()->timeManager());
    base->setTrim(trim);
    base->update();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return duration->text() == QStringLiteral("00:02"); })) << duration->text().toStdString();
}

// A split at the play head leaves the picture of the play head's time on
// the player: the pieces' players take it up where the clip's stood.
TEST_F(VideoEditorPlayer, AfterASplitThePlayerShowsTheFrameOfThePlayHead)
{
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    KLTimelineViewController *timeline = mEditor.timelineViewController();
    ASSERT_NE(timeline, nullptr);
    const auto clipCell = std::find_if(timeline->tracksView()->cells().begin(), timeline->tracksView()->cells().end(),
                                       [](const auto &cell) { return dynamic_cast<KLMovieClipCell *>(cell.get()) != nullptr; });
    ASSERT_NE(clipCell, timeline->tracksView()->cells().end());
    const QRectF clip = (*clipCell)->frame();
    QTest::mouseClick(timeline->tracksView(), Qt::LeftButton, {}, QPointF(clip.center().x(), clip.bottom() - 2).toPoint());
    player()->play();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return currentTime() >= 1.5; }));
    player()->pause();
    movietest::settle();
    const int kSplitFrame = int(std::lround(currentTime() * kFramesPerSecond));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return std::abs(shownFrame() - kSplitFrame) <= 1; })) << shownFrame();

    ASSERT_TRUE(timeline->editing().validateCommand(QStringLiteral("split:")));
    timeline->editing().performCommand(QStringLiteral("split:"));
    const KLClipList pieces = mMovie->getMovie()->timeManager()->queries().movieClips();
    ASSERT_EQ(pieces.size(), 2);
    // The frame the piece under the play head shows, once its view shows one.
    const auto shownAtPlayHead = [&]() -> int {
        KLVideoPlayerComposer *composer = player()->documentView()->videoComposer();
        for (const std::shared_ptr<KLMovieClip> &piece : pieces) {
            KLClipPlayerView *view = composer->clipView(piece->timelineObjectId());
            if (view && view->isVisible() && !view->shownImage().isNull() && piece->containsTimeInRealTimeline(currentTime()))
                return testsupport::frameNumberOf(view->grab().toImage());
        }
        return -1;
    };
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return std::abs(shownAtPlayHead() - kSplitFrame) <= 1; }))
        << shownAtPlayHead();
    movietest::settle();
    EXPECT_NEAR(currentTime(), double(kSplitFrame) / kFramesPerSecond, 0.05);
    EXPECT_LE(std::abs(shownAtPlayHead() - kSplitFrame), 1) << "and keeps showing it";
}

// The ruler under the player seeks: the frame shown is the one of the time
// under the pointer.
TEST_F(VideoEditorPlayer, TheTimelineLiesUnderThePlayerAndAClickInItsRulerSeeks)
{
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    KLTimelineViewController *timeline = mEditor.timelineViewController();
    ASSERT_NE(timeline, nullptr);
    QWidget *view = timeline->view();
    EXPECT_TRUE(view->isVisible());
    const QPoint top = view->mapTo(mEditor.editorContainerView(), QPoint(0, 0));
    EXPECT_GE(top.y(), player()->contentView()->geometry().bottom()) << "under the player";
    ASSERT_FALSE(timeline->tracksView()->cells().empty());

    const double x = timeline->timeline().convertTime(2.0);
    QTest::mouseClick(timeline->tracksView(), Qt::LeftButton, {}, QPoint(int(std::lround(x)), 5 - timeline->tracksView()->y()));
    EXPECT_NEAR(currentTime(), 2.0, 0.05);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return std::abs(shownFrame() - 2 * kFramesPerSecond) <= 2; }))
        << shownFrame();
    EXPECT_EQ(player()->transportBar()->timeLabel()->text(), QStringLiteral("00:02")) << "the time label shows the time sought";
    EXPECT_NEAR(timeline->tracksView()->needleX(), x, 1.0) << "the needle follows the player";
}

namespace {

struct ManualAnimationClock
{
    testsupport::ManualClock clock;
    testsupport::ManualAnimations animations { clock };
};

// The editor with Qt's animations on a clock the test moves, from before the movie comes.
class VideoEditorTransportSlide : private ManualAnimationClock, public VideoEditorPlayer
{
protected:
    VideoEditorTransportSlide() : VideoEditorPlayer(clock) {}
    using ManualAnimationClock::animations;
    using ManualAnimationClock::clock;

    KLTransportBarSlot *transportSlot() const { return qobject_cast<KLTransportBarSlot *>(player()->transportBar()->parentWidget()); }
    // How far the bar stands below the top of its slot, in the slot's height.
    double barDrop() const
    {
        const KLTransportBarSlot *slot = transportSlot();
        return double(player()->transportBar()->y()) / slot->height();
    }
};

} // namespace

// As the movie comes, the bar rises from below the player's bottom edge into
// it over 0.25 s; as the movie goes (the document cannot play any more), it
// sinks out of it again.
TEST_F(VideoEditorTransportSlide, TheBarSlidesUpIntoThePlayerAsTheMovieComesAndDownAsItGoes)
{
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    KLTransportBarSlot *slot = transportSlot();
    ASSERT_TRUE(slot);
    ASSERT_GT(slot->height(), 0);
    EXPECT_EQ(slot->height(), player()->transportBar()->sizeHint().height());
    EXPECT_EQ(player()->transportBar()->width(), slot->width());
    EXPECT_EQ(slot->mapTo(player()->contentView(), QPoint(0, slot->height())).y(), player()->contentView()->height())
        << "the bar's place is the bottom of the player";
    EXPECT_DOUBLE_EQ(barDrop(), 1.0) << "it starts out of sight";
    const double start = clock.now();
    animations.advance(std::chrono::milliseconds(128));
    EXPECT_NEAR(barDrop(), 0.5, 0.1);
    EXPECT_TRUE(animations.advanceUntil([&] { return !slot->isSliding(); }));
    EXPECT_NEAR(clock.now() - start, 0.25, 0.02);
    EXPECT_EQ(player()->transportBar()->y(), 0);

    // A wider player while it is in place: the bar stays in place, as wide.
    mHost.resize(1000, 700);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return player()->transportBar()->width() == slot->width() && slot->width() > 900; }));
    EXPECT_EQ(player()->transportBar()->y(), 0);

    // The document becomes one that cannot play: the movie goes.
    player()->loadDocument(mMovie, KLMoviePlayerController::kCorruptDocument, nullptr);
    EXPECT_FALSE(slot->controlsShown());
    animations.advance(std::chrono::milliseconds(128));
    EXPECT_NEAR(barDrop(), 0.5, 0.1);
    EXPECT_TRUE(animations.advanceUntil([&] { return !slot->isSliding(); }));
    EXPECT_DOUBLE_EQ(barDrop(), 1.0);
}

// While a trim range is marked, playing pauses at its end, and play pressed
// there starts at its start again; a cut's range, and the end of trim mode,
// leave playing alone.
TEST_F(VideoEditorPlayer, PlayingPausesAtTheEndOfTheMarkedTrimRangeAndStartsAgainAtItsStart)
{
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isShowingThePlayer(); }));
    const auto markArea = [&](const KLTimeLineMarkObject &range, const QString &mode) {
        platform::NotificationCenter::defaultCenter().post(kKLMarkModeSessionMarkAreaUpdateNotification, &range,
                                                           { { kKLMarkModeSessionActionMode, mode } });
    };
    const KLTimeLineMarkObject trim(mMovie->getMovie()->timeManager(), 1.0, 1.5);
    markArea(trim, QStringLiteral("Trim"));
    // A cut's range is no trim: it leaves the trim's in place.
    const KLTimeLineMarkObject cut(mMovie->getMovie()->timeManager(), 0.5, 1.0);
    markArea(cut, QStringLiteral("Cut"));

    for (const char *round : { "from the start", "again, from the range's end" }) {
        const bool atEnd = currentTime() >= 1.5;
        press(Qt::Key_Space);
        if (atEnd) {
            EXPECT_NEAR(currentTime(), 1.0, 0.1) << "play at the range's end starts at its start";
        }
        EXPECT_TRUE(player()->isPlaying()) << round;
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !player()->isPlaying(); })) << round;
        EXPECT_GE(currentTime(), 1.5) << round;
        EXPECT_LT(currentTime(), 2.0) << round;
    }

    platform::NotificationCenter::defaultCenter().post(kKLMarkModeSessionEndTriggerNotification, nullptr,
                                                       { { kKLMarkModeSessionAction, unsigned(kKLMarkModeTrim) } });
    press(Qt::Key_Space);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return currentTime() > 2.0; })) << "trim mode over, playing goes on";
    press(Qt::Key_Space);
}
