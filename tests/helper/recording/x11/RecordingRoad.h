#pragma once

// A desktop for recordings made as a user makes them, through the helper's
// own record controller: an X server of the test's own with a window
// manager and a window of a program, a sound server whose microphone is a
// tone, and the steps of a recording (the assistant put up, its start
// button, the area dragged out, the movie once stopped).

#include "helper/recording/KLRecordingAssistant.h"
#include "helper/recording/KLRecordingAssistantWIndow.h"
#include "helper/recording/KLScreenRecordController.h"
#include "helper/recording/KLSelectionRecordController.h"
#include "helper/recording/KLVideoRecorderCreator.h"

#include "helper/capture/KLCaptureWindowController.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/av/MovieProbe.h"
#include "platform/sound/PulseSoundServer.h"
#include "platform/sound/SoundServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/TestDesktop.h"

#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

class Owner : public KLVideoDelegate
{
public:
    void recordingDidBegin() override { heard << "begin"; }
    void recordingDidEnterBlockingMode() override {}
    void recordingDidEndWithInfo(const KLRecordingResult &info) override
    {
        heard << "result";
        result = info;
    }
    void recordingDidEndwithError(const QVariantMap &) override { heard << "error"; }
    void recordDidCancelled() override { heard << "cancelled"; }

    QStringList heard;
    KLRecordingResult result;
};

// A desktop with a window manager and a sound server whose microphone is a tone.
class KLRecordingRoad : public ::testing::Test
{
protected:
    static constexpr QRect kProgramWindow { 100, 100, 900, 700 };
    static constexpr QRgb kProgramColour = 0xff2060d0;

    void SetUp() override
    {
        if (!PrivateSoundServer::isAvailable())
            GTEST_SKIP() << "no PulseAudio server program here";
        ASSERT_TRUE(sound.isRunning());
        sound.usePulseServer();
        platform::SoundServer::setShared(std::make_unique<platform::PulseSoundServer>());
        ASSERT_TRUE(desktop.startWindowManager());
        TestDesktop::WindowSpec window;
        window.rect = kProgramWindow;
        window.colour = kProgramColour;
        programWindow = desktop.createWindow(window);
        desktop.movePointer(QPoint(640, 512));
        desktop.sync();
        KLUserDefaults::setInteger(1, KLRecordingAssistant::kCountDownKey);
        KLUserDefaults::setObject(QVariantMap { { "RecordAudio", qint64(1) } }, "KelvanoRecordingAssistantValues");
    }
    void TearDown() override
    {
        made.reset();
        platform::SoundServer::setShared(nullptr);
    }

    // The controller of a record kind, its assistant put up.
    void prepare(qint64 kind)
    {
        made = KLVideoRecorderCreator::recorderForType(kind, owner, { [] { return QRect(1250, 0, 24, 24); }, {} });
        controller = dynamic_cast<KLScreenRecordController *>(made.get());
        ASSERT_NE(controller, nullptr);
        bool ready = false;
        controller->prepareWithCompletionHandler([&](bool granted, bool) { ready = granted; });
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return ready && controller->isRecoringPanelVisible(); }));
        assistant = dynamic_cast<KLRecordingAssistant *>(controller->recordAssistantController());
        ASSERT_NE(assistant, nullptr);
        ASSERT_TRUE(desktop.waitForApplication());
    }
    // The assistant's start button clicked: the overlays come.
    void startSelection()
    {
        const QPushButton *start = assistant->outlets().mStartRecordingButton;
        const auto overlaysShow = [&] {
            selection = dynamic_cast<KLSelectionRecordController *>(controller->selectionRecordController());
            return selection && selection->overlays() && selection->overlays()->isVisible();
        };
        // Clicked again only when a long while has shown no overlays: a click
        // that came before the window manager had put the assistant in place.
        bool shown = false;
        for (int click = 0; click < 3 && !shown; ++click) {
            desktop.click(start->mapToGlobal(start->rect().center()));
            shown = testsupport::processEventsUntil(overlaysShow);
        }
        ASSERT_TRUE(shown);
        ASSERT_TRUE(desktop.waitForApplication());
        EXPECT_FALSE(controller->isRecoringPanelVisible()) << "the assistant gives way to the overlays";
    }
    // The area dragged out with the first button over the overlays, as a hand moves it.
    void dragArea(const QRect &area)
    {
        desktop.movePointer(area.topLeft());
        desktop.pressButton();
        for (int step = 1; step <= 8; ++step)
            desktop.movePointer(area.topLeft() + QPoint(area.width(), area.height()) * step / 8);
        desktop.releaseButton();
        ASSERT_TRUE(desktop.waitForApplication());
    }
    // Recorded until the movie grows, then (after `meanwhile`, when given) stopped: the movie of the result.
    platform::Result<platform::MovieProbe> recordAWhile(const std::function<void()> &meanwhile = {})
    {
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return owner.heard.contains("begin"); }, std::chrono::seconds(20)));
        const QString movie = QDir(KLVideoRecorderCreator::temporaryRecordingFolder()).filePath("TEMP.pixmosa/Original/TEMP.mov");
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo(movie).size() > 20'000; }, std::chrono::seconds(20)));
        if (meanwhile)
            meanwhile();
        controller->stopRecording();
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return owner.heard.contains("result") || owner.heard.contains("error"); },
                                                    std::chrono::seconds(20)));
        EXPECT_EQ(owner.heard, (QStringList { "begin", "result" }));
        return platform::MovieProbe::open(owner.result.recordDocumentPath + "/Original/TEMP.mov");
    }

    PrivateSoundServer sound { { QStringLiteral("module-null-sink sink_name=Speakers"),
                                 QStringLiteral("module-sine-source source_name=Microphone rate=48000 frequency=880 "
                                                "source_properties=device.description=Microphone") } };
    TestDesktop desktop { ownDisplayName() };
    xcb_window_t programWindow = 0;
    Owner owner;
    std::unique_ptr<KLRecorderController> made;
    KLScreenRecordController *controller = nullptr;
    KLRecordingAssistant *assistant = nullptr;
    KLSelectionRecordController *selection = nullptr;
};
