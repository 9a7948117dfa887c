// Mark mode in the video editor as the user works it, in a real window on an
// X server of the tests' own with XTest input: a recording whose frames carry
// their numbers is opened, M marks a range from the play head, its right side
// is dragged, Delete cuts it out and undo brings it back; a marked range is
// exported from the range's context menu and the written movie read back;
// without its recording the export shows the missing-media sheet. The
// timeline in mark mode is photographed in the light and the dark look.
#include "DocumentTestSupport.h"
#include "MovieTestSupport.h"
#include "ReferenceDecoder.h"

#include "app/timeline/KLTimelineAddonCells.h"
#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineViewController.h"
#include "app/timeline/markmode/KLMarkModeTrackController.h"
#include "app/timeline/markmode/KLMarkModeTrackView.h"
#include "app/timeline/markmode/KLMovieDummyCell.h"
#include "app/timeline/markmode/KLTimeLineMarkObject.h"
#include "app/timeline/markmode/KLTimelineMarkMode.h"
#include "app/timeline/markmode/KLVideoMarkModeAction.h"
#include "app/videoeditor/KLAVPlayerView.h"
#include "app/videoeditor/KLClipPlayerView.h"
#include "app/videoeditor/KLMoviePlayerController.h"
#include "app/videoeditor/KLVideoEditorViewController.h"

#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/export/KLExportRequest.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/timeline/KLTimelineEditing.h"

#include "platform/sound/NullAudioOutput.h"
#include "platform/ui/ProgramStyle.h"
#include "platform/ui/SystemColors.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace documenttests;

namespace {

// At this rate the recording has 30 × 4 = 120 frames, and the checks turn times into frame numbers
// by multiplying with it: 1 s is frame 30. Changing either constant moves the expected numbers,
// and the times marked below must stay within the movie's length.
constexpr int kFramesPerSecond = 30;
constexpr int kSeconds = 4;
// The X keysym of the lower-case letter, so the key is sent without Shift.
constexpr quint32 kXkM = 0x6d;

// The usage events the program would send.
class UsageEvents : public KLAnalyticsSink
{
public:
    // Joins the event's name and its export action with a space, so an event "Export" with the
    // action "Export Selected Region" is kept as "Export Export Selected Region". An event without
    // that property is kept too, as its name and a trailing space.
    void postEvent(const QString &name, const QVariantMap &properties) override
    {
        names.append(name + u' ' + properties.value(QStringLiteral("Export Action")).toString());
    }
    QStringList names;
};

// Runs the event loop until a visible top-level widget bears the export panel's object name, and
// gives null when the wait runs out. Callers therefore check the pointer before using it. Asking
// for it while no dialog shows costs the full wait.
QFileDialog *shownExportDialog()
{
    QFileDialog *dialog = nullptr;
    testsupport::processEventsUntil([&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("KLVideoExportPanel") && widget->isVisible())
                dialog = qobject_cast<QFileDialog *>(widget);
        return dialog;
    });
    return dialog;
}

