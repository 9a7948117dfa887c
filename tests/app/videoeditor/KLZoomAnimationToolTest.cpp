/*
 * Tests zoom animations from the rules for making one up to the panel that edits them. The first
 * tests call the creator's static functions with plain numbers and timeline objects: whether an
 * animation may begin at a time, and how long it gets. The panel tests then run a real movie with
 * one clip of 5 s, where checking a box goes through the creator to the timeline, and they read
 * the result back from the movie as well as from the controls. Alerts go to a recorder that
 * answers at once, so no test waits for a user.
 */
#include "app/videoeditor/KLVideoZoomAnimationPropertyHandler.h"
#include "app/videoeditor/KLZoomAnimationCreator.h"

#include "MovieTestSupport.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/timeline/KLTimelineEditing.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/NotificationCenter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Only the span and the type matter to the duration rule, so a plain timeline object stands in for
// a zoom animation.
std::shared_ptr<KLTimelineObject> spanOf(double start, double end)
{
    return std::make_shared<KLTimelineObject>(start, end, kKLZoomAnimationObjectType);
}

TEST(ZoomAnimationCreator, ValidationCodes)
{
    const KLTimelineObjectList clip { movietest::clipOf(0, 4.7) };
    struct Case
    {
        double time;
        bool animationSelected;
        bool clipsSelected;
        KLTimelineObjectList targets;
        int code;
    };
    // A selected animation or selected clips decide the code even with no targets. With a clip
    // ending at 4.7 s, a start at 4.5 leaves 0.2 s and is refused, while 4.4 leaves 0.3 s and is
    // allowed.
    const Case cases[] = {
        { 1, true, false, {}, KLZoomAnimationCreator::kMayCreate },
        { 1, false, true, {}, KLZoomAnimationCreator::kNoSelectedClipAtPlayHead },
        { 1, false, false, {}, KLZoomAnimationCreator::kNoTargetClip },
        { 4.5, false, false, clip, KLZoomAnimationCreator::kTooShortBeforeClipEnd },
        { 4.4, false, false, clip, KLZoomAnimationCreator::kMayCreate },
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLZoomAnimationCreator::validation(c.time, c.animationSelected, c.clipsSelected, c.targets), c.code) << c.time;
}

TEST(ZoomAnimationCreator, ANewAnimationEndsWhereTheNextOneBegins)
{
    EXPECT_DOUBLE_EQ(KLZoomAnimationCreator::creationDuration(2, {}), 1);
    // The full length of 1 s would reach 3 s. The next animation begins at 2.5 and still runs at
    // 3, so 0.5 s is left.
    EXPECT_DOUBLE_EQ(KLZoomAnimationCreator::creationDuration(2, { spanOf(2.5, 3.5) }), 0.5);
    EXPECT_DOUBLE_EQ(KLZoomAnimationCreator::creationDuration(2, { spanOf(2.5, 2.8) }), 1) << "over before 1 s later";
    // The span from 0 to 1 is over before the start and has no say; the one at 2.9 cuts the length
    // to 0.9 s.
    EXPECT_DOUBLE_EQ(KLZoomAnimationCreator::creationDuration(2, { spanOf(0, 1), spanOf(2.9, 4) }), 0.9);
}

// Records both kinds of alert in one list, so its size counts everything the user would have seen.
// askAlert() returns the preset answer at once.
class AskRecorder : public KLAlertPresenter
{
public:
    int answer = 0;
    QList<KLAlertRequest> asked;
    void presentAlert(const KLAlertRequest &alert) override { asked.append(alert); }
    int askAlert(const KLAlertRequest &alert) override
    {
        asked.append(alert);
        return answer;
    }
};

class ZoomPanel : public testing::Test
{
protected:
    ZoomPanel()
    {
        mMovie->manager().addTimelineObject(mClip);
        movietest::settle();
        // The presenter is shared by the whole process, so the destructor takes it out again;
        // otherwise later tests would still report to this recorder.
        KLAlertPresenter::setSharedPresenter(mAlerts);
        mPanel.setTimeManager(mMovie->timeManager());
        // The result isn't used, but the call comes before any test reads a check box, field or
        // label of the panel.
        mPanel.propertiesView();
    }
    ~ZoomPanel() override { KLAlertPresenter::setSharedPresenter(nullptr); }

