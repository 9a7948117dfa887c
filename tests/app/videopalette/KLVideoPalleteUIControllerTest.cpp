/*
 * Runs the video palette against a small editor that supplies a selection and a panel per tool,
 * and records the notifications that tools cause. Commands come in through palette calls, engine
 * actions, timeline notifications, selections and tutorial hooks; the outcome is read from the
 * active tab, the active tool, the checked button and the displayed panel. Tab and tool affect
 * each other: a selection can change both, while an active transition or crop tool can hold the
 * tab. The recorded lists keep growing, so tests clear them right before the call whose reports
 * they compare.
 */
#include "app/videopalette/KLVideoPalleteUIController.h"
#include "app/videopalette/KLVideoCommonPropertiesHandler.h"
#include "app/videopalette/KLVideoPaletteNotifications.h"

#include <QCheckBox>

#include "app/inspectors/KLArrowPropertiesHandler.h"
#include "app/inspectors/KLPalletteTutorialHandler.h"
#include "app/inspectors/KLPalletteUIControllerDelegate.h"
#include "app/inspectors/KLShapePropertiesHandler.h"
#include "app/inspectors/KLVideoPropertyHandlerProtocol.h"
#include "app/timeline/markmode/KLMarkModeNotifications.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"

#include "InspectorsTestSupport.h"

#include "shared/annotations/KLStyledImageObject.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/interaction/KLImageObjectCreator.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "platform/foundation/NotificationCenter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHash>
#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;
using namespace inspectorstest;

// A tool's panel whose view is a plain label.
class ToolPanel : public KLPropertiesPanel
{
public:
    ToolPanel() : KLPropertiesPanel(QStringLiteral("ToolPanel"), QStringLiteral("toolPanel")) {}
    int saves = 0;
    // Counts the calls and stores nothing, which lets a test tell that leaving a tool saved its
    // panel exactly once.
    void saveProperties() override { ++saves; }

protected:
    QWidget *makeView() override { return new QLabel(QStringLiteral("tool")); }
};

// The editor around the palette: its selection and a panel per tool.
class Editor : public KLPalletteUIControllerDelegate
{
public:
    std::shared_ptr<KLAnnotationSelectionContainerInterface> selection;
    QHash<qint64, std::shared_ptr<KLPropertiesHandler>> panels;

    std::shared_ptr<KLAnnotationSelectionContainerInterface> annotationSelectionContainer() const override
    {
        return selection;
    }
    std::shared_ptr<KLPropertiesHandler> propertyHandlerForTool(qint64 toolId) const override
    {
        // A tool without an entry, such as 824, gets a null handler, because QHash::value()
        // returns a default-constructed pointer for a missing key.
        return panels.value(toolId);
    }
};

class VideoPalette : public testing::Test
{
protected:
    VideoPalette()
    {
        // The palette already exists at this point and holds a pointer to the editor, so the
        // selection and the panels can still be filled in before the document call below.
        editor.selection = fixture.session;
        editor.panels.insert(820, shapePanel);
        editor.panels.insert(822, arrowPanel);
        editor.panels.insert(KLVideoPalleteUIController::kTransitionTool, transitionPanel);
        editor.panels.insert(KLVideoPalleteUIController::kCropTool, cropPanel);
        palette.didChangeDocument(nullptr);
        // Whatever building the palette and setting the document reported is dropped, so a test
        // body begins with empty lists.
        engine.clear();
        resigned.clear();
    }