// Opens a freshly written recording in an editor that sits in a real window, and leaves each test
// with a filled timeline and an active window. The member order matters: the editor is declared
// after its host and the document, so it is destroyed before them, and the desktop connection goes
// last.
class MarkModeOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDesktop.isConnected());
        // The silent output is put in place before the editor opens the movie, because one test
        // really plays it and must not depend on a sound device.
        platform::AudioOutput::setShared(std::make_unique<platform::NullAudioOutput>(QStringLiteral("a test without sound")));
        // A fatal assertion leaves just the function it stands in. Without this wrapper SetUp
        // would go on with a recording that was not made; the same holds for the other helpers
        // wrapped this way.
        ASSERT_NO_FATAL_FAILURE(makeRecording());
        KLEngine::sharedEngine().setActiveDocument(mMovie);
        mHost.resize(1000, 640);
        mEditor.addToContainerView(&mHost);
        mHost.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mHost));
        mEditor.setDocument(mMovie);
        mEditor.prepareForEditing();
        mEditor.startEditing();
        // The timeline fills while events are processed. The helpers below dereference its
        // controller and turn times into points on its tracks, so no test may begin before there
        // are cells.
        ASSERT_TRUE(testsupport::processEventsUntil([this] {
            return mEditor.timelineViewController() && !mEditor.timelineViewController()->tracksView()->cells().empty();
        }));
        // Keys sent through the X server go to the window with the keyboard focus, so an exposed
        // window is not enough: it must be the active one before a test presses anything.
        mHost.activateWindow();
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return QApplication::activeWindow() == &mHost; }));
    }
    // Goes backwards through the setup: the editor saves while its document is still active and
    // loaded, then the document is given up and unloaded, and the shared sound output is taken
    // away last.
    void TearDown() override
    {
        mEditor.saveEditing();
        KLEngine::sharedEngine().setActiveDocument(nullptr);
        KLDocumentSerializeService::sharedService()->unloadDocument(mMovie);
        platform::AudioOutput::setShared(nullptr);
    }

    // Lays out a document bundle on disk, with the numbered movie in its "Original" folder, and
    // then loads it as a library document. All media must be written before the document is made
    // from the bundle, which is why the hook for further files runs in between.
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
        // Called during SetUp and not from a constructor, so the virtual call reaches a derived
        // fixture's override.
        ASSERT_NO_FATAL_FAILURE(writeBesideTheRecording(bundle + QStringLiteral("/Original")));
        mMovie = documenttests::libraryMovie(mOrganizer, bundle, QStringLiteral("Numbered"));
        // The helper hands back a value, so its failures cannot be seen from the result alone;
        // this stops on one recorded inside it before the document is loaded.
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(KLDocumentSerializeService::sharedService()->loadDocumentSynchronously(mMovie));
    }

    // What a recording holds beside its screen movie: nothing here.
    virtual void writeBesideTheRecording(const QString &) {}

    // Dereferences the controller unchecked, which holds because SetUp has waited until it exists.
    KLTimelineViewController &timeline() const { return *mEditor.timelineViewController(); }
    KLTimelineMarkMode &markMode() const { return timeline().markMode(); }
    KLMarkModeTrackController *track() const { return markMode().markModeTrackController(); }
    double playLength() const { return mMovie->getMovie()->timeManager()->queries().playerDuration(); }
    // The frame the recording's player view shows, from its bars.
    int shownFrame() const
    {
        // Reads the number from the pixels the clip's view draws, not from the player's clock, so
        // it proves what is on show. While the composer, the base clip or its view is lacking the
        // answer is -1, which lets callers poll it inside a wait.
        const std::shared_ptr<KLMovieClip> base = mMovie->getMovie()->baseClip();
        KLVideoPlayerComposer *composer = mEditor.moviePlayer()->documentView()->videoComposer();
        KLClipPlayerView *view = composer && base ? composer->clipView(base->timelineObjectId()) : nullptr;
        return view ? testsupport::frameNumberOf(view->grab().toImage()) : -1;
    }
    // Recognises the marker by the type of its cell among the timeline's current cells, so the
    // answer changes only once the timeline has rebuilt them, which can be later than the change
    // to the movie.
    bool showsCutMarker() const
    {
        const auto &cells = timeline().tracksView()->cells();
        return std::any_of(cells.begin(), cells.end(), [](const auto &cell) { return dynamic_cast<KLMovieCutCell *>(cell.get()); });
    }
    // The root point of a time on the range's row.
    QPoint onRange(double seconds) const
    {
        // The height comes from the range's cell, so a range must be marked first. The time is
        // converted on its own and may lie outside the range. Rounding to whole pixels means that
        // a click or drag lands near the wanted time, not exactly on it.
        const QRectF range = track()->rangeCell()->frame();
        const QPoint local(int(std::lround(timeline().timeline().convertTime(seconds))), int(std::lround(range.center().y())));
        return timeline().tracksView()->mapToGlobal(local);
    }

    // M with the keyboard in the editor: a range from the play head.
    void markFrom(double seconds)
    {
        // The play head is set before the key is pressed because the new range starts there.
        mMovie->getMovie()->setMovieTime(seconds);
        mEditor.editorContainerView()->setFocus();
        // The key press travels through the X server to the focused widget, so it is sent only
        // after the focus has arrived, and its effect is awaited as well.
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return mEditor.editorContainerView()->hasFocus(); }));
        mDesktop.pressKey(kXkM);
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return markMode().isMarkMode(); }));
        ASSERT_NE(track()->rangeCell(), nullptr);
    }

    // The range's right side from one time to another, with the first button held.
    void dragRightSide(double from, double to)
    {
        // The press has to land on the side itself, so `from` must be the range's present end. The
        // stop halfway gives the drag a motion before the last one: from 4 to 3 the pointer passes
        // 3.5.
        mDesktop.movePointer(onRange(from));
        mDesktop.pressButton();
        mDesktop.movePointer(onRange((from + to) / 2));
        mDesktop.movePointer(onRange(to));
        mDesktop.releaseButton();
        // Waits for the button's release as well as for the new end, or the next input could
        // arrive while the drag is still going on. The end may miss `to` by up to 0.05 s, so tests
        // read the real end back instead of reckoning with `to`.
        ASSERT_TRUE(testsupport::processEventsUntil(
            [this, to] { return std::abs(track()->markedTimeRangeObject()->end() - to) < 0.05 && !QApplication::mouseButtons(); }))
            << track()->markedTimeRangeObject()->end();
    }

    void photograph(const QString &name)
    {
        // The track's view must be visible before the screen is read, or the picture would lack
        // it. The saved picture is for looking at: the test checks just that there is one.
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return !track()->trackView()->visibleRegion().isEmpty(); }));
        QWidget *view = timeline().view();
        const QImage shot = mDesktop.shownScreen(QRect(view->mapToGlobal(QPoint()), view->size()));
        ASSERT_FALSE(shot.isNull());
        shot.save(testsupport::buildPath(QStringLiteral("tests/app/videoeditor/x11/%1.png").arg(name)));
    }

    // The marked range exported through the export dialog into that file, once written.
    void exportTheRangeInto(const QString &destination)
    {
        ASSERT_TRUE(mEditor.handlesExportAction()) << "the export command exports the range";
        mEditor.handleExportAction();
        QFileDialog *dialog = shownExportDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(destination);
        // QFileDialog makes done() protected while QDialog has it public, so the call goes through
        // the base class and still reaches the dialog's own override.
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
        // The export goes on after the dialog has closed, so the event loop is kept running, with
        // a long limit for encoding the movie.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo::exists(destination); }, std::chrono::seconds(120)));
    }

    TestDesktop mDesktop { qgetenv("DISPLAY") };
    TestOrganizer mOrganizer;
    std::shared_ptr<KLMovieDocument> mMovie;
    QWidget mHost;
    KLVideoEditorViewController mEditor;
    QTemporaryDir mFolder;
};

