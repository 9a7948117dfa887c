/*
 * Drives the camera page of the video editor without showing it, then reads back the camera clip,
 * the page's fields and pop-ups, the document and the user defaults. Each test builds its own
 * CameraPage, whose constructor puts a screen clip and a smaller camera clip into one movie and
 * attaches the page to them. The page acts on the overlay under the play head, so a test that
 * moves the time sets it on the movie first and then tells the page through didPlayAtTime. Page
 * calls change the clip's finalBounds or visibility, and the expectations compare those with what
 * the controls show.
 */
#include "MovieTestSupport.h"

#include "app/videoeditor/camera/KLCameraViewController.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLClipBoundsObject.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieClipServices.h"

#include "testsupport/MovieClip.h"
#include "testsupport/TemporaryHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

using movietest::TestMovie;
using S = KLMovieClipServices;

namespace {

// A 1920 x 1080 recording of four seconds with a camera of 160 x 90 over
// its first two seconds, and the camera page on it.
struct CameraPage
{
    CameraPage(const QSize &cameraSize = { 160, 90 })
    {
        // The screen clip goes in first and the camera above it on layer 1, so two clips play at
        // 0.5 and the page has to choose the upper one.
        movie->manager().addTimelineObject(screen);
        const QString directory = testsupport::pathInHome(QStringLiteral("Capture.pixmosa/Original"));
        EXPECT_TRUE(QDir().mkpath(directory));
        testsupport::MovieClip movieClip;
        // The 160 x 90 of the written file gives the camera a 16:9 shape, on which the sizes and
        // the locked aspect ratio in the tests below rest.
        movieClip.size = cameraSize;
        const QString path = directory + QStringLiteral("/Webcam_Capture.mov");
        EXPECT_EQ(testsupport::writeMovieClip(path, movieClip), QString());
        camera = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(path, KLAsset::kVideoAsset));
        camera->setLayerIndex(1);
        camera->setTrackIndex(1);
        movie->manager().addTimelineObject(camera);
        movietest::settle();
        movie->setMovieTime(0.5);
        page.setMovie(movie);
        page.setDocument(&document);
        page.didPlayAtTime(0);
        page.updateView();
    }

    std::shared_ptr<TestMovie> movie = TestMovie::make();
    std::shared_ptr<KLMovieClip> screen = movietest::clipOf(0, 4);
    std::shared_ptr<KLMovieClip> camera;
    // Declared before the page, which is handed its address: members are destroyed in reverse
    // order, so the page goes first and never holds a pointer to a dead document.
    KLDocument document;
    KLCameraViewController page;
};

// The id stored with the selected entry, comparable with the position and size constants. With
// nothing selected, currentData() is an invalid QVariant and the result is 0.
int tagOf(const QComboBox *popUp)
{
    return popUp->currentData().toInt();
}

TEST(KLCameraViewController, ThePlaceholderShowsWhereNoCameraPlays)
{
    CameraPage fixture;
    EXPECT_TRUE(fixture.page.showsControls());
    EXPECT_TRUE(fixture.page.hasTutorialClip());
    EXPECT_EQ(fixture.page.tutorialClip(), fixture.camera) << "the overlay, not the screen below it";

    // Three seconds is past the camera's two but within the screen's four, so a clip still plays
    // here, just no overlay.
    fixture.movie->setMovieTime(3);
    fixture.page.didPlayAtTime(3);
    EXPECT_FALSE(fixture.page.showsControls());
    EXPECT_FALSE(fixture.page.hasTutorialClip());
    // The camera clip stays in the movie while it is not playing, so its bounds can still be
    // compared after the two calls that must leave it alone.
    const QRectF before = fixture.camera->finalBounds();
    fixture.page.snapToPosition(S::kTopLeft);
    fixture.page.setSize(S::kSizeSmall);
    EXPECT_EQ(fixture.camera->finalBounds(), before) << "without an overlay under the play head nothing changes";

    fixture.movie->setMovieTime(0.2);
    fixture.page.didPlayAtTime(0.2);
    EXPECT_TRUE(fixture.page.showsControls());
}