    static void post(const QString &name, const QVariantMap &info)
    {
        platform::NotificationCenter::defaultCenter().post(name, nullptr, info);
    }
    static void selectOnTimeline(const std::shared_ptr<KLTimelineObject> &object)
    {
        // Even a single object travels as a KLTimelineObjectList inside a QVariant; a receiver has
        // to unpack the same type, or it gets an empty list.
        post(kKLMovieTimeManagerDidUpdatSelectionNotification,
             { { kSelectActionType, 0 }, { kSelectedObjs, QVariant::fromValue(KLTimelineObjectList { object }) } });
    }
    // QButtonGroup::button() returns null for an id the group does not have, so the id must belong
    // to one of the group's buttons.
    bool isChecked(QButtonGroup *group, qint64 id) const { return group->button(int(id))->isChecked(); }
    QWidget *cutView() const
    {
        // The editor was given no cut panel, so the palette itself is asked for the handler. The
        // cast gives null for a handler that does not implement the protocol.
        const auto cut = std::dynamic_pointer_cast<KLVideoPropertyHandlerProtocol>(
            palette.propertyHandlerForTool(KLVideoPalleteUIController::kCutTool));
        return cut ? cut->propertiesView() : nullptr;
    }

    // The lists stand before the observers that write to them, and both stand before the palette.
    // Members are built in this order and destroyed in reverse, so the lists are there for as long
    // as a handler can run.
    QStringList engine;
    QStringList resigned;
    platform::ObserverToken engineObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLToolDidExecuteNotification,
        [this](const platform::Notification &note) { engine.append(note.userInfo.value(kKLToolActionIdKey).toString()); });
    platform::ObserverToken resignObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLToolWillResignNotification,
        [this](const platform::Notification &note) { resigned.append(note.userInfo.value(kKLToolActionIdKey).toString()); });
    StoreInstalled store;
    SessionFixture fixture;
    Editor editor;
    std::shared_ptr<KLShapePropertiesHandler> shapePanel
        = makePanel<KLShapePropertiesHandler>(QStringLiteral("KLShapePropertiesHandler"));
    std::shared_ptr<KLArrowPropertiesHandler> arrowPanel
        = makePanel<KLArrowPropertiesHandler>(QStringLiteral("KLArrowPropertiesHandler"));
    std::shared_ptr<ToolPanel> transitionPanel = std::make_shared<ToolPanel>();
    std::shared_ptr<ToolPanel> cropPanel = std::make_shared<ToolPanel>();
    const std::shared_ptr<KLVideoCommonPropertiesHandler> common = std::make_shared<KLVideoCommonPropertiesHandler>();
    // Has to stay the last member: it takes the address of editor and a copy of common, so both
    // must be built before it, and it is destroyed before the editor it points to.
    KLVideoPalleteUIController palette { nullptr, &editor, common };
};

TEST_F(VideoPalette, OpensOnTheMediaTabWithNoTool)
{
    EXPECT_EQ(palette.activePalletteType(), KLVideoPalleteUIController::kMediaTab);
    EXPECT_EQ(palette.activeVideoEditAction(), KLVideoPalleteUIController::kNoTool);
    // The constructor passed a null document, which leaves the tab control disabled. The tests
    // still change tabs, through switchToTab().
    EXPECT_FALSE(palette.tabControl()->isEnabled()) << "no document: nothing to edit";
    EXPECT_EQ(palette.toolsMatrix()->buttons().size(), 5);
    EXPECT_EQ(palette.annotationsMatrix()->buttons().size(), 6);
    EXPECT_EQ(palette.toolsMatrix()->id(palette.toolsMatrix()->buttons().first()), KLVideoPalleteUIController::kCutTool);
}

