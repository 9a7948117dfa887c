// The main window's web capture layout: how it opens by its information, the
// count of the images captured while it is up, undo and redo of the running
// selection, the browser's first-run tutorial it asks for, and its end.
#include "DocumentTestSupport.h"
#include "WebCaptureTestSupport.h"

#include "app/webcapture/KLWebBrowserAddressSource.h"
#include "app/webcapture/KLWebCaptureActionHandler.h"

#include "app/mainwindow/KLLayoutTutorialScheduler.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLDrawCustomButton.h"

#include "platform/ui/ActionItem.h"

#include "testsupport/ManualClock.h"
#include "testsupport/TestWebPages.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace documenttests;
using namespace webcapturetest;

namespace {

// The user's browser as the layout asks about it.
class FakeAddressSource : public KLWebBrowserAddressSource
{
public:
    QString activeWebBrowserURL() override
    {
        // Counts the questions, so a test can tell a mode that consults the user's browser from
        // one that leaves it alone.
        ++asked;
        return address;
    }
    QString getActiveBrowserName() const override { return QStringLiteral("Firefox"); }

    QString address;
    int asked = 0;
};

// The main window as far as the tutorial asks: which layout it shows.
class ShowingLayout : public KLMainLayout
{
public:
    qint32 activeLayout() const override { return active; }
    void setEnabledToolbar(bool) override {}
    void validateToolbar() override {}
    bool hasAttachedSheet() const override { return false; }

    qint32 active = kWebCaptureLayout;
};

// The fixture is the handler's delegate itself, so each end of a session shows as a step of
// `ended`. Tests run against pages served by `pages` and a clock that moves when told to.
class KLWebCaptureActionHandlerTest : public ::testing::Test, public KLWebCaptureActionHandlerDelegate
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pages.isServing());
        // The handler finds the browser's address through this service key, so the fake has to be
        // registered before a test calls loadUsingInfo.
        KLAppServices::appServices().registerServiceObject(source, kWebBrowserCaptureService);
        handler.setDelegate(this);
    }
    // The services are shared by the whole process; a source left registered would answer in the
    // tests that follow.
    void TearDown() override { KLAppServices::appServices().unregisterService(kWebBrowserCaptureService); }

    void didEndWebCaptureSession() override { ++ended; }
    QUrl shownAddress() const { return handler.browser().webView()->webView().url(); }
    // Asks the way a menu does: the action's name is put on a throwaway item and the handler says
    // whether that item may be chosen.
    bool enabled(const char *action)
    {
        QAction item;
        platform::ActionItem::setAction(&item, QString::fromLatin1(action));
        return handler.validateMenuItem(item);
    }

    // The order of these members matters. The handler keeps to the clock and the window to the
    // handler's browser, and members are destroyed in reverse, so the window hands its views back
    // while the browser still exists.
    TestOrganizer organizer;
    TestWebPages pages;
    std::shared_ptr<FakeAddressSource> source = std::make_shared<FakeAddressSource>();
    testsupport::ManualClock clock;
    KLWebCaptureActionHandler handler { clock };
    BrowserWindow window { handler.browser() };
    int ended = 0;
};

TEST_F(KLWebCaptureActionHandlerTest, WithoutAModeTheLayoutOpensThePageOfTheUsersBrowser)
{
    source->address = pages.url(QStringLiteral("/target.html")).toString();
    // An empty map has no mode key and acts as mode 0 does in the loop below: both ask the address
    // source.
    handler.loadUsingInfo({});
    EXPECT_EQ(source->asked, 1);
    EXPECT_TRUE(window.waitForAddress(pages.url(QStringLiteral("/target.html"))));

    // The unsupported marker and no answer open nothing.
    for (const QString &answer : { kBrowserUnsupportedErrorMarker, QString() }) {
        source->address = answer;
        handler.loadUsingInfo({ { KLWebCaptureActionHandler::kWebCaptureModeKey, 0 } });
        // The earlier page is still the one shown, which is why the loop runs after a successful
        // load and not on an empty view.
        EXPECT_EQ(shownAddress(), pages.url(QStringLiteral("/target.html")));
    }
    EXPECT_EQ(source->asked, 3);
}