TEST(KLCameraViewController, PositionsAndSizesPlaceTheCamera)
{
    CameraPage fixture;
    // Sizes are shares of the 1920 canvas width, with the height following the camera's 16:9:
    // large is 0.6 (1152), medium 0.4 (768), small 0.25 (480, and 480 x 9 / 16 = 270).
    const struct
    {
        int size;
        QSizeF expected;
    } sizes[] = { { S::kSizeLarge, { 1152, 648 } }, { S::kSizeMedium, { 768, 432 } }, { S::kSizeSmall, { 480, 270 } } };
    for (const auto &size : sizes) {
        fixture.page.setSize(size.size);
        // Starting at the bottom right makes the first place checked, the top left, a real move
        // for every size.
        fixture.page.snapToPosition(S::kBottomRight);
        const QSizeF s = size.expected;
        // The origin is the lower left corner and y grows upwards, so the top places have the
        // larger y: a small camera at the top right starts at (1920 - 480, 1080 - 270) = (1440,
        // 810), and at the bottom y is 0.
        const struct
        {
            int position;
            QPointF origin;
        } places[] = {
            { S::kTopLeft, { 0, 1080 - s.height() } },
            { S::kTopRight, { 1920 - s.width(), 1080 - s.height() } },
            { S::kTopCentre, { (1920 - s.width()) / 2, 1080 - s.height() } },
            { S::kBottomCentre, { (1920 - s.width()) / 2, 0 } },
            { S::kBottomLeft, { 0, 0 } },
            { S::kBottomRight, { 1920 - s.width(), 0 } },
        };
        for (const auto &place : places) {
            fixture.page.snapToPosition(place.position);
            EXPECT_EQ(fixture.camera->finalBounds(), QRectF(place.origin, s)) << size.size << " " << place.position;
            EXPECT_EQ(tagOf(fixture.page.positionPopUp()), place.position) << "the pop-ups follow the bounds";
            EXPECT_EQ(tagOf(fixture.page.sizePopUp()), size.size);
            EXPECT_TRUE(fixture.page.sizePropertiesView()->isHidden());
        }
    }
}

TEST(KLCameraViewController, ACustomSizeKeepsTheOriginAndTheLockKeepsTheAspect)
{
    CameraPage fixture;
    fixture.page.setSize(S::kSizeSmall);
    fixture.page.snapToPosition(S::kTopLeft);
    const QRectF small = fixture.camera->finalBounds();

    fixture.page.setSize(KLCameraViewController::kCustomSizeId);
    EXPECT_FALSE(fixture.page.sizePropertiesView()->isHidden());
    EXPECT_EQ(fixture.camera->finalBounds(), small) << "choosing custom changes nothing";
    EXPECT_EQ(fixture.page.widthField()->text(), QStringLiteral("480"));
    EXPECT_EQ(fixture.page.heightField()->text(), QStringLiteral("270"));

    fixture.page.setAspectRatioLocked(false);
    // setText alone does not end an edit, so the test calls the handler itself, as it does for the
    // height below.
    fixture.page.widthField()->setText(QStringLiteral("640"));
    fixture.page.widthDidEndEditing();
    EXPECT_EQ(fixture.page.heightField()->text(), QStringLiteral("270")) << "unlocked, the other field stays";
    // The width is what counts when the lock is ticked: 640 x 90 / 160 = 360. After that either
    // field drives the other, so a height of 180 gives a width of 320.
    fixture.page.setAspectRatioLocked(true);
    EXPECT_EQ(fixture.page.heightField()->text(), QStringLiteral("360")) << "ticking the lock recomputes the height";
    EXPECT_TRUE(KLUserDefaults::boolForKey(KLClipBoundsObject::kAspectRatioResizeKey));
    fixture.page.heightField()->setText(QStringLiteral("180"));
    fixture.page.heightDidEndEditing();
    EXPECT_EQ(fixture.page.widthField()->text(), QStringLiteral("320"));

    // No end-of-edit handler runs between these lines, so the locked ratio does not correct the
    // pair: 500 x 300 is not 16:9, yet it reaches the clip as typed.
    fixture.page.widthField()->setText(QStringLiteral("500"));
    fixture.page.heightField()->setText(QStringLiteral("300"));
    fixture.page.updateSubClipSize();
    // QRectF::topLeft() is the corner with the smaller y, here the lower left one at (0, 810). The
    // clip grows upwards from it to 810 + 300 = 1110, past the canvas top at 1080, so it matches
    // none of the named positions.
    EXPECT_EQ(fixture.camera->finalBounds(), QRectF(small.topLeft(), QSizeF(500, 300)));
    EXPECT_EQ(tagOf(fixture.page.sizePopUp()), KLCameraViewController::kCustomSizeId);
    EXPECT_EQ(tagOf(fixture.page.positionPopUp()), S::kNoPosition);

    fixture.page.widthField()->setText(QStringLiteral("17"));
    fixture.page.cancelSizeEditing();
    EXPECT_EQ(fixture.page.widthField()->text(), QStringLiteral("500")) << "refilled from the camera clip";
    EXPECT_EQ(fixture.page.heightField()->text(), QStringLiteral("300"));
}