TEST_F(VideoPalette, AButtonStartsItsToolThroughTheEngineAndShowsItsPanel)
{
    palette.switchToTab(KLVideoPalleteUIController::kToolsTab);
    // The tab switch may report tools of its own; clearing both lists leaves just the reports of
    // the next call to compare.
    engine.clear();
    resigned.clear();
    palette.executeVideoEditActionTool(KLVideoPalleteUIController::kTransitionTool);
    EXPECT_EQ(engine, QStringList { "3117" });
    EXPECT_EQ(resigned, QStringList { "3006" }) << "the tool left is announced first";
    EXPECT_EQ(palette.displayedPropertiesView(), transitionPanel->propertiesView());

    engine.clear();
    // For a video tool, a repeated start stops before the engine. The annotation tool at the end
    // of this test behaves differently: its second start does reach the engine.
    palette.executeVideoEditActionTool(KLVideoPalleteUIController::kTransitionTool);
    EXPECT_TRUE(engine.isEmpty()) << "the active video tool again changes nothing";

    QList<int> markModeKinds;
    const platform::ObserverToken markMode = platform::NotificationCenter::defaultCenter().addObserver(
        kKLMarkModeSessionBeginTriggerNotification,
        [&](const platform::Notification &note) { markModeKinds.append(note.userInfo.value(kKLMarkModeSessionAction).toInt()); });
    // One call sets off a chain: the transition panel is saved, the cut tool asks for mark mode,
    // and that request in turn clears the active tool. So the tool is already none when the call
    // returns, while the cut panel stays on display.
    palette.executeVideoEditActionTool(KLVideoPalleteUIController::kCutTool);
    EXPECT_EQ(transitionPanel->saves, 1) << "leaving a tool saves its panel";
    EXPECT_EQ(markModeKinds, QList<int> { kKLMarkModeCut }) << "the cut tool asks for mark mode";
    EXPECT_EQ(palette.displayedPropertiesView(), cutView());
    EXPECT_EQ(palette.activeVideoEditAction(), KLVideoPalleteUIController::kNoTool)
        << "mark mode for a cut has begun: the range's panel stays, the tool has done its part";

    palette.switchToTab(KLVideoPalleteUIController::kAnnotationTab);
    EXPECT_EQ(palette.activeVideoEditAction(), KLVideoPalleteUIController::kNoTool) << "a tab switch leaves the tool";
    // The first start makes 822 the active tool; the list is cleared after it, so the single
    // report that follows belongs to the repeat.
    palette.executeVideoEditActionTool(822);
    engine.clear();
    palette.executeVideoEditActionTool(822);
    EXPECT_EQ(engine, QStringList { "822" }) << "the active annotation tool starts again";
    EXPECT_TRUE(isChecked(palette.annotationsMatrix(), 822));
    EXPECT_EQ(palette.displayedPropertiesView(), arrowPanel->propertiesView());
}

TEST_F(VideoPalette, TheEnginesReportsLightTheButtonOrClearTheTool)
{
    palette.switchToTab(KLVideoPalleteUIController::kAnnotationTab);
    engine.clear();
    // The action goes straight to the engine, and the palette learns of it from the engine's
    // report. It must take the tool over without executing it again, or the list would hold 824
    // twice.
    KLEngine::sharedEngine().executeAction(QStringLiteral("824"));
    EXPECT_EQ(palette.activeVideoEditAction(), 824) << "a tool started elsewhere becomes the active one";
    EXPECT_TRUE(isChecked(palette.annotationsMatrix(), 824));
    EXPECT_EQ(engine, QStringList { "824" }) << "without a second engine call";

    KLEngine::sharedEngine().executeAction(QStringLiteral("5000"));
    EXPECT_EQ(palette.activeVideoEditAction(), 824) << "an id outside the buttons is ignored";

    // 3006 is the id reported for no tool, so it also unchecks the button that 824 had lit.
    KLEngine::sharedEngine().executeAction(QStringLiteral("3006"));
    EXPECT_EQ(palette.activeVideoEditAction(), KLVideoPalleteUIController::kNoTool);
    EXPECT_FALSE(isChecked(palette.annotationsMatrix(), 824));

    // Sets up a tool that is active while the media tab is shown. On the annotation tab the same
    // 3006 report cleared the tool a few lines above; here it must leave the trim tool active.
    palette.switchToTab(KLVideoPalleteUIController::kToolsTab);
    palette.executeVideoEditActionTool(KLVideoPalleteUIController::kTransitionTool);
    palette.switchToTab(KLVideoPalleteUIController::kMediaTab);
    palette.triggerVideoEditAction(KLVideoPalleteUIController::kTrimTool);
    KLEngine::sharedEngine().executeAction(QStringLiteral("3006"));
    EXPECT_EQ(palette.activeVideoEditAction(), KLVideoPalleteUIController::kTrimTool)
        << "with the media tab shown the no-tool report changes nothing";
}

