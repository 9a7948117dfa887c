// The video editor's image panel: the browser's height for the pictures
// shown, importing with its one-time notice, deleting a picture in use, and
// the start and end pickers of the selected image annotation.
#include "InspectorsTestSupport.h"

#include "app/inspectors/KLImageAssetBrowser.h"
#include "app/inspectors/KLImagePropertiesHandler.h"

#include "shared/annotations/KLStyledImageObject.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movierender/KLAssetAddAction.h"
#include "shared/ui/KLCustomTimePickerView.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A panel over a 320 × 240 movie whose bundle lies in a temporary folder. Alerts are recorded and
// answered by the test, and the defaults store is installed for the test's lifetime.
class ImagePanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder "Original" is made up front because tests save pictures straight into it, and
        // saving an image creates no folders.
        QDir(mFolder.path()).mkpath(QStringLiteral("Movie.bundle/Original"));
        mMovie->setDocumentPath(documentFolder());
        mMovie->setDimension(QSizeF(320, 240));
        mMovie->loadMovieAttributes();
        mDocument->setMovie(mMovie);
        // makePanel() takes nothing but a class name, so the engine's active document is the link
        // this fixture sets up between the panel and the movie; it is in place before the panel is
        // made.
        KLEngine::sharedEngine().setActiveDocument(mDocument);
        mPanel = inspectorstest::makePanel<KLImagePropertiesHandler>(QStringLiteral("KLImagePropertiesHandler"));
        ASSERT_TRUE(mPanel);
        mPanel->propertiesView();
    }
    // The engine is shared by the whole process and would otherwise carry this test's document
    // into the next one.
    void TearDown() override { KLEngine::sharedEngine().setActiveDocument(nullptr); }

    QString documentFolder() const { return mFolder.filePath(QStringLiteral("Movie.bundle")); }
    // Writes a 16 × 16 picture of one colour and returns its path, so that the call can stand
    // where a path is wanted. A failed save fails the test but does not stop it.
    QString picture(const QString &path, const QColor &colour = Qt::red) const
    {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // An image annotation over 2–5 s showing the file.
    std::shared_ptr<KLMovieAnnotation> annotationShowing(const QString &path) const
    {
        auto image = std::make_shared<KLStyledImageObject>();
        // The folder and the file name go in apart, while imagePath() is later expected to answer
        // the whole path of the file.
        image->setImagePath(QFileInfo(path).absolutePath());
        image->setImageName(QFileInfo(path).fileName());
        auto annotation = std::make_shared<KLMovieAnnotation>();
        annotation->setAnnotation(image);
        annotation->setStart(2);
        annotation->setDuration(3);
        mMovie->timeManager()->addTimelineObject(annotation);
        return annotation;
    }

    // The order counts: the temporary home is there before the store is installed, and mFolder
    // before mMovie, whose path is taken from it. Destruction runs the other way round.
    testsupport::TemporaryHome mHome;
    inspectorstest::StoreInstalled mStore;
    std::shared_ptr<testsupport::AlertRecorder> mAlerts = testsupport::AlertRecorder::install();
    QTemporaryDir mFolder;
    std::shared_ptr<KLMovieDocument> mDocument = std::make_shared<KLMovieDocument>();
    std::shared_ptr<KLMovie> mMovie = std::make_shared<KLMovie>(mFolder.filePath(QStringLiteral("Movie.bundle/Original/none.mov")));
    std::shared_ptr<KLImagePropertiesHandler> mPanel;
};

} // namespace

// The expected heights follow 70 × rows + 20, with three pictures to a row. Four pictures need two
// rows, 160; ten would need four rows but stop at three, 230. Without pictures the height is the
// 55 handed in.
TEST(KLImagePropertiesHandler, TheBrowserGrowsByRowsOfThreeUpToThreeRows)
{
    const struct
    {
        qsizetype count;
        int height;
    } cases[] = { { 0, 55 }, { 1, 90 }, { 3, 90 }, { 4, 160 }, { 7, 230 }, { 9, 230 }, { 10, 230 } };
    for (const auto &c : cases)
        EXPECT_EQ(KLImagePropertiesHandler::dynamicHeight(c.count, 55), c.height) << c.count << " pictures";
}