TEST_F(KLWebCaptureActionHandlerTest, ModeOneOpensTheHomePageAndLargerModesNothing)
{
    // Mode 7 comes first, while the view has never loaded anything: an empty address then proves
    // that nothing was opened.
    handler.loadUsingInfo({ { KLWebCaptureActionHandler::kWebCaptureModeKey, 7 } });
    EXPECT_TRUE(shownAddress().isEmpty());
    handler.loadUsingInfo({ { KLWebCaptureActionHandler::kWebCaptureModeKey, 1 } });
    EXPECT_TRUE(window.waitForAddress(QUrl(KLKelvanoBrowser::homePageAddress())));
    EXPECT_EQ(source->asked, 0);
}

TEST_F(KLWebCaptureActionHandlerTest, TheWebArchiveOfACapturedPageOpensAgainFromItsDocument)
{
    KLUserDefaults::setInteger(1, kSaveWebArchiveState);
    handler.browser().loadBrowserUIWithURL(pages.url(QStringLiteral("/meta.html")).toString());
    ASSERT_TRUE(window.waitForPage());
    // Kept from the live page, to be compared with the title the archive shows once it is opened
    // again.
    const QString title = handler.browser().webView()->webView().title();
    // The observer has to exist before the capture starts, or the announcement of the new document
    // could be missed.
    CreatedDocuments created;
    handler.browser().handleWebPageCapture();
    ASSERT_TRUE(created.waitFor(1));
    KLUserDefaults::removeObjectForKey(kSaveWebArchiveState);
    const std::shared_ptr<KLImageDocument> document = created.documents.first();
    ASSERT_TRUE(document);
    ASSERT_FALSE(document->webArchivePath().isEmpty());

    // Two selected documents open nothing; the one selected opens its archive.
    KLEngine::sharedEngine().setSelectedDocuments({ document->documentKey(), QStringLiteral("Other") });
    // Another page is shown first, so that an archive opened by mistake would change the address,
    // and a later return to the captured page can be told from never having left it.
    handler.browser().loadBrowserUIWithURL(pages.url(QStringLiteral("/target.html")).toString());
    ASSERT_TRUE(window.waitForPage());
    handler.loadUsingInfo({ { KLWebCaptureActionHandler::kWebCaptureModeKey, 2 } });
    EXPECT_EQ(shownAddress(), pages.url(QStringLiteral("/target.html")));

    KLEngine::sharedEngine().setSelectedDocuments({ document->documentKey() });
    handler.loadUsingInfo({ { KLWebCaptureActionHandler::kWebCaptureModeKey, 2 } });
    // The address is tested first, so waitForPage runs once the archive is being shown and not for
    // the page that is still up from before.
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        return shownAddress().path().endsWith(QStringLiteral(".mhtml")) && window.waitForPage();
    }));
    EXPECT_EQ(handler.browser().webView()->webView().title(), title);
    // The engine is shared between tests, so the selection is emptied again.
    KLEngine::sharedEngine().setSelectedDocuments({});
}

TEST_F(KLWebCaptureActionHandlerTest, UndoAndRedoActOnTheRunningSelection)
{
    handler.browser().loadBrowserUIWithURL(pages.url(QStringLiteral("/target.html")).toString());
    ASSERT_TRUE(window.waitForPage());
    // A loaded page alone gives nothing to undo; the command needs a selection with an area in it.
    EXPECT_FALSE(enabled("undo:"));
    handler.browser().handleSelectionCapture();
    KLWebTransparentView *overlay = overlayOf(handler.browser());
    ASSERT_TRUE(overlay);
    // Marks one area, 100 wide and 60 high, which is the single step that undo and redo then move
    // over.
    drag(overlay, { 20, 20 }, { 120, 80 });
    const std::shared_ptr<KLWebCaptureController> &controller = handler.browser().getCaptureController();
    ASSERT_EQ(controller->getNumberOfAreaSelcted(), 1);

    EXPECT_TRUE(enabled("undo:"));
    handler.performAction(QStringLiteral("undo:"), nullptr);
    EXPECT_EQ(controller->getNumberOfAreaSelcted(), 0);
    EXPECT_TRUE(enabled("redo:"));
    handler.performAction(QStringLiteral("redo:"), nullptr);
    EXPECT_EQ(controller->getNumberOfAreaSelcted(), 1);
    // With the area back after redo, there is something to snap again.
    EXPECT_TRUE(handler.browser().interface().snapButton()->isEnabled());
}