// A recording with its camera's movie, whose frames are numbered from 100.
class MarkModeOnX11WithACamera : public MarkModeOnX11
{
protected:
    // Gives the camera the same rate and length as the screen recording, so the two numbers keep a
    // fixed distance: screen frame 30 goes with camera frame 130. A shift between the two tracks
    // then shows as a wrong difference.
    void writeBesideTheRecording(const QString &original) override
    {
        testsupport::MovieClip camera;
        camera.size = { 160, 120 };
        camera.framesPerSecond = kFramesPerSecond;
        camera.frameCount = kFramesPerSecond * kSeconds;
        camera.paint = [](QImage &picture, int index) { testsupport::frameNumberBars()(picture, kCameraFirstFrame + index); };
        ASSERT_EQ(testsupport::writeMovieClip(original + QStringLiteral("/Webcam_Test Camera.mov"), camera), QString());
    }
    static constexpr int kCameraFirstFrame = 100;

    // The screen's number, read from the picture's upper third, and the
    // camera's, from the lower right where it lies.
    static int screenNumber(const QImage &frame) { return testsupport::frameNumberOf(frame.copy(0, 0, frame.width(), frame.height() / 3)); }
    static int cameraNumber(const QImage &frame)
    {
        // Takes the last third in both directions. In a picture of 320 by 240 that is 106 by 80
        // pixels from (213, 160), which leaves out the screen's own bars above and to the left.
        return testsupport::frameNumberOf(frame.copy(frame.width() * 2 / 3, frame.height() * 2 / 3, frame.width() / 3, frame.height() / 3));
    }
};

} // namespace