TEST_F(ImagePanel, ImportsNewPicturesWithRealRelativePathsAndNamesTheDuplicatesOnce)
{
    const QString inside = picture(documentFolder() + QStringLiteral("/Original/Inside.png"));
    // A folder whose path holds the document's path inside it, not at its start.
    QDir(mFolder.path()).mkpath(QStringLiteral("copy") + documentFolder());
    const QString elsewhere = picture(mFolder.filePath(QStringLiteral("copy")) + documentFolder() + QStringLiteral("/Elsewhere.png"));
    mPanel->importURLs({ inside, elsewhere });
    ASSERT_EQ(mPanel->imageAssets().size(), 2);
    EXPECT_EQ(mPanel->imageAssets().at(0)->relativePath(), QStringLiteral("Original/Inside.png"));
    EXPECT_EQ(mPanel->imageAssets().at(1)->relativePath(), elsewhere);
    EXPECT_EQ(mPanel->browser()->count(), 2);
    EXPECT_TRUE(mAlerts->alerts.isEmpty());

    const QString other = picture(mFolder.filePath(QStringLiteral("Other.png")));
    // Two of the three are listed already, so the list grows from 2 to 3, and a single alert names
    // both duplicates by their base names in the order they were given.
    mPanel->importURLs({ inside, other, elsewhere });
    EXPECT_EQ(mPanel->imageAssets().size(), 3);
    ASSERT_EQ(mAlerts->alerts.size(), 1);
    EXPECT_TRUE(mAlerts->alerts.first().informativeText.endsWith(QStringLiteral("Inside,Elsewhere")));

    const QString fourth = picture(mFolder.filePath(QStringLiteral("Fourth.png")));
    mPanel->importURLs({ fourth });
    EXPECT_EQ(mPanel->browser()->height(), 160) << "four pictures, two rows";

    // mimeData() hands its caller a new object, which the unique_ptr deletes. Row 0 is the first
    // picture imported.
    std::unique_ptr<QMimeData> dragged(mPanel->browser()->mimeData({ mPanel->browser()->item(0) }));
    EXPECT_EQ(dragged->urls(), QList<QUrl>({ QUrl::fromLocalFile(inside) })) << "dragged out as text/uri-list";
}

TEST_F(ImagePanel, TheImportNoticeShowsOnlyTheFirstTime)
{
    // The call returns while its file panel is still open, which is why the test can fetch that
    // panel and reject it by hand. The second round has to open the file panel again with the
    // count of alerts still at 1.
    mPanel->importImages();
    ASSERT_EQ(mAlerts->alerts.size(), 1);
    ASSERT_TRUE(mPanel->importPanel());
    mPanel->importPanel()->reject();
    mPanel->importImages();
    EXPECT_EQ(mAlerts->alerts.size(), 1);
    ASSERT_TRUE(mPanel->importPanel());
    mPanel->importPanel()->reject();
}

TEST_F(ImagePanel, DeletingAPictureInUseAsksAndCancellingKeepsIt)
{
    const QString used = picture(documentFolder() + QStringLiteral("/Original/Used.png"));
    const QString free = picture(documentFolder() + QStringLiteral("/Original/Free.png"));
    mPanel->importURLs({ used, free });
    annotationShowing(used);
    // The answers are indexes of the alert's buttons: 1 keeps the picture, 0 deletes it. Free.png
    // goes in the same call without a question, so refusing one picture does not hold back the
    // others.
    mAlerts->answers = { 1 };
    mPanel->deleteItems({ 0, 1 });
    ASSERT_EQ(mAlerts->alerts.size(), 1) << "only the picture in use asks";
    ASSERT_EQ(mPanel->imageAssets().size(), 1);
    EXPECT_EQ(mPanel->imageAssets().first()->path(), used);
    mAlerts->answers = { 0 };
    // Used.png is the one picture left and therefore index 0. Once confirmed, it has to leave both
    // the panel's list and the movie's assets.
    mPanel->deleteItems({ 0 });
    EXPECT_TRUE(mPanel->imageAssets().isEmpty());
    EXPECT_FALSE(mMovie->assetManager().assetWithPath(used));
}

// Handed the annotation of a picture lying outside the movie, the panel
// copies the file into "Original" with a thumbnail, and the annotation shows
// the copy; a second picture of the same name from another folder is kept
// under a name of its own, so that each annotation shows its own pixels.
TEST_F(ImagePanel, APictureFromOutsideIsCopiedInUnderANameOfItsOwnWithItsThumbnail)
{
    const struct
    {
        const char *folder;
        QColor colour;
        const char *kept;
    } cases[] = { { "first", Qt::red, "Original/Logo.png" }, { "second", Qt::blue, "Original/Logo Copy.png" } };
    for (const auto &c : cases) {
        const QString folder = mFolder.filePath(QString::fromUtf8(c.folder));
        QDir().mkpath(folder);
        const std::shared_ptr<KLMovieAnnotation> object = annotationShowing(picture(folder + QStringLiteral("/Logo.png"), c.colour));
        // Handing over the annotation starts the copying. When the call returns, the annotation
        // already points at the copy, while the panel lists the asset later, after its thumbnail
        // is made.
        mPanel->setAnnotations({ object });
        const auto image = std::dynamic_pointer_cast<KLStyledImageObject>(object->annotation());
        const QString kept = QDir(documentFolder()).filePath(QString::fromUtf8(c.kept));
        EXPECT_EQ(image->imagePath(), kept) << c.folder;
        // The colour tells the two files named Logo.png apart: had the second pass reused or
        // overwritten the first copy's name, path or pixel would not match its blue case.
        EXPECT_EQ(QImage(kept).pixelColor(0, 0), c.colour) << c.folder;
        const std::shared_ptr<KLAsset> asset = mMovie->assetManager().assetWithPath(kept);
        ASSERT_NE(asset, nullptr) << c.folder;
        // The wait has to come before the check for the thumbnail's file, since the thumbnail is
        // made after setAnnotations() has returned.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return mPanel->imageAssets().contains(asset); })) << c.folder << ": listed once its thumbnail is made";
        EXPECT_TRUE(QFileInfo::exists(KLAssetAddAction::thumbnailPath(documentFolder(), kept))) << c.folder;
    }
}

