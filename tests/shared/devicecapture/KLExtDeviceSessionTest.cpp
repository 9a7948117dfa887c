/*
 * Checks how camera and microphone permissions combine into one answer and one guide, and how two
 * lists of device ids become connection notifications. The fake permissions answer before the
 * request returns, so results are compared right after the call, without an event loop.
 */
#include "shared/devicecapture/KLExtDeviceSession.h"
#include "shared/devicecapture/KLExtDeviceList.h"

#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

// Permissions whose states never change, even after a question was answered. A second check in the
// same session therefore meets the same states as the first and asks again.
class FixedPermissions : public KLMediaPermissions
{
public:
    FixedPermissions(Status video, Status audio, bool answer) : mVideo(video), mAudio(audio), mAnswer(answer) {}
    Status videoStatus() const override { return mVideo; }
    Status audioStatus() const override { return mAudio; }
    void requestVideo(std::function<void(bool)> answer) override
    {
        ++questions;
        answer(mAnswer);
    }
    void requestAudio(std::function<void(bool)> answer) override
    {
        ++questions;
        answer(mAnswer);
    }
    int questions = 0;

private:
    Status mVideo, mAudio;
    bool mAnswer;
};

} // namespace

TEST(KLExtDeviceSession, ThePermissionCheckDecidesAndOpensTheGuide)
{
    using S = KLMediaPermissions::Status;
    // The answer follows the camera alone: a refused microphone opens the guide but still grants.
    // The guide's media is 3 for the microphone, 4 for the camera and 7 when both are refused. Its
    // mode is 1 where the state was already Refused and 0 where the refusal came as the answer to
    // this question.
    const struct
    {
        const char *what;
        S video, audio;
        bool microphoneIsAudioOnly;
        bool answer;
        bool granted;
        int questions;
        QList<std::tuple<int, int, int>> guides; // session type, media, trigger mode
    } cases[] = {
        { "both authorized", S::Authorized, S::Authorized, true, false, true, 0, {} },
        { "the chosen source is no sound-only device", S::Authorized, S::Refused, false, false, true, 0, {} },
        { "microphone refused earlier", S::Authorized, S::Refused, true, false, true, 1, { { 1, 3, 1 } } },
        { "camera not yet asked, then refused", S::NotDetermined, S::Authorized, false, false, false, 1, { { 1, 4, 0 } } },
        { "both refused", S::Refused, S::Refused, true, false, false, 2, { { 1, 7, 1 } } },
    };
    for (const auto &c : cases) {
        // The selected microphone is "mic-1" in every case. Whether it counts as a sound-only
        // device depends on the list handed to startStreamingInView.
        platform::UserDefaults::standardUserDefaults()
            .setObject(QStringLiteral("mic-1"), kSelectedMicrophoneDeviceId)
            .ignore("the defaults of the test's own home");
        KLExtDeviceSession session;
        // Shared with the session, so that the test can reset and read the counter while the
        // session uses it.
        auto permissions = std::make_shared<FixedPermissions>(c.video, c.audio, c.answer);
        session.setPermissions(permissions);
        QList<std::tuple<int, int, int>> guides;
        session.setPermissionGuide([&](int type, int media, int mode) { guides.append({ type, media, mode }); });
        // Starting checks once; the check is then asked again on its own.
        session.startStreamingInView(nullptr, c.microphoneIsAudioOnly ? QStringList { "mic-1" } : QStringList {});
        guides.clear();
        permissions->questions = 0;
        // Left empty if the callback is never called, which then differs from an answer of false.
        std::optional<bool> granted;
        session.validateMedia([&](bool answer) { granted = answer; });
        EXPECT_EQ(granted, c.granted) << c.what;
        EXPECT_EQ(guides, c.guides) << c.what;
        EXPECT_EQ(permissions->questions, c.questions) << c.what;
    }
}

TEST(KLExtDeviceList, ChangesBecomeTheirNotifications)
{
    const QStringList before { "a", "b" };
    using Change = KLExtDeviceList::Change;
    EXPECT_EQ(KLExtDeviceList::changesOf(before, { "a", "b", "c" }, 2),
              (QList<Change> { { kWebCamConnectionNotification, "c", 2 } }));
    EXPECT_EQ(KLExtDeviceList::changesOf(before, { "b" }, 2),
              (QList<Change> { { kWebCamDisconnectionNotification, "a", 2 } }));
    // A replaced device is two changes, the old one leaving before the new one arrives.
    EXPECT_EQ(KLExtDeviceList::changesOf({ "m" }, { "n" }, 1),
              (QList<Change> { { kMicrophoneDisconnectionNotification, "m", 1 },
                               { kMicrophoneConnectionNotification, "n", 1 } }));
    EXPECT_TRUE(KLExtDeviceList::changesOf(before, before, 2).isEmpty());
}