TEST_F(KLWebCaptureActionHandlerTest, TheCountAddsUpTheCapturesAndTheEditingCommandsAreOff)
{
    // The setter adds to the count instead of replacing it: 3 and then 1 give 4, and
    // resetCaptureImageCount alone brings it back to 0.
    handler.setCaptureImageCount(3);
    handler.setCaptureImageCount(1);
    EXPECT_EQ(handler.getCaptureImageCount(), 4);
    handler.resetCaptureImageCount();
    EXPECT_EQ(handler.getCaptureImageCount(), 0);

    for (const char *action : { "undo:", "redo:", "cut:", "copy:", "paste:", "delete:", "selectAll:" })
        EXPECT_FALSE(enabled(action)) << action;
    handler.performUndo(); // nothing runs: nothing happens

    handler.browser().done(); // the browser's Exit
    EXPECT_EQ(ended, 1);
    // Ending is not remembered: a cancel after the browser's Exit tells the delegate a second
    // time, so `ended` goes from 1 to 2.
    handler.cancelWebCaptureSession();
    EXPECT_EQ(ended, 2);
}

TEST_F(KLWebCaptureActionHandlerTest, EachLoadAsksForTheBrowsersTutorialASecondLaterWhileTheLayoutStillShows)
{
    const auto layout = std::make_shared<ShowingLayout>();
    KLAppServices::appServices().registerServiceObject(layout, kMainLayoutService);
    QList<QPair<qint32, bool>> asked;
    // The scheduler is static and this closure refers to the local list, so it has to be replaced
    // before the test returns.
    KLLayoutTutorialScheduler::setScheduler([&asked](qint32 shown, bool force) { asked.append({ shown, force }); });
    // A mode that opens no page still counts as a load, which keeps the web view out of the
    // timing.
    const QVariantMap nothingToOpen { { KLWebCaptureActionHandler::kWebCaptureModeKey, 7 } };

    handler.loadUsingInfo(nothingToOpen);
    // The limit is tested from both sides: nothing at 999 ms, the request at exactly 1000 ms.
    clock.advance(std::chrono::milliseconds(999));
    EXPECT_TRUE(asked.isEmpty());
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(asked, (QList<QPair<qint32, bool>> { { KLMainLayout::kWebCaptureLayout, false } }));
    clock.advance(std::chrono::seconds(5));
    EXPECT_EQ(asked.size(), 1) << "asked once a load";

    // Another layout by then, or the layout ended: nothing is asked.
    handler.loadUsingInfo(nothingToOpen);
    // The layout changes after the load but before the second is over, so this checks that the
    // active layout is read when the time comes.
    layout->active = KLMainLayout::kOrganizerLayout;
    clock.advance(std::chrono::seconds(1));
    // Back to the capture layout, so that ending the session is the one reason left for the next
    // request to stay away.
    layout->active = KLMainLayout::kWebCaptureLayout;
    handler.loadUsingInfo(nothingToOpen);
    handler.terminateWebCaptureSession();
    EXPECT_FALSE(handler.isTutorialScheduled());
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(asked.size(), 1);

    // Takes away the closure over `asked` before that list goes out of scope.
    KLLayoutTutorialScheduler::setScheduler({});
    KLAppServices::appServices().unregisterService(kMainLayoutService);
}

} // namespace

// The main window lets the layout go as soon as the session ends, from
// inside the Exit button's click: the button goes with it.
class LayoutOwner : public KLWebCaptureActionHandlerDelegate
{
public:
    void didEndWebCaptureSession() override
    {
        // The window goes first, because its destructor still reaches the browser's views through
        // the handler.
        window.reset();
        handler.reset();
    }

    testsupport::ManualClock clock;
    std::unique_ptr<KLWebCaptureActionHandler> handler = std::make_unique<KLWebCaptureActionHandler>(clock);
    std::unique_ptr<BrowserWindow> window = std::make_unique<BrowserWindow>(handler->browser());
};

TEST(WebCaptureExit, ClickingExitEndsTheLayoutThatHoldsTheButton)
{
    TestOrganizer organizer;
    LayoutOwner owner;
    owner.handler->setDelegate(&owner);
    KLDrawCustomButton *exit = owner.handler->browser().interface().doneButton();
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner.window->window));

    // After this click `exit` points to a deleted button and may not be used; the check below
    // looks at the owner's handler instead.
    QTest::mouseClick(exit, Qt::LeftButton, {}, exit->rect().center());
    EXPECT_EQ(owner.handler, nullptr);
    QCoreApplication::processEvents(); // the click's deferred repaint finds no button
}