TEST_F(VideoPalette, MarkModeAndTriggerRequestsEndTheCutAndTrimTools)
{
    struct Case
    {
        qint64 tool;
        QString notification;
        unsigned kind;
        qint64 after;
    };
    // A begin request ends the cut tool but not the trim tool, which lasts until the end request.
    // The transition tool has no part in mark mode, so an end request leaves it active.
    const Case cases[] = {
        { KLVideoPalleteUIController::kCutTool, kKLMarkModeSessionBeginTriggerNotification, kKLMarkModeCut, KLVideoPalleteUIController::kNoTool },
        { KLVideoPalleteUIController::kTrimTool, kKLMarkModeSessionBeginTriggerNotification, kKLMarkModeTrim, KLVideoPalleteUIController::kTrimTool },
        { KLVideoPalleteUIController::kTrimTool, kKLMarkModeSessionEndTriggerNotification, kKLMarkModeTrim, KLVideoPalleteUIController::kNoTool },
        { KLVideoPalleteUIController::kCutTool, kKLMarkModeSessionEndTriggerNotification, kKLMarkModeCut, KLVideoPalleteUIController::kNoTool },
        { KLVideoPalleteUIController::kTransitionTool, kKLMarkModeSessionEndTriggerNotification, kKLMarkModeCut, KLVideoPalleteUIController::kTransitionTool },
    };
    palette.switchToTab(KLVideoPalleteUIController::kToolsTab);
    for (const Case &c : cases) {
        palette.executeVideoEditActionTool(c.tool);
        post(c.notification, { { kKLMarkModeSessionAction, c.kind } });
        EXPECT_EQ(palette.activeVideoEditAction(), c.after) << c.tool << " " << c.notification.toStdString();
        // Some rows finish with their tool still active. The second row leaves trim on, and
        // without this exit the third row's start of trim would be passed over as a repeat.
        palette.exitVideoEditAction();
    }

    palette.triggerVideoEditAction(KLVideoPalleteUIController::kCropTool);
    EXPECT_TRUE(palette.isCropMode());
    // This action knows nothing of the palette object, so the cleared tool and crop mode show that
    // the palette hears of it indirectly.
    KLVideoToolNoneAction().execute();
    EXPECT_EQ(palette.activeVideoEditAction(), KLVideoPalleteUIController::kNoTool);
    EXPECT_FALSE(palette.isCropMode());
}

TEST_F(VideoPalette, TabRequestsOfTheTimeline)
{
    // The notification's name also serves as the key of the requested tab, and the tab is sent as
    // a string. "3" opens the audio tab and "0" the media tab.
    post(kSwitchToAudioTabAction, { { kSwitchToAudioTabAction, QStringLiteral("3") }, { kShouldTriggerMuteAction, 1 } });
    EXPECT_EQ(palette.activePalletteType(), KLVideoPalleteUIController::kAudioTab);
    post(kSwitchToAudioTabAction, { { kSwitchToAudioTabAction, QStringLiteral("0") } });
    EXPECT_EQ(palette.activePalletteType(), KLVideoPalleteUIController::kMediaTab);

    palette.switchToTab(KLVideoPalleteUIController::kToolsTab);
    palette.executeVideoEditActionTool(KLVideoPalleteUIController::kTransitionTool);
    // The same "0" opened the media tab a moment ago; what differs now is the active transition
    // tool, which holds the tools tab.
    post(kSwitchToAudioTabAction, { { kSwitchToAudioTabAction, QStringLiteral("0") } });
    EXPECT_EQ(palette.activePalletteType(), KLVideoPalleteUIController::kToolsTab)
        << "the transition tool keeps the tools tab";
    post(kSwitchToAudioTabAction, { { kSwitchToAudioTabAction, QStringLiteral("2") } });
    EXPECT_EQ(palette.activePalletteType(), KLVideoPalleteUIController::kToolsTab) << "other tabs are not asked for";

    EXPECT_EQ(palette.activeTab(), KLVideoPalleteUIController::kToolsTab);
    // A tab number past the end is accepted and limited: 9 becomes the camera tab.
    palette.switchToTab(9);
    EXPECT_EQ(palette.activePalletteType(), KLVideoPalleteUIController::kCameraTab) << "clamped to the last tab";
}

