// An edited movie of the library exported as the user does it, in real
// windows on an X server of the tests' own: the save dialog with the movie's
// name and its format and file-type pop-ups (photographed), a trimmed range
// written at the format chosen, which ffprobe reads, the progress sheet over
// the window; Cancel in the dialog and on the sheet.
#include "app/export/KLVideoExportHandler.h"

#include "DarkLookOnX11.h"
#include "DocumentTestSupport.h"
#include "MovieExportTestSupport.h"
#include "ReferenceDecoder.h"

#include "app/export/KLVideoExportOptions.h"
#include "app/ui/KLCustomProgressIndicator.h"
#include "app/ui/KLProgressUIController.h"

#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/export/KLAVAssetExportSettings.h"

#include "testsupport/EventLoopWait.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace documenttests;
using namespace exporttests;

namespace {

// Means that no result has come yet. It has to be put back before another export on the same
// fixture, or the wait for the next result would end at once on the old one.
constexpr qint64 kNoResult = -1;

// Drives the export handler directly, without the command around it. A test calls prepare(), then
// open(), acts on the dialog and waits until the completion callback has replaced kNoResult in
// mResult.
class VideoExportHandlerOnX11 : public ::testing::Test
{
protected:
    DarkLookOnX11 mLook;

    void SetUp() override
    {
        mWindow.resize(1000, 700);
        mWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mWindow));
    }

    // Everything here is set on the current mHandler, so it must run before open() and again
    // whenever a test replaces the handler. A second open() on the same handler needs no new call.
    void prepare(const std::shared_ptr<KLMovieDocument> &movie)
    {
        mHandler->setBaseWindow(&mWindow);
        mHandler->setSourceDocument(movie);
        mHandler->setMovieName(QStringLiteral("Team Meeting"));
        mHandler->setShowFormats(true);
    }

    // Opens the dialog; it is up when this returns.
    QFileDialog *open(bool trim = false, const platform::MediaTimeRange &range = {})
    {
        // The callback only stores the result. The panel is read right after the call, so it must
        // exist by the time exportVideoWithTrim() returns.
        mHandler->exportVideoWithTrim(trim, range, [this](qint64 result) { mResult = result; });
        QFileDialog *dialog = mHandler->savePanel();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(!dialog || QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }

    // The pop-up's formats by key, "|" for a separator.
    static QStringList listed(const QComboBox &popUp)
    {
        QStringList keys;
        // A separator of a QComboBox carries no user data, so its itemData() is invalid; that
        // tells it from a format.
        for (int index = 0; index < popUp.count(); ++index)
            keys.append(popUp.itemData(index).isValid() ? popUp.itemData(index).toString() : QStringLiteral("|"));
        return keys;
    }

    TestOrganizer mOrganizer;
    std::shared_ptr<KLVideoExportHandler> mHandler = std::make_shared<KLVideoExportHandler>();
    qint64 mResult = kNoResult;
    QTemporaryDir mFolder;
    QWidget mWindow;
};

} // namespace

