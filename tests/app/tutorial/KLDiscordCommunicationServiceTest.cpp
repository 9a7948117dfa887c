// The invitation to the community at the end of a launch: when it is not
// offered at all, the prompt centred over the dimmed window while the launch
// waits for it, and what Join, Skip and Escape leave behind.
#include "RecordingWorkspace.h"

#include "app/tutorial/KLDimmingView.h"
#include "app/tutorial/KLDiscordCommunicationService.h"

#include "app/menus/KLCommunityInvite.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestPaths.h"
#include "testsupport/WidgetImage.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A desktop where no program takes an address.
class NoBrowser final : public platform::Workspace
{
public:
    // Fails for whatever address it is given, which is what makes Join fall back to a message in
    // the last test.
    platform::Error openURL(const QUrl &) override
    {
        return platform::Error(platform::kWorkspaceErrorDomain, platform::kWorkspaceCannotOpen);
    }
    bool canOpenSettings(platform::SettingsPanel) const override { return false; }
    platform::Error openSettings(platform::SettingsPanel) override
    {
        return platform::Error(platform::kWorkspaceErrorDomain, platform::kWorkspaceNoSettingsProgram);
    }
};

class CommunityPrompt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(900, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { KLAppStatus::appStatus().resetForTesting(); }

    // completions tells whether the launch was let go on: 0 means it is still waiting for an
    // answer to the prompt.
    void launch()
    {
        service->didTriggerAppLaunchWithInfo({}, [this] { ++completions; });
    }
    // The dimming view stands for the whole prompt here: once no such child is left in the window,
    // the prompt counts as gone.
    bool promptGone() const { return window.findChildren<KLDimmingView *>().isEmpty(); }

    QWidget window;
    // The feature switch is passed in explicitly, so these tests do not depend on the build's
    // setting. The window is supplied through a function, and being declared earlier it outlives
    // the service.
    std::unique_ptr<KLDiscordCommunicationService> service
        = std::make_unique<KLDiscordCommunicationService>(true, [this] { return &window; });
    int completions = 0;
};

} // namespace

TEST_F(CommunityPrompt, NothingIsOfferedWhenOffAlreadyOfferedBusyOrWithoutAWindow)
{
    const struct
    {
        const char *name;
        bool featureOn;
        bool shownBefore;
        qint32 busyBit;
        bool hasWindow;
        // The stored flag after the launch. A switch that is off or a busy program leaves it
        // unset, so the offer is still open for a later launch; a missing main window sets it
        // although nothing was shown.
        bool countsAsShown;
    } cases[] = {
        { "the switch off", false, false, 0, true, false },
        { "offered before", true, true, 0, true, true },
        { "a capture under way", true, false, KLAppStatus::Capture, true, false },
        { "a recording under way", true, false, KLAppStatus::Recording, true, false },
        { "no main window", true, false, 0, false, true },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Written for each row, because a launch can change the stored value and the next row
        // would start from it.
        KLUserDefaults::setDiscordPromptShown(testCase.shownBefore);
        // A busyBit of 0 means the program is idle.
        if (testCase.busyBit)
            KLAppStatus::appStatus().setAppStatus(testCase.busyBit);
        // The switch and the window function are given at construction, so each row needs a
        // service of its own.
        service = std::make_unique<KLDiscordCommunicationService>(
            testCase.featureOn, [this, &testCase]() -> QWidget * { return testCase.hasWindow ? &window : nullptr; });
        completions = 0;
        launch();
        // No events are processed since launch(), so the completion must have run inside the call.
        EXPECT_EQ(completions, 1) << "the launch goes on at once";
        EXPECT_TRUE(promptGone());
        EXPECT_EQ(KLUserDefaults::discordPromptShown(), testCase.countsAsShown);
        KLAppStatus::appStatus().resetForTesting();
    }
    EXPECT_FALSE(KLDiscordCommunicationService().window()) << "the build's switch is off";
}

