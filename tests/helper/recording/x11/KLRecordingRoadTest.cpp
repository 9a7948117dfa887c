// A recording made as a user makes one, through the helper's own record
// controller: the assistant put up centred, its start button clicked, an
// area of 640 × 360 dragged out over the overlays, Return, the count-down,
// the recording, its stop, and the movie in its document folder.

#include "helper/recording/KLRecordingAssistant.h"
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
#include "testsupport/XKeysyms.h"

#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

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

} // namespace

TEST(KLRecordingRoad, AnAreaDrawnUnderTheAssistantIsRecordedIntoAMovie)
{
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    PrivateSoundServer sound({ QStringLiteral("module-null-sink sink_name=Speakers"),
                               QStringLiteral("module-sine-source source_name=Microphone rate=48000 frequency=880 "
                                              "source_properties=device.description=Microphone") });
    ASSERT_TRUE(sound.isRunning());
    sound.usePulseServer();
    platform::SoundServer::setShared(std::make_unique<platform::PulseSoundServer>());
    TestDesktop desktop(ownDisplayName());
    ASSERT_TRUE(desktop.startWindowManager());
    TestDesktop::WindowSpec window;
    window.rect = QRect(100, 100, 900, 700);
    window.colour = 0xff2060d0;
    desktop.createWindow(window);
    desktop.movePointer(QPoint(640, 512));
    desktop.sync();
    KLUserDefaults::setInteger(1, KLRecordingAssistant::kCountDownKey);
    KLUserDefaults::setObject(QVariantMap { { "RecordAudio", qint64(1) } }, "KelvanoRecordingAssistantValues");

    Owner owner;
    std::unique_ptr<KLRecorderController> made
        = KLVideoRecorderCreator::recorderForType(9, owner, { [] { return QRect(1250, 0, 24, 24); }, {} });
    auto *controller = dynamic_cast<KLScreenRecordController *>(made.get());
    ASSERT_NE(controller, nullptr);
    bool ready = false;
    controller->prepareWithCompletionHandler([&](bool granted, bool) { ready = granted; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return ready && controller->isRecoringPanelVisible(); }));
    auto *assistant = dynamic_cast<KLRecordingAssistant *>(controller->recordAssistantController());
    ASSERT_NE(assistant, nullptr);
    ASSERT_TRUE(desktop.waitForApplication());
    const QRect frame = assistant->frame().toRect();
    EXPECT_LE(std::abs(frame.center().x() - 640), 2) << "centred on the display under the pointer";
    EXPECT_LE(std::abs(frame.center().y() - 512), 2);
    QDir().mkpath(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS));
    desktop.shownScreen(QRect(0, 0, 1280, 1024)).save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/assistant-on-the-desktop.png"));

    const QPushButton *start = assistant->outlets().mStartRecordingButton;
    desktop.click(start->mapToGlobal(start->rect().center()));
    auto *selection = dynamic_cast<KLSelectionRecordController *>(controller->selectionRecordController());
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return selection->overlays() && selection->overlays()->isVisible(); }));
    ASSERT_TRUE(desktop.waitForApplication());
    EXPECT_FALSE(controller->isRecoringPanelVisible()) << "the assistant gives way to the overlays";

    const QPoint from(300, 300);
    desktop.movePointer(from);
    desktop.pressButton();
    for (int step = 1; step <= 8; ++step)
        desktop.movePointer(from + QPoint(640, 360) * step / 8);
    desktop.releaseButton();
    ASSERT_TRUE(desktop.waitForApplication());
    desktop.shownScreen(QRect(0, 0, 1280, 1024)).save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/area-drawn.png"));
    desktop.pressKey(kXkReturn);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return owner.heard.contains("begin"); }, std::chrono::seconds(20)));
    // Recording: the movie grows.
    const QString movies = QDir(KLVideoRecorderCreator::temporaryRecordingFolder()).filePath("TEMP.pixmosa/Original/TEMP.mov");
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo(movies).size() > 20'000; }, std::chrono::seconds(20)));
    controller->stopRecording();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return owner.heard.contains("result") || owner.heard.contains("error"); },
                                                std::chrono::seconds(20)));
    EXPECT_EQ(owner.heard, (QStringList { "begin", "result" }));
    const platform::Result<platform::MovieProbe> probe = platform::MovieProbe::open(owner.result.recordDocumentPath + "/Original/TEMP.mov");
    ASSERT_TRUE(probe) << probe.error().localizedDescription().toStdString();
    EXPECT_EQ(probe->pixelSize(), QSize(640, 360));
    EXPECT_GT(probe->duration().seconds(), 0.3);
    EXPECT_TRUE(probe->hasAudio()) << "the microphone is recorded";
    made.reset();
    platform::SoundServer::setShared(nullptr);
}