TEST_F(VideoExportHandlerOnX11, TheDialogListsTheFormatsAndATrimmedRangeIsWrittenAtTheOneChosen)
{
    // The range is a start and a length: from 5/10 = 0.5 s, lasting 10/10 = 1 s. The written file
    // is checked for that one second at the end.
    prepare(libraryRecording(mOrganizer, QStringLiteral("Meeting"), cutAndAnnotate, 3 * kClipRate, QSize(1280, 720)));
    QFileDialog *dialog = open(true, { platform::MediaTime(5, 10), platform::MediaTime(10, 10) });
    ASSERT_NE(dialog, nullptr);
    const auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Team Meeting.mov")) << "Movie in its first type, QuickTime";
    KLVideoExportOptions *options = mHandler->exportOptions();
    ASSERT_NE(options, nullptr);
    using F = KLVideoExportFormats;
    // Order and separators count as well. F::k1080p is absent for this 1280 × 720 recording, while
    // the larger movies of the last test do find it.
    EXPECT_EQ(listed(*options->formatsPopUp()),
              (QStringList { F::kMovie, "|", F::k480p, F::k720p, "|", F::kIPod, F::kAppleTV, F::kIPhone1080, F::kMacAndPC, "|", F::kWeb }));
    EXPECT_EQ(options->formatsPopUp()->currentText(), QStringLiteral("Movie"));
    EXPECT_TRUE(options->formatDescription()->text().endsWith(QStringLiteral("\nThis movie: 1280 × 720 pixels.")))
        << qPrintable(options->formatDescription()->text());
    mLook.photograph(*dialog, QStringLiteral("movie-export-dialog"));

    // A device format is M4V alone; 480p is QuickTime or MPEG-4.
    options->formatsPopUp()->setCurrentIndex(options->formatsPopUp()->findData(F::kAppleTV));
    EXPECT_EQ(mHandler->selectedPreset(), KLAVAssetExportSettings::kPresetAppleM4V720pHD);
    EXPECT_EQ(options->fileTypePopUp()->count(), 1);
    // Choosing the format also renames the proposed file: the extension goes from .mov to .m4v and
    // the name before it stays.
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("Team Meeting.m4v"));
    options->formatsPopUp()->setCurrentIndex(options->formatsPopUp()->findData(F::kWeb));
    // The web format shows its own view in place of the description. It starts on the cellular
    // preset, and clicking the Wi-Fi cell switches the preset at once.
    EXPECT_TRUE(options->webFormatsView()->isVisible());
    EXPECT_FALSE(options->formatDescription()->isVisible());
    EXPECT_EQ(mHandler->selectedPreset(), KLAVAssetExportSettings::kPresetAppleM4VCellular);
    options->wifiWebFormatCell()->click();
    EXPECT_EQ(mHandler->selectedPreset(), KLAVAssetExportSettings::kPresetAppleM4VWiFi);
    mLook.photograph(*dialog, QStringLiteral("movie-export-dialog-web"));
    options->formatsPopUp()->setCurrentIndex(options->formatsPopUp()->findData(F::k480p));
    EXPECT_EQ(options->fileTypePopUp()->count(), 2);
    options->fileTypePopUp()->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it to stand for the click.
    Q_EMIT options->fileTypePopUp()->activated(1);
    EXPECT_EQ(mHandler->selectedFileType(), KLAVAssetExportSettings::kFileTypeMPEG4);
    mLook.photograph(*dialog, QStringLiteral("movie-export-dialog-480p"));

    const QString destination = mFolder.filePath(QStringLiteral("Team Meeting.mp4"));
    dialog->selectFile(destination);
    // Called through QDialog, where done() is public; QFileDialog makes it protected.
    static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mResult != kNoResult; }, std::chrono::seconds(120)));
    EXPECT_EQ(mResult, KLVideoExportHandler::kExported);
    // The sheet must already be gone when the result is delivered.
    EXPECT_EQ(mHandler->progressSheet(), nullptr);
    const QJsonObject video = referencedecoder::streamOf(destination, QStringLiteral("video"));
    EXPECT_EQ(video.value("codec_name").toString(), QStringLiteral("h264"));
    // 640 × 360 is half of 1280 × 720 on each side, so the 16:9 shape is kept.
    EXPECT_EQ(QSize(video.value("width").toInt(), video.value("height").toInt()), QSize(640, 360));
    EXPECT_NEAR(video.value("duration").toString().toDouble(), 1.0, 0.15) << "the range alone";
}