TEST_F(CommunityPrompt, ThePromptWaitsCentredOverTheDimAndSkipKeepsTheJoinButton)
{
    // Starts from false, so the true found after Skip must have been written by it.
    KLUserDefaults::setShowDiscordJoinButton(false);
    int joined = 0;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        KLCommunityInvite::kUserJoinDiscordNotification, [&joined](const platform::Notification &) { ++joined; });
    launch();
    EXPECT_EQ(completions, 0) << "the launch waits";
    // Set as soon as the prompt appears, not when it is answered, so leaving without an answer
    // uses up the offer as well.
    EXPECT_TRUE(KLUserDefaults::discordPromptShown());
    ASSERT_TRUE(service->window());
    EXPECT_EQ(service->backgroundView()->geometry(), window.rect());
    // The placing may need a turn of the event loop. The dim fills window.rect(), so the prompt's
    // geometry and the window's rectangle can be compared directly.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        return service->window()->geometry().center() == window.rect().center();
    })) << "centred over the dim";
    const QImage shot = widgetImage(window);
    shot.save(testsupport::buildPath(QStringLiteral("tests/app/tutorial/community-prompt.png")));
    // The prompt's own dark colour inside, the dim outside it.
    EXPECT_EQ(QColor(shot.pixel(service->window()->geometry().topLeft() + QPoint(4, 4))).name(), QStringLiteral("#1d1f24"));

    // The window keeps its size: the prompt follows it to the middle.
    window.resize(1000, 700);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return service->window()->geometry().center() == window.rect().center(); }));

    // Skip lets the launch go on and keeps the join button on show, but posts no join
    // notification; the counter stays at 0.
    QTest::mouseClick(service->skipButton(), Qt::LeftButton);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(KLUserDefaults::showDiscordJoinButton());
    EXPECT_EQ(joined, 0);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return promptGone(); }));
}

TEST_F(CommunityPrompt, JoinOpensTheInvitationOnceAndHidesTheJoinButtons)
{
    // In place before the click, so that the invitation's address is collected in opened.urls and
    // can be compared.
    RecordingWorkspace::Scope workspace;
    int joined = 0;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        KLCommunityInvite::kUserJoinDiscordNotification, [&joined](const platform::Notification &) { ++joined; });
    launch();
    ASSERT_TRUE(service->joinButton());
    QTest::mouseClick(service->joinButton(), Qt::LeftButton);
    // Comparing the whole list also catches a second opening of the same address.
    EXPECT_EQ(workspace.opened.urls, QList<QUrl> { KLCommunityInvite::inviteUrl() });
    EXPECT_EQ(joined, 1);
    // The opposite of Skip: somebody who has joined is not shown the join button any more.
    EXPECT_FALSE(KLUserDefaults::showDiscordJoinButton());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return promptGone(); }));

    // Offered once in an installation's life, whatever the answer.
    service = std::make_unique<KLDiscordCommunicationService>(true, [this] { return &window; });
    // The switch is on and the window is there, so only the flag stored by the first launch can
    // hold the prompt back. The count reaches 2 because this launch goes on at once.
    launch();
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(promptGone());
}

TEST_F(CommunityPrompt, EscapeSkips)
{
    launch();
    ASSERT_TRUE(service->joinButton());
    // The key event goes to the Join button, which has the focus, and still has to count as Skip:
    // the launch goes on and the join button is kept.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    service->joinButton()->setFocus();
    QTest::keyClick(service->joinButton(), Qt::Key_Escape);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(KLUserDefaults::showDiscordJoinButton());
}

TEST_F(CommunityPrompt, WithoutABrowserJoinSaysSoAndKeepsTheJoinButtons)
{
    // The shared workspace serves the whole process, so it is given up again at the end of the
    // test.
    platform::Workspace::setShared(std::make_unique<NoBrowser>());
    int joined = 0;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        KLCommunityInvite::kUserJoinDiscordNotification, [&joined](const platform::Notification &) { ++joined; });
    launch();
    ASSERT_TRUE(service->joinButton());
    QTest::mouseClick(service->joinButton(), Qt::LeftButton);
    // A failed opening does not hold up the launch. What remains is the same as after Skip: the
    // join button stays and no notification is posted.
    EXPECT_EQ(completions, 1) << "the launch goes on";
    EXPECT_TRUE(KLUserDefaults::showDiscordJoinButton());
    EXPECT_EQ(joined, 0);
    QMessageBox *sheet = nullptr;
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        // The service hands out no pointer to the message, so it is looked for among the
        // application's visible top-level windows.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                sheet = box;
        return sheet != nullptr;
    })) << "nothing says that no browser took the invitation";
    // Closes the message before the window is destroyed. The search above uses EXPECT, not ASSERT,
    // so the test gets here and to the reset below even without a message, hence the check for
    // null.
    if (sheet)
        sheet->done(0);
    platform::Workspace::setShared(nullptr);
}