TEST(KLCameraViewController, CancelRefillsFromTheOverlayNotTheScreenBelow)
{
    CameraPage fixture;
    // The screen gets the full canvas so that a refill from the wrong clip would read 1920, a
    // width the camera must not have; the last check confirms that the two differ.
    fixture.screen->setFinalBounds(QRectF(0, 0, 1920, 1080));
    fixture.page.setSize(KLCameraViewController::kCustomSizeId);
    fixture.page.widthField()->setText(QStringLiteral("1"));
    fixture.page.cancelSizeEditing();
    EXPECT_EQ(fixture.page.widthField()->text(), QString::number(qRound(fixture.camera->finalBounds().width())));
    EXPECT_NE(fixture.camera->finalBounds().width(), 1920);
}

TEST(KLCameraViewController, WithoutANaturalSizeTheLockIsOff)
{
    CameraPage fixture;
    const std::shared_ptr<KLMovieClip> overlay = movietest::clipOf(0, 4, 2, QRectF(10, 10, 300, 200));
    overlay->setLayerIndex(2);
    fixture.movie->manager().removeTimelineObject(fixture.camera);
    fixture.movie->manager().addTimelineObject(overlay);
    movietest::settle();
    // The stored setting asks for the lock, so an unticked and disabled box can only come from the
    // clip having no size to take a ratio from.
    KLUserDefaults::setBool(true, KLClipBoundsObject::kAspectRatioResizeKey);
    fixture.page.didPlayAtTime(0.5);
    // Fatal on failure, because everything below would otherwise be checked against the wrong
    // clip.
    ASSERT_EQ(fixture.page.tutorialClip(), overlay);
    fixture.page.setSize(KLCameraViewController::kCustomSizeId);
    EXPECT_FALSE(fixture.page.aspectRatioBox()->isChecked());
    EXPECT_FALSE(fixture.page.aspectRatioBox()->isEnabled());
    const QString height = fixture.page.heightField()->text();
    fixture.page.widthField()->setText(QStringLiteral("640"));
    fixture.page.widthDidEndEditing();
    fixture.page.setAspectRatioLocked(true);
    EXPECT_EQ(fixture.page.heightField()->text(), height) << "no division by a zero size";
}

TEST(KLCameraViewController, UntickingIncludeHidesTheCameraAndMarksTheDocument)
{
    CameraPage fixture;
    EXPECT_TRUE(fixture.page.includeBox()->isChecked());
    // Set to saved first, so that the false read afterwards is the work of setIncluded.
    fixture.document.setDocumentSaveState(true);
    fixture.page.setIncluded(false);
    EXPECT_FALSE(fixture.camera->visible());
    EXPECT_FALSE(fixture.document.documentSaveState());
    // A hidden camera still counts for the page: refreshed at the same time, the box stays
    // unticked.
    fixture.page.didPlayAtTime(0.5);
    EXPECT_FALSE(fixture.page.includeBox()->isChecked());
}

} // namespace
