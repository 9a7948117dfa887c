// The export command on an edited movie chosen in the library, as the user
// meets it in real windows on an X server of the tests' own: the save dialog
// with the movie's name, the progress sheet (photographed) and the movie
// rendered from the project, which ffprobe reads; Cancel in the dialog.
#include "DarkLookOnX11.h"
#include "DocumentTestSupport.h"
#include "MovieTestSupport.h"
#include "ReferenceDecoder.h"
#include "ShownLayout.h"

#include "app/export/KLDocumentExportAction.h"
#include "app/export/KLVideoExportHandler.h"
#include "app/ui/KLProgressUIController.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/documents/KLOrganizerUpdates.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLMovieClip.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace documenttests;

namespace {

constexpr int kFramesPerSecond = 30;
constexpr int kRecordedSeconds = 6;
// The cut runs from 2.0 to 3.0 s of the 6 s recording, so 5 s should be left after the export.
constexpr double kCutStart = 2.0;
constexpr double kCutLength = 1.0;

// Each test starts with a movie in the library whose cut exists only in its saved bundle, selected
// in the engine, and a window for the dialogs. startExport() runs the command; the tests then act
// on the dialog and wait for mEnded.
class MovieExportCommandOnX11 : public ::testing::Test
{
protected:
    DarkLookOnX11 mLook;

    void SetUp() override
    {
        KLAppServices::appServices().registerServiceObject(mLayout, kMainLayoutService);
        // An ASSERT inside a helper leaves only that helper. This wrapper stops SetUp() as well,
        // before mMovie is used.
        ASSERT_NO_FATAL_FAILURE(makeEditedRecording());
        KLEngine::sharedEngine().setSelectedDocuments({ mMovie->documentKey() });
        mWindow.resize(1000, 700);
        mWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mWindow));
    }
    void TearDown() override
    {
        KLEngine::sharedEngine().setSelectedDocuments({});
        KLAppServices::appServices().unregisterService(kMainLayoutService);
    }

    // A 1080p recording in the library whose project cuts a second out of
    // it, saved and no longer loaded, as the library holds it.
    void makeEditedRecording()
    {
        const QString bundle = mOrganizer.videosPath() + QStringLiteral("/Lecture.pixmosa");
        ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/Original")));
        testsupport::MovieClip clip;
        clip.size = { 1920, 1080 };
        clip.framesPerSecond = kFramesPerSecond;
        // 30 frames a second for 6 seconds makes 180 frames.
        clip.frameCount = kFramesPerSecond * kRecordedSeconds;
        clip.paint = testsupport::frameNumberBars();
        clip.audio = true;
        // The helper returns an error text; an empty one means the clip was written.
        ASSERT_EQ(testsupport::writeMovieClip(bundle + QStringLiteral("/Original/Lecture.mov"), clip), QString());
        mMovie = documenttests::libraryMovie(mOrganizer, bundle, QStringLiteral("Lecture"));
        // Stops here if the library helper recorded a failure without ending this function.
        ASSERT_FALSE(HasFailure());

        const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
        // The project has to be loaded before getMovie() has anything to edit.
        ASSERT_TRUE(service->loadDocumentSynchronously(mMovie));
        mMovie->getMovie()->preparePlayer();
        movietest::settle();
        auto cut = KLAddonTimelineObject::makeCutTimelineObject();
        cut->setStart(kCutStart);
        cut->setDuration(kCutLength);
        mMovie->getMovie()->baseClip()->addCut(cut);
        movietest::settle();
        mMovie->documentDidBecomeDirty();
        ASSERT_TRUE(mMovie->saveDocument());
        // With the project unloaded, the export has to read the cut back from the bundle, and the
        // tests can later check that the command unloads what it loaded.
        service->unloadDocument(mMovie);
        ASSERT_EQ(mMovie->getMovie(), nullptr);
    }

    // Runs the library browser's export command; its dialog once it shows.
    QFileDialog *startExport()
    {
        // Kept in a member because the export goes on long after this function returns.
        mAction = std::make_shared<KLDocumentExportAction>(&mWindow);
        mAction->setExportMode(KLDocumentExportAction::kExportMode);
        mAction->handleExportWithSender(KLDocumentExportAction::kLibraryBrowserSender, [this] { mEnded = true; });
        // Having a handler at all shows that the command chose rendering over a plain copy of the
        // file.
        KLVideoExportHandler *handler = mAction->exportHandler();
        QFileDialog *dialog = handler ? handler->savePanel() : nullptr;
        EXPECT_NE(dialog, nullptr) << "an edited movie is rendered through the video export";
        // A missing dialog is recorded as a failure but still returned as null, so callers must
        // assert on it before use.
        EXPECT_TRUE(!dialog || QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }

    TestOrganizer mOrganizer;
    std::shared_ptr<ShownLayout> mLayout = std::make_shared<ShownLayout>();
    std::shared_ptr<KLMovieDocument> mMovie;
    std::shared_ptr<KLDocumentExportAction> mAction;
    // Set by the command's completion handler, on success and on Cancel alike; the tests poll it.
    bool mEnded = false;
    QTemporaryDir mDestination;
    QWidget mWindow;
};

} // namespace