    KLTimelineObjectList animations() const
    {
        return mMovie->manager().queries().movieTimelineObjectsOfType(kKLZoomAnimationObjectType);
    }

    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make();
    std::shared_ptr<KLMovieClip> mClip = movietest::clipOf(0, 5);
    std::shared_ptr<AskRecorder> mAlerts = std::make_shared<AskRecorder>();
    // Each of these members is built from the ones above it, and C++ initialises them in the order
    // of declaration, so the order must stay.
    KLTimelineEditing mEditing { mMovie };
    KLZoomAnimationCreator mCreator { mEditing, mMovie };
    KLVideoZoomAnimationPropertyHandler mPanel { mEditing, mCreator };
};

TEST_F(ZoomPanel, CheckingASideMakesAnAnimationAtThePlayHeadAndTheSliderSetsItsZoom)
{
    int compositionChanges = 0;
    const platform::ObserverToken changes = platform::NotificationCenter::defaultCenter().addObserver(
        KLCompositionInstructionDidChangeNotification, [&](const platform::Notification &) { ++compositionChanges; });
    // 0.4 s remain before the clip's end at 5 s: enough to be allowed, but less than the usual 1
    // s, so the animation is cut.
    mMovie->setMovieTime(4.6);
    mPanel.didCheckZoom(KLVideoZoomAnimationPropertyHandler::kZoomIn, true);
    ASSERT_EQ(animations().size(), 1);
    EXPECT_NEAR(animations().first()->start(), 4.6, 1e-6);
    EXPECT_NEAR(animations().first()->duration(), 0.4, 1e-6) << "cut at the clip's end";
    EXPECT_EQ(compositionChanges, 1);
    EXPECT_TRUE(mPanel.checkBox(KLVideoZoomAnimationPropertyHandler::kZoomIn)->isChecked());
    EXPECT_FALSE(mPanel.messageLabel()->isVisible());

    // The panel works in percent and the model in factors: 110 is stored as 1.1 and shown with two
    // decimals.
    mPanel.changeZoomValue(KLVideoZoomAnimationPropertyHandler::kZoomIn, 110);
    const auto zoom = std::dynamic_pointer_cast<KLMovieZoomAnimation>(animations().first());
    EXPECT_DOUBLE_EQ(zoom->zoomValue(), 1.1);
    EXPECT_EQ(mPanel.valueField(KLVideoZoomAnimationPropertyHandler::kZoomIn)->text(), QStringLiteral("110.00"));

    // Answer 1 is Cancel here. The existing animation must keep its kind, and the box just checked
    // must go back to unchecked.
    mAlerts->answer = 1;
    mPanel.didCheckZoom(KLVideoZoomAnimationPropertyHandler::kZoomOut, true);
    EXPECT_EQ(mAlerts->asked.size(), 1) << "the change of kind is asked first";
    EXPECT_EQ(zoom->zoomType(), quint64(KLVideoZoomAnimationPropertyHandler::kZoomIn)) << "Cancel keeps it";
    EXPECT_FALSE(mPanel.checkBox(KLVideoZoomAnimationPropertyHandler::kZoomOut)->isChecked());

    mPanel.didCheckZoom(KLVideoZoomAnimationPropertyHandler::kZoomIn, false);
    EXPECT_TRUE(animations().isEmpty()) << "unchecking removes it";
}

TEST_F(ZoomPanel, APlayHeadTooNearTheClipsEndIsRefusedWithItsReason)
{
    // 0.2 s remain, the same remainder that the validation cases refuse.
    mMovie->setMovieTime(4.8);
    mPanel.didCheckZoom(KLVideoZoomAnimationPropertyHandler::kZoomOut, true);
    EXPECT_TRUE(animations().isEmpty());
    EXPECT_FALSE(mPanel.checkBox(KLVideoZoomAnimationPropertyHandler::kZoomOut)->isChecked());
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false just
    // because the panel is never shown in this test.
    EXPECT_FALSE(mPanel.messageLabel()->isHidden());
    EXPECT_EQ(mPanel.messageLabel()->text(), KLVideoZoomAnimationPropertyHandler::messageForCode(3));
}

} // namespace
