/*
 * Checks the windows that explain how to grant access to microphone, camera and screen, and the
 * service that shows them. The first tests read the texts and drive KLPermissionUI directly:
 * session, media type and trigger are set first, then the window is shown and its numbered labels
 * and image views are read. The last two go through the shared service, which holds one window at
 * a time and reports its closing to a callback. They close the window they open, so that the
 * service is free for the next test.
 */
#include "shared/ui/KLPermissionAlertService.h"

#include "shared/ui/KLImageView.h"
#include "shared/ui/KLInterfaceImages.h"

#include "RecordingWorkspace.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A guidance window shown directly, without the service.
std::unique_ptr<KLPermissionUI> guidance(qint32 session, qint32 media, qint32 trigger = 1)
{
    // The three values are set before showWindow, which picks the window and its content from
    // them. It returns whether a window was shown.
    auto ui = std::make_unique<KLPermissionUI>();
    ui->setSessionType(session);
    ui->setMediaType(media);
    ui->setPermissionTrigger(trigger);
    EXPECT_TRUE(ui->showWindow());
    return ui;
}

// A run may carry no font at all, so that is tested before its weight.
bool hasBoldRun(const platform::AttributedString &text)
{
    for (const auto &run : text.runs())
        if (run.attributes.font && run.attributes.font->bold())
            return true;
    return false;
}

} // namespace

TEST(KLPermissionUI, EveryMediaTypeHasItsPictureAndTwoLinesOfGuidance)
{
    const struct
    {
        qint32 media;
        const char *image;
    } cases[] = {
        { 1, "image_microphone" },
        { 2, "image_microphone" },
        { 3, "image_microphone" },
        { 4, "image_camera" },
        { 5, "image_camera_microphone" },
        { 6, "image_camera_microphone" },
        { 7, "image_camera_microphone" },
        { 8, "image_screen_recording" },
        { 9, "image_screen_recording_mic" },
        { 10, "image_screen_recording_mic" },
        { 11, "image_screen_recording_mic" },
        { 12, "Image_screen_recording_camera" },
        { 15, "image_camera_mic_screen_recording" },
        { 16, "image_screen_recording" },
        { 13, "image_screen_recording" },
    };
    for (const auto &c : cases) {
        const KLPermissionUI::ScreenTexts texts = KLPermissionUI::screenRecordingTexts(c.media);
        EXPECT_EQ(texts.imageName, QString::fromLatin1(c.image)) << c.media;
        // Each picture exists in the bundle.
        EXPECT_FALSE(KLInterfaceImages::imageNamed(texts.imageName).isNull()) << c.image;
        // The first line ends with a colon and a space, and the label puts the second line after a
        // line break.
        EXPECT_TRUE(texts.firstLine.endsWith(QStringLiteral(": "))) << c.media;
        EXPECT_TRUE(texts.secondLine.startsWith(QStringLiteral("To allow access"))) << c.media;
    }
    // The Linux facts: the portal and X11 for the screen, the video group for
    // the camera, the sound server for audio.
    EXPECT_TRUE(KLPermissionUI::screenRecordingTexts(8).firstLine.contains(QStringLiteral("portal")));
    EXPECT_TRUE(KLPermissionUI::screenRecordingTexts(8).firstLine.contains(QStringLiteral("X11")));
    EXPECT_TRUE(KLPermissionUI::screenRecordingTexts(4).secondLine.contains(QStringLiteral("video group")));
    EXPECT_TRUE(KLPermissionUI::screenRecordingTexts(1).firstLine.contains(QStringLiteral("sound server")));
}

TEST(KLPermissionUI, AMicrophoneRequestShowsItsPictureTextsAndTheSoundSettingsButton)
{
    // Records the settings panels that get opened, so the click below can be checked through
    // workspace.opened.
    RecordingWorkspace::Scope workspace;
    const auto ui = guidance(kScreenRecordingSession, 1);
    EXPECT_EQ(ui->permissionImageView(1)->image().name(), QStringLiteral("image_microphone"));
    EXPECT_EQ(ui->permissionImageView(3)->image().name(), QStringLiteral("quit_pixmosa"));
    const KLPermissionUI::ScreenTexts texts = KLPermissionUI::screenRecordingTexts(1);
    EXPECT_EQ(ui->permissionLabel(4)->stringValue(), texts.firstLine + QLatin1Char('\n') + texts.secondLine);
    // The extra advice in label 7 belongs to combined requests such as media type 9; for the
    // microphone alone it stays hidden.
    EXPECT_FALSE(ui->permissionLabel(7)->isVisible());
    // Asserted before the click, since a hidden button would make the panel check below
    // meaningless.
    ASSERT_TRUE(ui->settingsButton()->isVisible());
    ui->settingsButton()->performClick();
    EXPECT_EQ(workspace.opened.panels, QList<platform::SettingsPanel> { platform::SettingsPanel::Sound });
}

