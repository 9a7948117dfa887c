// A movie project exported as the user does it, in real windows on an X
// server of the tests' own: the save dialog with the movie's name, the
// progress sheet over the window (photographed) and the movie it writes;
// Cancel in the dialog and on the sheet.
#include "app/export/KLVideoExportHandler.h"

#include "DarkLookOnX11.h"
#include "MovieTestSupport.h"

#include "app/ui/KLCustomProgressIndicator.h"
#include "app/ui/KLProgressUIController.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMovieClip.h"

#include "platform/av/MediaEngine.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kNoResult = -1;

class VideoExportHandlerOnX11 : public ::testing::Test
{
protected:
    DarkLookOnX11 mLook;

    void SetUp() override
    {
        // Long enough (1080p, 10 s) that the sheet shows while it renders.
        testsupport::MovieClip clip;
        clip.size = { 1920, 1080 };
        clip.framesPerSecond = 30;
        clip.frameCount = 300;
        clip.paint = testsupport::frameNumberBars();
        clip.audio = true;
        const QString source = mFolder.filePath(QStringLiteral("Recording.mp4"));
        ASSERT_EQ(testsupport::writeMovieClip(source, clip), QString());
        mMovie = movietest::TestMovie::make({ 1920, 1080 });
        const auto movieClip = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(source, KLAsset::kVideoAsset));
        mMovie->manager().addTimelineObject(movieClip);
        movietest::settle();
        mHandler->setBaseWindow(&mWindow);
        mHandler->setMovieName(QStringLiteral("Team Meeting"));
        mHandler->setTimeManager(mMovie->timeManager());
        mWindow.resize(1000, 700);
        mWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mWindow));
    }

    // Opens the dialog and chooses the file in it.
    void exportTo(const QString &path)
    {
        mHandler->exportVideoWithCompletionHandler([this](qint64 result) { mResult = result; });
        QFileDialog *dialog = mHandler->savePanel();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    }

    QTemporaryDir mFolder;
    std::shared_ptr<movietest::TestMovie> mMovie;
    std::shared_ptr<KLVideoExportHandler> mHandler = std::make_shared<KLVideoExportHandler>();
    qint64 mResult = kNoResult;
    QWidget mWindow;
};

} // namespace

TEST_F(VideoExportHandlerOnX11, TheDialogNamesTheMovieAndTheSheetShowsWhileTheMovieIsWritten)
{
    mHandler->exportVideoWithCompletionHandler([this](qint64 result) { mResult = result; });
    QFileDialog *dialog = mHandler->savePanel();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Team Meeting.mp4"));
    mLook.photograph(*dialog, QStringLiteral("movie-export-dialog"));

    const QString destination = mFolder.filePath(QStringLiteral("Team Meeting.mp4"));
    dialog->selectFile(destination);
    static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    KLProgressUIController *sheet = mHandler->progressSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->isSheetShown());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return sheet->window()->isVisible() && sheet->currentValue() > 0; }));
    mLook.photograph(*sheet->window(), QStringLiteral("movie-export-progress"));
    EXPECT_TRUE(sheet->progressString().startsWith(QStringLiteral("Exporting"))) << sheet->progressString().toStdString();

    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mResult != kNoResult; }, std::chrono::seconds(120)));
    EXPECT_EQ(mResult, KLVideoExportHandler::kExported);
    EXPECT_EQ(mHandler->progressSheet(), nullptr);
    auto movie = platform::MediaEngine::shared().openMovie(destination);
    ASSERT_TRUE(movie) << movie.error().localizedDescription().toStdString();
    EXPECT_EQ((*movie)->info().pixelSize, QSize(1920, 1080));
    EXPECT_NEAR((*movie)->info().duration.seconds(), 10.0, 0.1);
    EXPECT_EQ((*movie)->info().videoCodecs, QStringList { "H.264" });
    EXPECT_EQ((*movie)->info().audioCodecs, QStringList { "AAC" });
}

TEST_F(VideoExportHandlerOnX11, CancelInTheDialogOrOnTheSheetWritesNothing)
{
    mHandler->exportVideoWithCompletionHandler([this](qint64 result) { mResult = result; });
    ASSERT_NE(mHandler->savePanel(), nullptr);
    mHandler->savePanel()->reject();
    EXPECT_EQ(mResult, KLVideoExportHandler::kCancelled);

    mResult = kNoResult;
    const QString destination = mFolder.filePath(QStringLiteral("Cancelled.mp4"));
    exportTo(destination);
    KLProgressUIController *sheet = mHandler->progressSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return sheet->currentValue() > 0; }));
    sheet->cancelButton()->click();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mResult != kNoResult; }, std::chrono::seconds(60)));
    EXPECT_EQ(mResult, KLVideoExportHandler::kExported) << "the export is over";
    EXPECT_FALSE(QFile::exists(destination));
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "Recording.mp4" });
}