// Chosen on the timeline, one picture's annotation selects its picture in
// the browser, also after the panel has saved its defaults; a deselection
// changes nothing.
TEST_F(ImagePanel, TheTimelinesChoiceOfAPicturesAnnotationSelectsItsPicture)
{
    const QString first = picture(documentFolder() + QStringLiteral("/Original/First.png"));
    const QString second = picture(documentFolder() + QStringLiteral("/Original/Second.png"));
    mPanel->importURLs({ first, second });
    const std::shared_ptr<KLMovieAnnotation> showingSecond = annotationShowing(second);
    mPanel->saveProperties();
    // Posts the notification of a changed timeline selection for the annotation showing
    // Second.png. Action 0 is a selection and 1 a deselection; the objects are the same for both,
    // so the action alone makes the difference.
    const auto tell = [&](int action) {
        platform::NotificationCenter::defaultCenter().post(
            kKLMovieTimeManagerDidUpdatSelectionNotification, nullptr,
            { { kSelectActionType, action }, { kSelectedObjs, QVariant::fromValue(KLTimelineObjectList { showingSecond }) } });
    };
    // Starting from row 0 makes both outcomes visible: the deselection has to leave it there, and
    // the selection has to move it to row 1, where the second imported picture is.
    mPanel->browser()->setCurrentRow(0);
    tell(1);
    EXPECT_EQ(mPanel->browser()->currentRow(), 0) << "a deselection";
    tell(0);
    EXPECT_EQ(mPanel->browser()->currentRow(), 1);
}

// An object at 2–5 s of a 10 s movie.
TEST_F(ImagePanel, TypedTimesKeepTheRangeOrderedAndWithinTheMovie)
{
    const QString shown = picture(documentFolder() + QStringLiteral("/Original/Shown.png"));
    const std::shared_ptr<KLMovieAnnotation> object = annotationShowing(shown);
    // The object itself ends at 5 s; this second annotation over 0–10 s provides the 10 s that the
    // cases below are clamped to.
    const std::shared_ptr<KLMovieAnnotation> filler = annotationShowing(shown);
    filler->setStart(0);
    filler->setDuration(10);
    // Starting from 2–5 s, a typed start of 7 keeps the length of 3 and gives 7–10. A start of 9
    // would end at 12, so the end is cut to 10 and 1 s remains. A start of 12 becomes 10, which
    // leaves an empty range. A start of 4 lies before the end, so the end stays at 5 and the
    // object gets shorter.
    const struct
    {
        const char *what;
        bool start;
        double typed;
        double expectedStart;
        double expectedEnd;
    } cases[] = {
        { "a start past the end keeps the length", true, 7, 7, 10 },
        { "up to the movie's end", true, 9, 9, 10 },
        { "a start past the movie's end is clamped", true, 12, 10, 10 },
        { "a start before the end keeps the end", true, 4, 4, 5 },
        { "an end before the start changes nothing", false, 1, 2, 5 },
        { "an end past the movie's end is clamped", false, 15, 2, 10 },
    };
    for (const auto &c : cases) {
        // Each case may move the object, so it goes back to 2–5 s and is handed to the panel
        // again; otherwise a case would start from the result of the one before.
        object->setStart(2);
        object->setDuration(3);
        mPanel->setAnnotations({ object });
        // The picker passed along tells the panel which end of the range was typed.
        mPanel->setCurrentTime(c.typed, c.start ? *mPanel->startTimeController() : *mPanel->endTimeController());
        EXPECT_NEAR(object->realStartTime(), c.expectedStart, 1e-3) << c.what;
        EXPECT_NEAR(object->realEndTime(), c.expectedEnd, 1e-3) << c.what;
    }
}