TEST_F(VideoPalette, OneTimelineObjectOpensItsTabAndTool)
{
    auto transition = std::make_shared<KLTimelineObject>(0, 1, kKLTransitionObjectType);
    selectOnTimeline(transition);
    EXPECT_EQ(palette.activePalletteType(), KLVideoPalleteUIController::kToolsTab);
    EXPECT_EQ(palette.activeVideoEditAction(), KLVideoPalleteUIController::kTransitionTool);
    engine.clear();
    // Selecting the same object again must not restart its tool, which is why the list was cleared
    // after the first selection.
    selectOnTimeline(transition);
    EXPECT_TRUE(engine.isEmpty()) << "the transition tool already active is not started again";

    auto camera = std::make_shared<KLMovieClip>();
    // With layer index 1 the clip is taken for a camera clip, the kind that opens the camera tab
    // once no tool holds the tools tab.
    camera->setLayerIndex(1);
    selectOnTimeline(camera);
    EXPECT_EQ(palette.activePalletteType(), KLVideoPalleteUIController::kToolsTab)
        << "a camera clip while the transition tool is active";
    palette.exitVideoEditAction();
    // The very same clip is selected again, so the different result comes from the tool having
    // been left.
    selectOnTimeline(camera);
    EXPECT_EQ(palette.activePalletteType(), KLVideoPalleteUIController::kCameraTab);

    palette.switchToTab(KLVideoPalleteUIController::kAnnotationTab);
    palette.executeVideoEditActionTool(822);
    // Unlike the transition tool above, an active annotation tool does not hold its tab: the audio
    // object changes the tab and ends the tool as well.
    selectOnTimeline(std::make_shared<KLTimelineObject>(0, 1, kKLAudioClipObjectType));
    EXPECT_EQ(palette.activePalletteType(), KLVideoPalleteUIController::kAudioTab);
    EXPECT_EQ(palette.activeVideoEditAction(), KLVideoPalleteUIController::kNoTool) << "sound leaves the annotation tool";
}