TEST_F(MarkModeOnX11, MADragOfTheRangesSideAndDeleteCutTheRangeOutAndUndoBringsItBack)
{
    EXPECT_FALSE(mEditor.handlesExportAction()) << "without a marked range the whole movie is exported";
    ASSERT_NO_FATAL_FAILURE(markFrom(1));
    EXPECT_NEAR(track()->markedTimeRangeObject()->start(), 1, 1e-3);
    // The movie is shorter than ten seconds from the play head: 1 + 10 would be 11, so the range
    // stops at 4.
    EXPECT_NEAR(track()->markedTimeRangeObject()->end(), kSeconds, 1e-3) << "ten seconds, or to the movie's end";
    ASSERT_NO_FATAL_FAILURE(dragRightSide(kSeconds, 3));
    EXPECT_NEAR(mMovie->getMovie()->currentTime(), track()->markedTimeRangeObject()->end(), 1e-3) << "the player shows the side";
    ASSERT_NO_FATAL_FAILURE(photograph(QStringLiteral("mark-mode-light")));
    {
        // The style is remembered by name and created anew afterwards, because QApplication
        // deletes the style it holds when another is set; a kept pointer would dangle.
        const QString style = QApplication::style()->name();
        const QPalette palette = QApplication::palette();
        QApplication::setStyle(new platform::ProgramStyle);
        QApplication::setPalette(platform::SystemColors::darkPalette());
        ASSERT_NO_FATAL_FAILURE(photograph(QStringLiteral("mark-mode-dark")));
        QApplication::setStyle(QStyleFactory::create(style));
        QApplication::setPalette(palette);
    }
    // Measured while the range still exists, since cutting ends mark mode. It is about 2 s, and
    // the real value carries the pixel rounding of the drag into the checks below.
    const double cut = track()->markedTimeRangeObject()->end() - track()->markedTimeRangeObject()->start();

    // Space still plays and pauses while the range is marked.
    mDesktop.pressKey(kXkSpace);
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return mEditor.moviePlayer()->isPlaying(); }));
    mDesktop.pressKey(kXkSpace);
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !mEditor.moviePlayer()->isPlaying(); }));
    EXPECT_TRUE(markMode().isMarkMode());

    mDesktop.pressKey(kXkBackSpace);
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !markMode().isMarkMode(); }));
    // The play length falls from 4 s to about 2 s. It has a wait of its own, as leaving mark mode
    // does not show that the cut has been made.
    ASSERT_TRUE(testsupport::processEventsUntil([this, cut] { return std::abs(playLength() - (kSeconds - cut)) < 1e-3; }))
        << playLength();
    EXPECT_EQ(mMovie->getMovie()->timeManager()->queries().allCuts().size(), 1);
    EXPECT_TRUE(testsupport::processEventsUntil([this] { return showsCutMarker(); })) << "the cut's marker shows";
    // Just after the range's start the player shows what follows the range.
    const double start = 1;
    mMovie->getMovie()->setMovieTime(start + 0.1);
    // With 2 s cut out, 1.1 s of play time is 3.1 s of the recording, so frame 93 is expected,
    // give or take 2. Frame 33 would mean that the range is still being played.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return std::abs(shownFrame() - (start + cut + 0.1) * kFramesPerSecond) <= 2; }))
        << shownFrame();

    ASSERT_TRUE(mEditor.shouldEnableUndo());
    mEditor.performUndo();
    // Undo has to restore the length, the list of cuts and the timeline's cells. The cells are
    // checked with a wait because they follow the movie through the event loop.
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return std::abs(playLength() - kSeconds) < 1e-3; })) << playLength();
    EXPECT_TRUE(mMovie->getMovie()->timeManager()->queries().allCuts().isEmpty());
    EXPECT_TRUE(testsupport::processEventsUntil([this] { return !showsCutMarker(); }));
}