TEST(KLPermissionUI, AScreenAndMicrophoneRequestAddsTheAdviceBelowWithItsBoldPhrase)
{
    RecordingWorkspace::Scope workspace;
    const auto ui = guidance(kScreenRecordingSession, 9);
    platform::Label *advice = ui->permissionLabel(7);
    ASSERT_TRUE(advice->isVisible());
    // Checks that some run is bold, not which words it covers.
    EXPECT_TRUE(hasBoldRun(advice->attributedStringValue()));
    EXPECT_TRUE(advice->stringValue().contains(QStringLiteral("xdg-desktop-portal")));
    // The second part follows the advice.
    EXPECT_GT(ui->permissionLabel(6)->geometry().top(), advice->geometry().bottom());
    // The desktop has no setting for screen sharing: no button.
    EXPECT_FALSE(ui->settingsPanel().has_value());
    EXPECT_FALSE(ui->settingsButton()->isVisible());
}

TEST(KLPermissionUI, ACameraSessionTellsWhatCannotBeRecordedAndHowToGiveAccess)
{
    // Trigger 0 gives the wording for access already refused; the phone case below passes 1 and
    // gets the asking one. Camera sessions use the double window, whereas screen sessions use the
    // single one.
    const auto ui = guidance(kCameraRecordingSession, 4, 0);
    EXPECT_TRUE(ui->doublePreferenceWindow()->isVisible());
    EXPECT_EQ(ui->permissionImageView(2)->image().name(), QStringLiteral("image_camera"));
    EXPECT_EQ(ui->permissionLabel(1)->stringValue(),
              QStringLiteral("As you have not given Pixmosa the access to camera, you\u2019ll not be able to record video "
                             "using the camera."));
    EXPECT_TRUE(ui->permissionLabel(2)->stringValue().contains(QStringLiteral("video group")));

    // Phones, asking.
    const auto phone = guidance(kPhoneScreenRecordingSession, 3, 1);
    EXPECT_TRUE(phone->permissionLabel(1)->stringValue().contains(QStringLiteral("iOS screen recording")));
    EXPECT_EQ(phone->permissionImageView(2)->image().name(), QStringLiteral("image_microphone"));
}

TEST(KLPermissionAlertService, CallsTheNewestCallerBackOnceWhenTheWindowCloses)
{
    RecordingWorkspace::Scope workspace;
    const auto service = KLPermissionAlertService::permissionAlertServiceHandler();
    // Each call hands out the same service, so state left by one test would reach the next.
    EXPECT_EQ(KLPermissionAlertService::permissionAlertServiceHandler(), service);
    QList<QString> calls;
    service->startAlertSession(kScreenRecordingSession, 8, 1, [&](bool closed) { calls.append(QStringLiteral("first %1").arg(closed)); });
    KLPermissionUI *shown = service->permissionUIController();
    ASSERT_NE(shown, nullptr);
    // A second request while shown reuses the window; only it is called back.
    service->startAlertSession(kScreenRecordingSession, 1, 1, [&](bool closed) { calls.append(QStringLiteral("second %1").arg(closed)); });
    // The same window object is kept and still describes media type 8, although the second request
    // asked for 1: a later request replaces the callback, not the content.
    EXPECT_EQ(service->permissionUIController(), shown);
    EXPECT_EQ(shown->mediaType(), 8);

    shown->singlePermissionWindow()->close();
    // Lets anything the close has queued run before the results are read.
    QCoreApplication::processEvents();
    // The bool is formatted as a number, so "second 1" means the second caller was told true. The
    // first caller hears nothing.
    EXPECT_EQ(calls, QList<QString> { QStringLiteral("second 1") });
    EXPECT_EQ(service->permissionUIController(), nullptr);
    // Stopping after the window has gone must not call back a second time.
    service->stopAlertSession();
    EXPECT_EQ(calls.size(), 1);
}

TEST(KLPermissionAlertService, ASessionWithoutAWindowIsAnsweredAtOnceAndLeavesTheServiceFree)
{
    const auto service = KLPermissionAlertService::permissionAlertServiceHandler();
    QList<bool> answers;
    // No window exists for session type 7. The answer false is expected straight after the call,
    // with no events processed in between.
    service->startAlertSession(7, 1, 1, [&](bool closed) { answers.append(closed); });
    EXPECT_EQ(answers, QList<bool> { false });
    EXPECT_EQ(service->permissionUIController(), nullptr);
    // The next request shows its window.
    service->startAlertSession(kCameraRecordingSession, 7, 1, [&](bool closed) { answers.append(closed); });
    ASSERT_NE(service->permissionUIController(), nullptr);
    service->permissionUIController()->doublePreferenceWindow()->close();
    QCoreApplication::processEvents();
    // The refused request gave false and the closed window true, each once.
    EXPECT_EQ(answers, (QList<bool> { false, true }));
}