TEST_F(VideoPalette, SelectedAnnotationsShowTheirToolsPanelOrTheCommonPanel)
{
    const auto first = fixture.addRectangle({ 10, 10, 50, 50 });
    const auto second = fixture.addRectangle({ 100, 10, 50, 50 });
    // The tool id is a string on the annotation but a number in the editor's panels; "820" leads
    // to the shape panel stored under 820.
    first->setToolId(QStringLiteral("820"));
    second->setToolId(QStringLiteral("820"));

    fixture.select({ first });
    EXPECT_EQ(palette.activePalletteType(), KLVideoPalleteUIController::kAnnotationTab);
    EXPECT_EQ(palette.activeVideoEditAction(), 820) << "the annotation's tool, through the engine";
    EXPECT_TRUE(isChecked(palette.annotationsMatrix(), 820));
    EXPECT_EQ(palette.displayedPropertiesView(), shapePanel->propertiesView());

    // Both annotations belong to tool 820, and still the common panel replaces the shape panel:
    // the number selected decides, not whether the tools differ.
    fixture.select({ first, second });
    ASSERT_EQ(palette.displayedPropertiesView(), common->propertiesView()) << "several: the video common panel";
    QStringList sections;
    for (const auto &section : common->outlineView()->sections())
        sections.append(section->name);
    EXPECT_FALSE(sections.contains(QStringLiteral("Shadow"))) << sections.join(u',').toStdString();
    EXPECT_TRUE(sections.contains(QStringLiteral("Properties")));
    // isVisibleTo() asks whether the box would show if the panel did, so the check works without a
    // window on screen.
    ASSERT_TRUE(common->shadowStateCheckBox()->isVisibleTo(common->propertiesView())) << "a check box in its place";
    // The expected state is taken before the click, as the opposite of the first annotation's, so
    // the test does not depend on the shadow setting a new rectangle starts with.
    const bool shadow = !first->shadowCheck();
    common->shadowStateCheckBox()->click();
    EXPECT_EQ(first->shadowCheck(), shadow) << "the check box reaches every selected annotation";
    EXPECT_EQ(second->shadowCheck(), shadow);

    palette.switchToTab(KLVideoPalleteUIController::kToolsTab);
    palette.executeVideoEditActionTool(KLVideoPalleteUIController::kCropTool);
    // Selecting this annotation opened the annotation tab and the shape panel at the start of the
    // test. With the crop tool active, neither the tab nor the displayed panel may change.
    fixture.select({ first });
    EXPECT_EQ(palette.activePalletteType(), KLVideoPalleteUIController::kToolsTab) << "the crop tool keeps its tab";
    EXPECT_EQ(palette.displayedPropertiesView(), cropPanel->propertiesView());
}

// The pictures' opacity is in the common panel only while pictures are
// selected, shows their shared value and changes every one of them.
TEST_F(VideoPalette, TheCommonPanelOffersThePicturesOpacityWhilePicturesAreSelected)
{
    const auto shape = fixture.addRectangle({ 10, 10, 50, 50 });
    const auto otherShape = fixture.addRectangle({ 10, 100, 50, 50 });
    shape->setToolId(QStringLiteral("820"));
    otherShape->setToolId(QStringLiteral("820"));
    // Places a new unlocked picture with the given opacity in the fixture and returns it, so a
    // test can select it and read the opacity back.
    const auto picture = [this](double opacity) {
        auto image = std::make_shared<KLStyledImageObject>();
        image->moveToLocation({ 150, 150 });
        image->setSize({ 40, 30 });
        image->setImageOpacity(opacity);
        image->setLockState(false);
        fixture.place(image);
        return image;
    };
    const auto first = picture(0.5);
    const auto second = picture(0.8);
    // One reference serves the whole test, since the selections below change what this row shows
    // and whether it shows, not which row it is.
    const KLSliderRow &opacity = common->imageOpacity();

    fixture.select({ shape, first, second });
    ASSERT_EQ(palette.displayedPropertiesView(), common->propertiesView());
    EXPECT_TRUE(opacity.slider->isVisibleTo(common->propertiesView()));
    EXPECT_EQ(opacity.readOut->text(), QStringLiteral("--")) << "two opacities";
    // The slider counts in percent and the pictures in fractions, so 30 becomes 0.3. Both pictures
    // take it, whatever they had before (0.5 and 0.8), and the rectangle in the selection does not
    // get in the way.
    opacity.slider->setValue(30);
    EXPECT_DOUBLE_EQ(first->imageOpacity(), 0.3);
    EXPECT_DOUBLE_EQ(second->imageOpacity(), 0.3);

    // The pictures agree now, so the read-out gives a number where it had "--" for 0.5 and 0.8.
    fixture.select({ first, second });
    EXPECT_EQ(opacity.readOut->text(), QStringLiteral("30%"));
    // Two shapes are needed here: a single one would bring up its own tool's panel, and the hidden
    // row would say nothing about the common one.
    fixture.select({ shape, otherShape });
    ASSERT_EQ(palette.displayedPropertiesView(), common->propertiesView());
    EXPECT_FALSE(opacity.slider->isVisibleTo(common->propertiesView())) << "no picture selected";
}

