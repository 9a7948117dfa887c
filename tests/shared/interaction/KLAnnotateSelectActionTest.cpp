/*
 * Runs the selection commands against a session and checks which annotations end up selected,
 * which notifications go out and which properties panel is bound. In the fixture a shape carries a
 * tool id, the panel source turns that id into a panel, and the log keeps the posted notifications
 * as text in order of arrival. Commands are built anew over one shared session, so the selection
 * has to live in the session. The last two tests cover the switch into selection mode and the
 * condition that enables the canvas command; the latter works on process-wide singletons and
 * clears them after every case.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLAnnotateSelectActionDatasource.h"
#include "shared/interaction/KLAnnotateAction.h"
#include "shared/interaction/KLCanvasSelectAction.h"
#include "shared/interaction/KLShapeObjectCreator.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

// The panels of two tools.
class PanelSource : public KLAnnotateSelectActionDatasource
{
public:
    std::shared_ptr<TestPanel> shapes = std::make_shared<TestPanel>();
    std::shared_ptr<TestPanel> lines = std::make_shared<TestPanel>();

    std::shared_ptr<KLPropertiesHandler> getPropertiesHandlerForTool(const QString &toolId) const override
    {
        // The two ids lead to separate panels, so the views counters tell which one was bound. An
        // id other than these two gives null.
        if (toolId == u"1001")
            return shapes;
        return toolId == u"1003" ? lines : nullptr;
    }
};

// The selection notifications as "name type count tool-ids".
class NotificationLog
{
public:
    NotificationLog()
    {
        for (const QString &name : { kAnnotationSelectionWillChangeNotification, kAnnotationSelectionChangedNotification }) {
            // The callbacks capture this and append to this very object, so the log must stay in
            // place while the tokens are held.
            mTokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this](const platform::Notification &note) {
                    const QString kind = note.name == kAnnotationSelectionChangedNotification ? QStringLiteral("changed")
                                                                                              : QStringLiteral("will");
                    // A key absent from userInfo reads as an invalid QVariant, which turns into an
                    // empty string, 0 or an empty list. A post without tools therefore ends in a
                    // bare space, as in "changed 0 0 ".
                    entries.append(QStringLiteral("%1 %2 %3 %4")
                                       .arg(kind, note.userInfo.value(kSelectActionType).toString())
                                       .arg(note.userInfo.value(kSelectedObjCnt).toULongLong())
                                       .arg(note.userInfo.value(kToolId).toStringList().join(u',')));
                }));
        }
    }
    QStringList entries;

private:
    // Declared after entries, so the tokens are destroyed before the list their callbacks write
    // to.
    std::vector<platform::ObserverToken> mTokens;
};

class SelectAction : public ::testing::Test
{
protected:
    // The shapes all cover the same square; position plays no part, because the commands are
    // handed objects or a container and never a point.
    std::shared_ptr<KLShapeObject> shape(const QString &toolId) const
    {
        auto made = fixture.addRectangle({ 0, 0, 10, 10 });
        made->setToolId(toolId);
        return made;
    }
    KLAnnotateSelectAction command() const { return KLAnnotateSelectAction(panels, fixture.session); }

    SessionFixture fixture;
    std::shared_ptr<PanelSource> panels = std::make_shared<PanelSource>();
    // Declared last, so it begins to listen only once the session fixture is built, and it is
    // destroyed before that fixture.
    NotificationLog log;
};

TEST_F(SelectAction, SelectingReplacesTheSelectionAndBindsTheNewOne)
{
    const auto a = shape(QStringLiteral("1001"));
    const auto b = shape(QStringLiteral("1003"));
    command().executeSelection({ b });
    // Selecting b has already posted its own entries; dropping them leaves only those of the
    // replacement to compare.
    log.entries.clear();

    command().executeSelection({ a });
    // The second field is 1 for annotations that leave the selection and 0 for those that enter
    // it. b leaves first with a changed entry alone, then a enters with a will and changed pair,
    // so listeners hear of the removal before the new selection.
    EXPECT_EQ(log.entries, QStringList({ "changed 1 1 1003", "will 0 1 1001", "changed 0 1 1001" }));
    EXPECT_EQ(fixture.session->selectedAnnotations(), KLAnnotationObjects({ a }));
    EXPECT_TRUE(a->selectionState());
    EXPECT_FALSE(b->selectionState());
    // Selecting b went to the lines panel, so the one view counted here belongs to a.
    EXPECT_EQ(panels->shapes->views, 1);
}

TEST_F(SelectAction, AnEmptySelectionIsPostedWithoutToolsOrAnnotations)
{
    command().executeSelection({ shape(QStringLiteral("1001")) });
    log.entries.clear();
    // The log prints a missing key and an empty list alike, so a second observer keeps the raw
    // map. Two changed notifications arrive, first for the shape that leaves and then for the
    // empty selection; the later one overwrites the earlier, and the optional stays empty if none
    // comes.
    std::optional<QVariantMap> changed;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kAnnotationSelectionChangedNotification, [&](const platform::Notification &note) { changed = note.userInfo; });

    command().executeSelection({});
    EXPECT_TRUE(fixture.session->selectedAnnotations().isEmpty());
    EXPECT_EQ(log.entries, QStringList({ "changed 1 1 1001", "will 0 0 ", "changed 0 0 " }));
    ASSERT_TRUE(changed);
    EXPECT_FALSE(changed->contains(kToolId));
    EXPECT_FALSE(changed->contains(kSelectedObjs));
}

TEST_F(SelectAction, OnlyASingleSelectionIsBoundToItsPanel)
{
    const auto a = shape(QStringLiteral("1001"));
    const auto c = shape(QStringLiteral("1003"));
    command().executeSelection({ a });
    command().executeAddSelection({ c });
    // The one view dates from selecting a alone. Adding c makes two selected, so neither panel is
    // bound, not even that of the newcomer.
    EXPECT_EQ(panels->shapes->views, 1);
    EXPECT_EQ(panels->lines->views, 0);
    command().executeDeselection({ c });
    EXPECT_EQ(panels->shapes->views, 2) << "the one left is bound again";
}

TEST_F(SelectAction, ALockedAnnotationDisablesItsPanel)
{
    const auto a = shape(QStringLiteral("1001"));
    // The lock is set before the selection, so it is already in force when the panel is bound.
    a->setLockState(true);
    command().executeSelection({ a });
    EXPECT_FALSE(panels->shapes->controlsEnabled);
}

TEST_F(SelectAction, InversionLeavesTheCanvasOutAndBindsNothing)
{
    const auto canvas = fixture.addCanvas({ 0, 0, 100, 100 });
    const auto x = shape(QStringLiteral("1001"));
    const auto y = shape(QStringLiteral("1001"));
    command().executeSelection({ x });
    // The counter is noted after x is bound, so the later comparison shows only what the inversion
    // adds.
    const int bound = panels->shapes->views;

    command().executeInvertSelectionOnAnnotationsContainer(*fixture.container);
    EXPECT_EQ(fixture.session->selectedAnnotations(), KLAnnotationObjects({ y }));
    EXPECT_FALSE(canvas->selectionState());
    // y is now the single selected annotation, which executeSelection would bind. Both shapes use
    // tool 1001, so such a bind would raise this very counter.
    EXPECT_EQ(panels->shapes->views, bound);
}

TEST_F(SelectAction, SelectAllTakesLockedOnesButNotTheCanvas)
{
    const auto canvas = fixture.addCanvas({ 0, 0, 100, 100 });
    const auto first = shape(QStringLiteral("1001"));
    const auto locked = shape(QStringLiteral("1001"));
    locked->setLockState(true);
    // One shape is selected beforehand to show that selecting all keeps it and lists it once: the
    // result is first and locked, in container order, with no duplicate.
    command().executeSelection({ first });

    command().executeSelectAllOnAnnotationsContainer(*fixture.container);
    EXPECT_EQ(fixture.session->selectedAnnotations(), KLAnnotationObjects({ first, locked }));
    EXPECT_FALSE(canvas->selectionState());
}

TEST_F(SelectAction, TheCanvasCommandSelectsOnlyTheCanvas)
{
    const auto canvas = fixture.addCanvas({ 0, 0, 100, 100 });
    const auto other = shape(QStringLiteral("1001"));
    int announced = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kActivateSelectToolActionNotification, [&](const platform::Notification &) { ++announced; });
    KLCanvasSelectAction action(panels, fixture.session);
    // A null annotation is accepted and announces nothing.
    action.execute(nullptr);
    EXPECT_EQ(announced, 0);
    // The canvas comes second in the list on purpose: it is picked out wherever it stands, and the
    // other annotation is dropped.
    action.executeSelection({ other, canvas });
    EXPECT_EQ(fixture.session->selectedAnnotations(), KLAnnotationObjects({ canvas }));
    action.execute(canvas);
    // The count spans both calls, so executeSelection and execute together announce the tool once.
    // Running execute on a canvas that is already selected leaves it selected.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(fixture.session->selectedAnnotations(), KLAnnotationObjects({ canvas }));
}

} // namespace

namespace {

TEST(AnnotateAction, PutsTheSessionIntoSelectionModeWithNothingSelected)
{
    SessionFixture fixture;
    const auto shape = fixture.addRectangle({ 0, 0, 10, 10 });
    // The session is first brought into the opposite state, with a creator active and a shape
    // selected, so that the select action has both a mode and a selection to change.
    fixture.activate(std::make_shared<KLShapeObjectCreator>(), { { QStringLiteral("kShapeTypeKey"), 0 } });
    fixture.session->activateCreatorMode();
    fixture.select({ shape });
    int announced = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kActivateSelectToolNotification, [&](const platform::Notification &) { ++announced; });
    QStringList engineRan;
    const platform::ObserverToken ran = platform::NotificationCenter::defaultCenter().addObserver(
        kKLToolDidExecuteNotification, [&](const platform::Notification &notification) {
            engineRan.append(notification.userInfo.value(kKLToolActionIdKey).toString());
        });
    KLAnnotateAction action;
    // One session serves as both datasource and delegate, so what the action changes can be read
    // back from that session.
    action.setDatasource(fixture.session);
    action.setDelegate(fixture.session);
    action.execute(3001);
    EXPECT_EQ(announced, 0) << "only the select action";
    EXPECT_EQ(engineRan, QStringList { QStringLiteral("3001") }) << "other actions are the engine's";
    EXPECT_EQ(fixture.session->selectedAnnotations(), KLAnnotationObjects({ shape }));
    action.execute(KLAnnotateAction::kSelectActionId);
    EXPECT_EQ(announced, 1);
    // Still one entry, from 3001: the select action is handled without the engine reporting an
    // execution.
    EXPECT_EQ(engineRan.size(), 1);
    EXPECT_TRUE(fixture.session->selectedAnnotations().isEmpty());
    EXPECT_TRUE(fixture.session->isSelectionMode());
    // No handler follows the current one in the stack, so the creator was replaced and does not
    // wait underneath.
    EXPECT_EQ(fixture.stack().nextEventHandler(fixture.current().get()), nullptr) << "in place of the creator";
}

// The main window, cropping or not.
class CroppingLayout : public KLMainLayout
{
public:
    explicit CroppingLayout(bool cropping) : mCropping(cropping) {}
    // These overrides are inert; the test varies nothing but the crop flag.
    void setEnabledToolbar(bool) override {}
    void validateToolbar() override {}
    bool hasAttachedSheet() const override { return false; }
    bool isInCropMode() const override { return mCropping; }

private:
    bool mCropping;
};

TEST(CanvasSelectAction, IsEnabledForAnImageDocumentTheWindowIsNotCropping)
{
    struct Case
    {
        const char *what;
        // Empty means that there is no active document at all, not a document of unknown type.
        std::optional<qint32> mediaType;
        // Empty means that no main layout is registered, while false registers one that is not
        // cropping. For an image both enable the command, so a missing window does not count as
        // cropping.
        std::optional<bool> cropping;
        bool enabled;
    };
    for (const Case &state : { Case { "no document", std::nullopt, std::nullopt, false },
                               Case { "a movie", kMovieMediaType, false, false },
                               Case { "an image, no main window", kImageMediaType, std::nullopt, true },
                               Case { "an image", kImageMediaType, false, true },
                               Case { "an image being cropped", kImageMediaType, true, false } }) {
        SCOPED_TRACE(state.what);
        std::shared_ptr<KLImageDocument> document;
        if (state.mediaType) {
            document = std::make_shared<KLImageDocument>();
            document->setDocumentMediaType(*state.mediaType);
        }
        KLEngine::sharedEngine().setActiveDocument(document);
        if (state.cropping)
            KLAppServices::appServices().registerServiceObject(std::make_shared<CroppingLayout>(*state.cropping),
                                                               kMainLayoutService);
        // EXPECT lets the loop body go on after a mismatch, so the cleanup below still runs. An
        // ASSERT would return here and leave the layout and document set for later tests.
        EXPECT_EQ(KLCanvasSelectAction::shouldEnable(), state.enabled);
        // Runs for every case, including those that registered no layout, so that no case inherits
        // the window of the one before.
        KLAppServices::appServices().unregisterService(kMainLayoutService);
        KLEngine::sharedEngine().setActiveDocument(nullptr);
    }
}

} // namespace