TEST_F(MarkModeOnX11, TheMarkedRangeIsExportedFromItsContextMenu)
{
    ASSERT_NO_FATAL_FAILURE(markFrom(1));
    ASSERT_NO_FATAL_FAILURE(dragRightSide(kSeconds, 2.5));
    const double start = track()->markedTimeRangeObject()->start();
    const double length = track()->markedTimeRangeObject()->end() - start;
    EXPECT_TRUE(mEditor.handlesExportAction()) << "the export command exports the range";

    const auto usage = std::make_shared<UsageEvents>();
    // Registered before the first dialog is dismissed, so that an event posted for it would spoil
    // the exact list compared at the end.
    KLAppServices::appServices().registerAnalyticsService(usage, kAnalyticsService);
    // A dialog dismissed counts nothing.
    mEditor.handleExportAction();
    QFileDialog *dismissed = shownExportDialog();
    ASSERT_NE(dismissed, nullptr);
    dismissed->reject();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !shownExportDialog(); }));

    KLMarkModeTrackView *view = track()->trackView();
    // Sent straight to the track's view, which expects its own coordinates, so the root point is
    // mapped back. The menu item below is clicked with the real pointer and needs a root point
    // instead.
    QTest::mouseClick(view, Qt::RightButton, {}, view->mapFromGlobal(onRange(1.5)));
    QMenu *menu = nullptr;
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        menu = view->findChild<QMenu *>(QStringLiteral("KLMarkModeContextMenu"));
        return menu && menu->isVisible();
    }));
    QAction *item = menu->actions().value(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Export Selected Region…"));
    mDesktop.click(menu->mapToGlobal(menu->actionGeometry(item).center()));

    QFileDialog *dialog = shownExportDialog();
    ASSERT_NE(dialog, nullptr);
    const QString destination = mFolder.filePath(QStringLiteral("Range.mov"));
    dialog->selectFile(destination);
    static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    // The usage event ends the wait here, not the file's appearance; the file must then already be
    // there. The service is taken out again before the checks, so later tests do not post to it.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !usage->names.isEmpty(); }, std::chrono::seconds(120)));
    KLAppServices::appServices().unregisterAnalyticsService(usage, kAnalyticsService);
    EXPECT_EQ(usage->names, QStringList { QStringLiteral("Export Export Selected Region") }) << "one written export";
    ASSERT_TRUE(QFileInfo::exists(destination));

    const QJsonObject video = referencedecoder::streamOf(destination, QStringLiteral("video"));
    // A movie is made of whole frames, so its length may differ from the marked one by a frame,
    // 1/30 s, plus a small rounding margin. Here about 1.5 s is expected.
    EXPECT_NEAR(video.value("duration").toString().toDouble(), length, 1.0 / kFramesPerSecond + 1e-3) << "the range's length";
    const QImage first = referencedecoder::frameAt(destination, 0);
    ASSERT_FALSE(first.isNull());
    // A range from 1 s must open with frame 30, within one frame. Starting at the movie's
    // beginning would give a number near 0.
    EXPECT_NEAR(testsupport::frameNumberOf(first), start * kFramesPerSecond, 1) << "the range's first frame first";
}

TEST_F(MarkModeOnX11, WithoutItsRecordingTheExportShowsTheMissingMediaSheet)
{
    ASSERT_NO_FATAL_FAILURE(markFrom(1));
    const QString recording = mMovie->moviePath();
    // The file is moved away under the open document, after the range has been marked, so that the
    // export is what finds it missing.
    ASSERT_TRUE(QFile::rename(recording, recording + QStringLiteral(".away")));
    markMode().handleExportAction();
    QMessageBox *sheet = nullptr;
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        sheet = mHost.window()->findChild<QMessageBox *>(QStringLiteral("KLMarkedRangeMediaMissingAlert"));
        return sheet && sheet->isVisible();
    }));
    EXPECT_EQ(sheet->informativeText(), QStringLiteral("A media file of the movie's project is missing. Put it back in its place and try again."));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal) << "a sheet on the window";
    // Looks at hidden widgets too, so a dialog that was created but not shown would also fail
    // here.
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_NE(widget->objectName(), QStringLiteral("KLVideoExportPanel")) << "no export dialog";
    sheet->done(0);
    // Put back before TearDown saves and unloads the document.
    ASSERT_TRUE(QFile::rename(recording + QStringLiteral(".away"), recording));
}