TEST_F(VideoPalette, TheGivenPagesShowOnTheirTabs)
{
    // These labels live on the stack although the palette gives them a parent. They are destroyed
    // at the end of the test body, before the fixture's palette, and a dying QWidget takes itself
    // out of its parent, so no parent deletes them a second time.
    QLabel media(QStringLiteral("media"));
    QLabel audio(QStringLiteral("audio"));
    palette.setPageForTab(KLVideoPalleteUIController::kMediaTab, &media);
    palette.setPageForTab(KLVideoPalleteUIController::kAudioTab, &audio);
    EXPECT_EQ(media.parentWidget() != nullptr, true) << "the media tab shown takes its new page at once";
    EXPECT_FALSE(media.isHidden());

    palette.switchToTab(KLVideoPalleteUIController::kAudioTab);
    // isHidden() speaks of the widget's own state rather than its window's, so it tells the pages
    // apart even when no window is open.
    EXPECT_TRUE(media.isHidden());
    EXPECT_FALSE(audio.isHidden());
    EXPECT_EQ(palette.pageForTab(KLVideoPalleteUIController::kAudioTab), &audio);

    palette.switchToTab(KLVideoPalleteUIController::kCameraTab);
    ASSERT_NE(palette.pageForTab(KLVideoPalleteUIController::kCameraTab), nullptr) << "an empty page until one is given";
    EXPECT_TRUE(audio.isHidden());

    // The tools and annotation tabs hold the button groups, so a page offered for the tools tab is
    // turned away and the tab keeps its own.
    palette.setPageForTab(KLVideoPalleteUIController::kToolsTab, &media);
    EXPECT_NE(palette.pageForTab(KLVideoPalleteUIController::kToolsTab), &media) << "the buttons' pages are the palette's";
}

} // namespace

TEST_F(VideoPalette, TheTutorialSwitchesTheTabsAndStartsTheImageToolAsAClickWould)
{
    // tutorialHandler() returns a more general type, and the hooks used below belong to the video
    // interface, so the cast has to succeed before going on.
    auto *hooks = dynamic_cast<KLVideoPalletteTutorialHandler *>(palette.tutorialHandler());
    ASSERT_TRUE(hooks);
    using Switch = void (KLVideoPalletteTutorialHandler::*)();
    // The order makes every step a real change: the palette opens on the media tab, and no entry
    // asks for the tab that the one before it left open. The tab is then read both from the
    // palette and through the hooks.
    const std::pair<Switch, qint64> switches[] = {
        { &KLVideoPalletteTutorialHandler::switchToToolsTab, KLVideoPalleteUIController::kToolsTab },
        { &KLVideoPalletteTutorialHandler::switchToAudioTab, KLVideoPalleteUIController::kAudioTab },
        { &KLVideoPalletteTutorialHandler::switchToCameraTab, KLVideoPalleteUIController::kCameraTab },
        { &KLVideoPalletteTutorialHandler::switchToMediaTab, KLVideoPalleteUIController::kMediaTab },
        { &KLVideoPalletteTutorialHandler::switchToAnnotationTab, KLVideoPalleteUIController::kAnnotationTab },
    };
    for (const auto &[switchTo, tab] : switches) {
        SCOPED_TRACE(tab);
        (hooks->*switchTo)();
        EXPECT_EQ(palette.activePalletteType(), tab);
        EXPECT_EQ(hooks->activeTab(), tab);
    }
    engine.clear();
    // As with a click, the engine reports the tool exactly once and the matching button in the
    // annotation group ends up checked.
    hooks->switchToVideoEditImageAnnotationTool();
    EXPECT_EQ(engine, QStringList { "827" });
    EXPECT_TRUE(isChecked(palette.annotationsMatrix(), KLVideoPalleteUIController::kImageTool));
    EXPECT_EQ(hooks->hasAudioTracks(), false) << "no movie, no audio page";
    EXPECT_EQ(hooks->hasTutorialVideo(), false);
}