TEST_F(MovieExportCommandOnX11, AnEditedMovieChosenInTheLibraryIsRenderedWithItsEdits)
{
    QFileDialog *dialog = startExport();
    ASSERT_NE(dialog, nullptr);
    // This is the object name of the name field in Qt's own file dialog; a native dialog would
    // have no such child.
    const auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Lecture.mov")) << "the movie in its first type";
    const QString destination = mDestination.filePath(QStringLiteral("Lecture.mov"));
    dialog->selectFile(destination);
    // QFileDialog makes done() protected, so it is called through the base class, where it is
    // public; the call is virtual and still reaches the file dialog.
    static_cast<QDialog *>(dialog)->done(QDialog::Accepted);

    KLVideoExportHandler *handler = mAction->exportHandler();
    ASSERT_NE(handler, nullptr);
    // The handler is fetched anew at each poll, since the action drops it when the export ends. A
    // value above zero means that rendering has begun, not just that the sheet is up.
    const auto sheetShowsProgress = [&] {
        KLProgressUIController *sheet = mAction->exportHandler() ? mAction->exportHandler()->progressSheet() : nullptr;
        return sheet && sheet->window()->isVisible() && sheet->currentValue() > 0;
    };
    ASSERT_TRUE(testsupport::processEventsUntil(sheetShowsProgress));
    mLook.photograph(*handler->progressSheet()->window(), QStringLiteral("movie-command-export-progress"));

    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mEnded; }, std::chrono::seconds(120)));
    EXPECT_EQ(mAction->exportHandler(), nullptr);
    EXPECT_EQ(mMovie->getMovie(), nullptr) << "the project loaded for the export is let go";
    // Hidden files are listed too, so a leftover working file beside the movie would fail this.
    EXPECT_EQ(QDir(mDestination.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "Lecture.mov" });
    const QJsonObject video = referencedecoder::streamOf(destination, QStringLiteral("video"));
    EXPECT_EQ(video.value("codec_name").toString(), QStringLiteral("h264"));
    EXPECT_EQ(video.value("width").toInt(), 1920);
    EXPECT_EQ(video.value("height").toInt(), 1080);
    // ffprobe gives the duration as a string, so it is converted from text; width and height are
    // numbers.
    const double played = video.value("duration").toString().toDouble();
    // 6 s less the 1 s cut is 5 s, give or take one frame, about 0.033 s.
    EXPECT_NEAR(played, kRecordedSeconds - kCutLength, 1.0 / kFramesPerSecond) << "the cut is left out";
    const QJsonObject audio = referencedecoder::streamOf(destination, QStringLiteral("audio"));
    EXPECT_EQ(audio.value("codec_name").toString(), QStringLiteral("aac"));
    EXPECT_EQ(audio.value("sample_rate").toString(), QStringLiteral("48000"));
}

TEST_F(MovieExportCommandOnX11, CancelInTheDialogEndsTheCommandAndWritesNothing)
{
    QFileDialog *dialog = startExport();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    // The completion handler must run on Cancel too; a caller waiting for it would otherwise never
    // go on.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mEnded; }));
    EXPECT_EQ(mAction->exportHandler(), nullptr);
    EXPECT_EQ(mMovie->getMovie(), nullptr) << "the project loaded for the export is let go";
    EXPECT_TRUE(QDir(mDestination.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}