TEST_F(MarkModeOnX11, InTrimModeAClickMovesTheNearerSideAndTheRestIsDimmed)
{
    // The selection is made before trim mode is entered, because the range is taken from the
    // selected clip: here the whole recording, 0 to 4 s.
    timeline().editing().selection().replace({ mMovie->getMovie()->baseClip() });
    KLVideoMarkModeAction().enterTrimMarkMode();
    ASSERT_TRUE(markMode().isMarkMode());
    EXPECT_EQ(track()->action(), 1u);
    EXPECT_NEAR(track()->markedTimeRangeObject()->start(), 0, 1e-3) << "the selected clip's range";
    EXPECT_NEAR(track()->markedTimeRangeObject()->end(), kSeconds, 1e-3);
    // At 1 s the click is 1 s from the start and 3 s from the end, so the start moves. The next
    // one, at 3.2 s, is 2.2 s from the new start and 0.8 s from the end, so the end moves and the
    // start has to stay.
    mDesktop.click(onRange(1));
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return std::abs(track()->markedTimeRangeObject()->start() - 1) < 0.05; }));
    mDesktop.click(onRange(3.2));
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return std::abs(track()->markedTimeRangeObject()->end() - 3.2) < 0.05; }));
    EXPECT_NEAR(track()->markedTimeRangeObject()->start(), 1, 0.05);
    ASSERT_NO_FATAL_FAILURE(photograph(QStringLiteral("mark-mode-trim")));
    mDesktop.pressKey(kXkEscape);
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !markMode().isMarkMode(); }));
    EXPECT_NEAR(playLength(), kSeconds, 1e-3) << "Escape trims nothing";
}

TEST_F(MarkModeOnX11WithACamera, TheMarkedRangeShowsTheWholeExportsPictureAtTheSameTimes)
{
    ASSERT_NO_FATAL_FAILURE(markFrom(1));
    ASSERT_NO_FATAL_FAILURE(dragRightSide(kSeconds, 3));
    const double start = track()->markedTimeRangeObject()->start();
    const QString range = mFolder.filePath(QStringLiteral("Range.mov"));
    ASSERT_NO_FATAL_FAILURE(exportTheRangeInto(range));
    // Mark mode is left before the whole movie is exported, so the second export runs without a
    // marked range.
    KLVideoMarkModeAction().exitMarkMode();
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !markMode().isMarkMode(); }));

    const QString whole = mFolder.filePath(QStringLiteral("Whole.mov"));
    auto request = std::make_shared<KLExportRequest>(mMovie, whole, QStringLiteral("mov"));
    request->setShouldExportNonEditedVideo(true);
    platform::Error failed;
    // The callback writes to a local variable, which is read right after the call; this relies on
    // the request finishing before it returns.
    request->performRequestSynchronously([&](const QVariantMap &, const platform::Error &error) { failed = error; });
    ASSERT_FALSE(failed) << failed.localizedDescription().toStdString();

    // These times lie inside a frame, not on the edge between two, where rounding could pick
    // either: 0.02 × 30 = 0.6 and 1.52 × 30 = 45.6. The last one is still within the range of
    // about 2 s.
    for (const double time : { 0.02, 0.52, 1.02, 1.52 }) {
        SCOPED_TRACE(time);
        const QImage ranged = referencedecoder::frameAt(range, time);
        const QImage full = referencedecoder::frameAt(whole, start + time);
        // Equal sizes make the thirds cut out for the two numbers cover the same part of both
        // pictures.
        ASSERT_EQ(ranged.size(), full.size());
        // First the whole export is checked against the clock and the camera's offset, then the
        // range against it. At 0.02 s the whole movie is read at 1.02 s, so screen frame 30 and
        // camera frame 130 are expected in both.
        EXPECT_NEAR(screenNumber(full), (start + time) * kFramesPerSecond, 1);
        EXPECT_EQ(cameraNumber(full), kCameraFirstFrame + screenNumber(full));
        EXPECT_EQ(screenNumber(ranged), screenNumber(full));
        EXPECT_EQ(cameraNumber(ranged), cameraNumber(full));
    }
}