TEST_F(VideoExportHandlerOnX11, CancelInTheDialogOrOnTheSheetWritesNothing)
{
    // Long enough that the sheet shows while it renders.
    prepare(libraryRecording(mOrganizer, QStringLiteral("Long"), cutAndAnnotate, 60 * kClipRate, QSize(1280, 720)));
    ASSERT_NE(open(), nullptr);
    mHandler->savePanel()->reject();
    // No waiting here: rejecting the dialog has to deliver the result before reject() returns.
    EXPECT_EQ(mResult, KLVideoExportHandler::kCancelled);

    // The same handler is used again, so the result of the first run is cleared.
    mResult = kNoResult;
    QFileDialog *dialog = open();
    ASSERT_NE(dialog, nullptr);
    const QString destination = mFolder.filePath(QStringLiteral("Cancelled.mov"));
    dialog->selectFile(destination);
    static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    KLProgressUIController *sheet = nullptr;
    // The sheet's pointer is taken anew at each poll and left in the outer variable for the steps
    // below. Waiting for a value above zero makes sure Cancel interrupts a rendering under way.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        sheet = mHandler->progressSheet();
        return sheet && sheet->window()->isVisible() && sheet->currentValue() > 0;
    }));
    mLook.photograph(*sheet->window(), QStringLiteral("movie-export-progress"));
    EXPECT_TRUE(sheet->progressString().startsWith(QStringLiteral("Exporting"))) << sheet->progressString().toStdString();
    sheet->cancelButton()->click();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mResult != kNoResult; }, std::chrono::seconds(60)));
    // Cancel on the sheet reports kExported, whereas Cancel in the dialog reports kCancelled. The
    // result alone therefore does not say that a file exists; the empty folder below shows that
    // none was left.
    EXPECT_EQ(mResult, KLVideoExportHandler::kExported) << "the export is over";
    EXPECT_TRUE(QDir(mFolder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// Each resolution says what it writes for this movie, and writes that: a
// 5:3 movie fitted inside 1920 × 1080 is 1800 × 1080, a 16:9 one fills it.
// A typed ".m4v" stays: it names MPEG-4, one of the format's containers.
TEST_F(VideoExportHandlerOnX11, EachFormatSaysTheSizeItWritesAndATypedContainerExtensionStays)
{
    using F = KLVideoExportFormats;
    // The movie's size and what each resolution must make of it. For 2000 × 1200 the smaller ratio
    // decides: at 1080p min(1920/2000, 1080/1200) = 0.9 gives 1800 × 1080, at 720p min(0.64, 0.6)
    // = 0.6 gives 1200 × 720.
    struct Case
    {
        const char *name;
        QSize movie;
        QSize at1080p;
        QSize at720p;
    };
    const Case cases[] = {
        { "Wide", { 2000, 1200 }, { 1800, 1080 }, { 1200, 720 } },
        { "Full", { 1920, 1080 }, { 1920, 1080 }, { 1280, 720 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new handler for each movie, so the format and file type chosen in the round before
        // cannot carry over.
        mHandler = std::make_shared<KLVideoExportHandler>();
        mResult = kNoResult;
        prepare(libraryRecording(mOrganizer, QString::fromLatin1(c.name), {}, kClipRate, c.movie));
        QFileDialog *dialog = open();
        ASSERT_NE(dialog, nullptr);
        KLVideoExportOptions *options = mHandler->exportOptions();
        QComboBox *formats = options->formatsPopUp();
        const auto sizeLine = [](QSize size) { return QStringLiteral("This movie: %1 × %2 pixels.").arg(size.width()).arg(size.height()); };
        formats->setCurrentIndex(formats->findData(F::k720p));
        EXPECT_TRUE(options->formatDescription()->text().endsWith(sizeLine(c.at720p))) << qPrintable(options->formatDescription()->text());
        // 1080p is chosen last, so it is the format written and the size the file is checked
        // against below.
        formats->setCurrentIndex(formats->findData(F::k1080p));
        EXPECT_TRUE(options->formatDescription()->text().endsWith(sizeLine(c.at1080p))) << qPrintable(options->formatDescription()->text());
        // Only the 5:3 movie is photographed, as its size differs from the nominal 1920 × 1080.
        if (c.movie.width() == 2000)
            mLook.photograph(*dialog, QStringLiteral("movie-export-dialog-1080p-5x3"));

        const QString destination = mFolder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".m4v"));
        // Typed as a user types it.
        dialog->setDirectory(mFolder.path());
        // Only a bare file name is typed, which the dialog resolves against the directory just
        // set.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // The field already holds a proposed name; without clearing it the typed text would be
        // added to that.
        name->clear();
        QTest::keyClicks(name, QFileInfo(destination).fileName());
        // Return accepts the dialog through its own handling of a typed name, which selectFile()
        // and done() in the other tests do not exercise.
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return mResult != kNoResult; }, std::chrono::seconds(120)));
        // No file type was picked in this test, so MPEG-4 here comes from the typed extension.
        EXPECT_EQ(mHandler->selectedFileType(), KLAVAssetExportSettings::kFileTypeMPEG4);
        const QJsonObject video = referencedecoder::streamOf(destination, QStringLiteral("video"));
        EXPECT_EQ(QSize(video.value("width").toInt(), video.value("height").toInt()), c.at1080p);
    }
    // QDir sorts by name, so Full comes first although Wide was written first. Both rounds share
    // the folder, and any other file left in it fails the check.
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList { "Full.m4v", "Wide.m4v" }));
}
