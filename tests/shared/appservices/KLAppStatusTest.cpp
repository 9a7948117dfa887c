/*
 * Exercises the process-wide status object, which keeps the program's activity as a set of bits
 * and derives answers such as recording or publishing from them. Changes to the bits post a
 * notification, and some also call a pause handler; the fixture records both so that tests can
 * compare exact sequences. Modal state and toolbar switching go through fakes registered in
 * KLAppServices under the keys the status object looks up. Status object and registry outlive each
 * test, so the fixture clears the bits and removes the fakes.
 */
#include "shared/appservices/KLAppStatus.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLOtherProgram.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/NotificationCenter.h"
#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

struct FakeOtherProgram : KLOtherProgram
{
    bool modalWindow = false;
    bool sheet = false;
    bool tutorial = false;
    bool hasModalWindow() const override { return modalWindow; }
    bool hasAttachedSheet() const override { return sheet; }
    bool tutorialMode() const override { return tutorial; }
};

struct FakeMainLayout : KLMainLayout
{
    // Keeps each call in order rather than the last value, so that a test sees the toolbar go off
    // and on again, and not merely its final state.
    QList<bool> toolbarStates;
    int validations = 0;
    bool sheet = false;
    void setEnabledToolbar(bool enabled) override { toolbarStates.append(enabled); }
    void validateToolbar() override { ++validations; }
    bool hasAttachedSheet() const override { return sheet; }
};

// One received notification. The thread has to be noted inside the observer, since it cannot be
// found out afterwards.
struct Posted
{
    qint32 newStatus;
    bool onMainThread;
};

class KLAppStatusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before the handler and the observer are attached, so that bits left over from
        // earlier are not recorded as a change of this test.
        status.changeAppStatus(0);
        status.setPauseHandler([this](bool paused) { pauses.append(paused); });
        token = platform::NotificationCenter::defaultCenter().addObserver(
            kAppStatusChangeNotification, &status, [this](const platform::Notification &n) {
                posted.push_back({ n.userInfo.value(kNewStatusKey).toInt(),
                                   QThread::currentThread() == QCoreApplication::instance()->thread() });
            });
    }

    void TearDown() override
    {
        // Observer and pause handler both capture this, while the status object lives on. They are
        // detached before the bits are cleared, otherwise that change would be recorded too, and a
        // later one would reach a destroyed fixture.
        token.reset();
        status.setPauseHandler({});
        status.changeAppStatus(0);
        KLAppServices::appServices().unregisterService(kProxyService);
        KLAppServices::appServices().unregisterService(kMainLayoutService);
    }

    std::vector<qint32> postedBits() const
    {
        std::vector<qint32> bits;
        for (const Posted &p : posted)
            bits.push_back(p.newStatus);
        return bits;
    }

    KLAppStatus &status = KLAppStatus::appStatus();
    platform::ObserverToken token;
    std::vector<Posted> posted;
    QList<bool> pauses;
};

TEST_F(KLAppStatusTest, OneStatusPerProcess)
{
    EXPECT_EQ(&KLAppStatus::sharedAppStatus(), &status);
    static_assert(!std::is_copy_constructible_v<KLAppStatus>);
}

TEST_F(KLAppStatusTest, SetAddsBitsAndPostsThePassedBits)
{
    status.setAppStatus(KLAppStatus::Recording);
    EXPECT_EQ(status.getAppStatus(), 0x40);
    status.setAppStatus(KLAppStatus::Publishing);
    EXPECT_EQ(status.getAppStatus(), 0x140);
    // The notification carries the bits passed to the call, not the resulting set: the second post
    // says 0x100 although the status is 0x140 by then.
    EXPECT_EQ(postedBits(), (std::vector<qint32> { 0x40, 0x100 }));
    EXPECT_TRUE(pauses.isEmpty()) << "recording alone does not pause the window pool";
}

TEST_F(KLAppStatusTest, CaptureAndSessionBitsPauseAndResume)
{
    status.setAppStatus(KLAppStatus::RecordingSession);
    status.setAppStatus(KLAppStatus::Capture);
    // Clearing one pausing bit while another is still set must not call the handler. The two sets
    // gave true twice, and false follows only when the last of these bits goes.
    status.resetAppStatus(KLAppStatus::RecordingSession); // capture still runs
    EXPECT_EQ(pauses, (QList<bool> { true, true }));
    status.resetAppStatus(KLAppStatus::Capture);
    EXPECT_EQ(pauses, (QList<bool> { true, true, false }));
    EXPECT_EQ(status.getAppStatus(), 0);
}

TEST_F(KLAppStatusTest, ChangeReplacesTheWholeSet)
{
    status.setAppStatus(0x500);
    status.changeAppStatus(KLAppStatus::Capture);
    EXPECT_EQ(status.getAppStatus(), 0x02);
    EXPECT_EQ(postedBits(), (std::vector<qint32> { 0x500, 0x02 }));
    // The publish bits 0x500 do not call the pause handler; the single true comes from the
    // replacement by Capture.
    EXPECT_EQ(pauses, (QList<bool> { true }));
}

TEST_F(KLAppStatusTest, PartialResetClearsTheGivenBitsThatAreSet)
{
    status.setAppStatus(KLAppStatus::Publishing | KLAppStatus::Recording);
    posted.clear();
    // The status is 0x140 and the mask 0x500, so just 0x100 is there to clear: 0x140 without 0x500
    // leaves 0x40. A mask that is only partly set must still take effect.
    status.resetAppStatus(KLAppStatus::Publishing | KLAppStatus::PublishingContinues);
    EXPECT_EQ(status.getAppStatus(), 0x40) << "no publish bit may stay behind";
    EXPECT_FALSE(KLAppStatus::isPublishInProgress());
    EXPECT_EQ(postedBits(), (std::vector<qint32> { 0x500 })) << "the passed bits are announced";
}

