// The permission check before a recording, with the system's answers of the
// test's own: what is asked, which window opens with which media, what the
// stored assistant values keep, and what the recording is told.

#include "helper/recording/KLRecordingPermissionCheck.h"
#include "helper/recording/KLRecordingAssistantValues.h"

#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using Check = KLRecordingPermissionCheck;

// One run of the check: the stored values, the answers the system gives and what must come of
// them. In screenState 1 is granted, 2 refused before and 0 never asked for. microphoneAnswer
// counts only while the status is NotDetermined.
struct Case
{
    const char *name;
    QVariantMap stored;
    int microphoneStatus;
    bool microphoneAnswer;
    int screenState;
    bool screenGranted;
    // Expected:
    int windowMask; // -1: no window
    bool prompted;
    bool granted;
    bool askedFirst;
    // In sorted order, as QVariantMap::keys lists them.
    QStringList keptKeys;
};

} // namespace

TEST(KLRecordingPermissionCheck, AsksWhatIsNeededAndExplainsWhatWasRefusedBefore)
{
    // Two wishes that need the microphone and one that does not: after a refusal both audio keys
    // leave the store and the cursor's stays.
    const QVariantMap withMicrophone { { "RecordAudio", qint64(1) }, { "RecordSystemAudio", qint64(1) }, { "CaptureMouseCursor", qint64(1) } };
    const QList<Case> cases {
        { "the microphone asked for and refused: no window, the inputs are off", withMicrophone, Check::NotDetermined, false, 1, true, -1, false, true, false, { "CaptureMouseCursor" } },
        { "the screen refused before: the window with the screen's bit, then the prompt", {}, Check::Authorized, true, 2, false, Check::ScreenRefused, true, false, false, {} },
        { "nothing wanted, the screen granted: nothing asked", {}, Check::Authorized, true, 1, true, -1, false, true, false, {} },
        { "the screen never asked for", {}, Check::Authorized, true, 0, false, -1, false, false, true, {} },
        { "the microphone refused earlier: the window explains it", withMicrophone, 2, false, 1, true, Check::MicrophoneRefused, false, true, false, { "CaptureMouseCursor" } },
        { "this session's microphone: always allowed", withMicrophone, Check::Authorized, true, 1, true, -1, false, true, false, { "CaptureMouseCursor", "RecordAudio", "RecordSystemAudio" } },
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // The check takes its wishes from the store and removes the refused ones there, so each
        // case has to write its own values first.
        KLRecordingAssistantValues::save(each.stored);
        int window = -1;
        bool prompted = false;
        int microphoneRequests = 0;
        // The check reaches the system through these functions. Those that take a callback call it
        // at once, so no dialog opens and nobody has to answer.
        Check::System system;
        system.authorizationStatus = [&](Check::Medium) { return each.microphoneStatus; };
        system.requestAccess = [&](Check::Medium, std::function<void(bool)> answer) {
            ++microphoneRequests;
            answer(each.microphoneAnswer);
        };
        system.screenCaptureAuthorizationState = [&] { return each.screenState; };
        system.requestScreenAccess = [&](std::function<void(bool)> answer) { answer(each.screenGranted); };
        system.promptScreenAccess = [&] { prompted = true; };
        system.showPermissionWindow = [&](int mask, std::function<void()> closed) {
            window = mask;
            closed();
        };
        // Runs the postponed work immediately, which spares the test the wait.
        system.afterASecond = [](std::function<void()> work) { work(); };
        Check check(system);
        std::optional<std::pair<bool, bool>> answer;
        check.requestAccessWithCompletionHandler([&](bool granted, bool askedFirst) { answer = { granted, askedFirst }; });
        // The answer may arrive through the event loop. The test stops if none comes, because the
        // lines below read the optional.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(window, each.windowMask);
        EXPECT_EQ(prompted, each.prompted);
        EXPECT_EQ(answer->first, each.granted);
        EXPECT_EQ(answer->second, each.askedFirst);
        // Only an open status leads to a request; a decision already made is not asked for again.
        EXPECT_EQ(microphoneRequests, each.microphoneStatus == Check::NotDetermined ? 1 : 0);
        EXPECT_EQ(KLRecordingAssistantValues::load().keys(), each.keptKeys);
    }
}

TEST(KLRecordingPermissionCheck, TheWindowsMediaMask)
{
    // A missing microphone adds 3, a missing camera 4 and a screen refused before 8, so the sixth
    // case gives 3 + 8 = 11. Without mayAlert the microphone and the camera add nothing, as the
    // fifth case shows.
    const struct
    {
        bool microphone, camera, mayAlert, screenRefusedBefore;
        int mask;
    } cases[] = {
        { true, true, true, false, 0 },
        { false, true, true, false, 3 },
        { false, false, true, false, 7 },
        { true, false, true, false, 4 },
        { false, false, false, false, 0 },
        { false, true, true, true, 11 },
        { true, true, false, true, 8 },
    };
    for (const auto &each : cases)
        EXPECT_EQ(Check::mediaMask(each.microphone, each.camera, each.mayAlert, each.screenRefusedBefore), each.mask);
}