TEST_F(KLAppStatusTest, NoNotificationWhenNothingChanged)
{
    status.setAppStatus(KLAppStatus::Recording);
    posted.clear();
    pauses.clear();
    // Each of the three calls leaves the status at 0x40: the bit to set is already there, the bit
    // to reset is not, and the replacement equals the current set.
    status.setAppStatus(KLAppStatus::Recording);
    status.resetAppStatus(KLAppStatus::Capture);
    status.changeAppStatus(KLAppStatus::Recording);
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(KLAppStatusTest, ChangeFromAnotherThreadIsPostedOnTheMainThread)
{
    // The thread is joined before the wait, so the change itself is over; what remains is the
    // post, which needs the main thread's event loop to run.
    std::thread([this] { status.setAppStatus(KLAppStatus::ExternalDeviceRecording); }).join();
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !posted.empty(); }));
    // Fatal on purpose, because front() on an empty vector is undefined.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted.front().newStatus, 0x200);
    EXPECT_TRUE(posted.front().onMainThread);
}

struct DerivedCase
{
    qint32 bits;
    bool prepare, recording, sessionActive, publishing;
};

TEST_F(KLAppStatusTest, DerivedAnswers)
{
    // 0x20 makes a session active without counting as recording, while 0x40 and 0x80 count as
    // both. 0x212 is 0x200, 0x10 and 0x02 together: external device recording and capture are
    // among them, and none of the four answers may turn true.
    const DerivedCase cases[] = {
        { 0x00, false, false, false, false },
        { 0x20, true, false, true, false },
        { 0x40, false, true, true, false },
        { 0x80, false, true, true, false },
        { 0x100, false, false, false, true },
        { 0x400, false, false, false, true },
        { 0x212, false, false, false, false },
    };
    for (const DerivedCase &c : cases) {
        SCOPED_TRACE(c.bits);
        // Replaces the whole set, so bits of the previous case do not add up with this one.
        status.changeAppStatus(c.bits);
        EXPECT_EQ(status.isPrepareForRecording(), c.prepare);
        EXPECT_EQ(status.isRecording(), c.recording);
        EXPECT_EQ(status.isRecordingSessionActive(), c.sessionActive);
        EXPECT_EQ(KLAppStatus::isPublishInProgress(), c.publishing);
    }
}

TEST_F(KLAppStatusTest, TutorialModeSwitchesTheToolbarAndPosts)
{
    const auto layout = std::make_shared<FakeMainLayout>();
    KLAppServices::appServices().registerServiceObject(layout, kMainLayoutService);
    int tutorialPosts = 0;
    const auto tutorialToken = platform::NotificationCenter::defaultCenter().addObserver(
        kTutorialModeChangeNotification, &status, [&](const platform::Notification &) { ++tutorialPosts; });

    status.setTutorialMode(true);
    EXPECT_TRUE(status.tutorialMode());
    status.setTutorialMode(false);
    EXPECT_FALSE(status.tutorialMode());
    // The toolbar gets the opposite of the mode: tutorial on disables it, tutorial off enables it.
    EXPECT_EQ(layout->toolbarStates, (QList<bool> { false, true }));
    EXPECT_EQ(layout->validations, 2);
    EXPECT_EQ(tutorialPosts, 2);
}

TEST_F(KLAppStatusTest, TutorialModeWithoutMainWindowStillSwitches)
{
    status.setTutorialMode(true);
    EXPECT_TRUE(status.tutorialMode());
    // Switched back by hand, because TearDown does not touch the tutorial mode and the status
    // object is shared with later tests.
    status.setTutorialMode(false);
}

TEST_F(KLAppStatusTest, ModalStateAsksTheOtherProgram)
{
    EXPECT_FALSE(status.modalStatus()) << "no link: this program alone";
    EXPECT_FALSE(status.modalSheet());

    const auto other = std::make_shared<FakeOtherProgram>();
    KLAppServices::appServices().registerServiceObject(other, kProxyService);
    EXPECT_FALSE(status.modalStatus());
    // Changed after registration and without telling the status object: the answer has to be asked
    // for anew on each call, not remembered.
    other->modalWindow = true;
    EXPECT_TRUE(status.modalStatus());
    other->sheet = true;
    EXPECT_TRUE(status.modalSheet());
}

TEST_F(KLAppStatusTest, ModalSheetOfThisProgramsMainWindow)
{
    // No other program is registered here, so a true answer can come only from this program's own
    // layout.
    const auto layout = std::make_shared<FakeMainLayout>();
    layout->sheet = true;
    KLAppServices::appServices().registerServiceObject(layout, kMainLayoutService);
    EXPECT_TRUE(status.modalSheet());
}

TEST_F(KLAppStatusTest, LaunchStageFollowsTheApplication)
{
    EXPECT_TRUE(status.isAppLaunchStageComplete()) << "the helper has no stages";
    bool complete = false;
    // Once a query is set, its current result is the answer; without one the stage counts as
    // complete.
    status.setLaunchStageQuery([&] { return complete; });
    EXPECT_FALSE(status.isAppLaunchStageComplete());
    complete = true;
    EXPECT_TRUE(status.isAppLaunchStageComplete());
    // The query refers to the local variable complete, so it must be gone before this function
    // returns; TearDown does not remove it.
    status.setLaunchStageQuery({});
}

} // namespace
