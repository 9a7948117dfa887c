// A recording made as a user makes one, through the helper's own record
// controller: the assistant put up centred, its start button clicked, an
// area of 640 × 360 dragged out over the overlays, the dimension panel's
// Record button, the count-down, the recording, its stop, and the movie in
// its document folder (with a camera chosen, the camera's movie beside it).
// With two displays, an area dragged towards the other display stays on its
// own.

#include "RecordingRoad.h"

#include "helper/recording/KLRecordButtonController.h"
#include "helper/recording/KLRecordHelperPanelBehavior.h"
#include "helper/recording/KLRecordingAssistant.h"
#include "helper/recording/KLRecordingAssistantWIndow.h"
#include "helper/recording/KLScreenRecordController.h"
#include "helper/recording/KLSelectionRecordController.h"
#include "helper/recording/KLSelectionScreenRecordSessionManager.h"
#include "helper/recording/KLVideoRecorderCreator.h"

#include "helper/capture/KLCaptureWindowController.h"
#include "helper/selection/KLCaptureDimensionPanelBehavior.h"
#include "helper/selection/KLCaptureDimensionPanelController.h"
#include "helper/selection/KLMagnifierBehavior.h"
#include "helper/selection/KLRememberedSelection.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MovieProbe.h"
#include "platform/av/MovieReader.h"
#include "platform/av/VideoFrameSequence.h"
#include "platform/camera/TestPattern.h"
#include "platform/camera/TestPatternCameras.h"
#include "platform/sound/PulseSoundServer.h"
#include "platform/sound/SoundServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/TestCameraFolder.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XKeysyms.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <mutex>

namespace {

qint64 roadSteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The test cameras, keeping the moment each picture of the latest stream was taken.
class StampKeepingCameras : public platform::TestPatternCameras
{
public:
    using TestPatternCameras::TestPatternCameras;

    platform::Result<std::unique_ptr<platform::CameraStream>> open(const platform::CameraStreamSettings &settings,
                                                                   platform::CameraStream::FrameHandler frames,
                                                                   platform::CameraStream::EndHandler ended) override
    {
        const auto stamps = std::make_shared<Stamps>();
        {
            const std::lock_guard lock(mMutex);
            mLatest = stamps;
        }
        return TestPatternCameras::open(
            settings,
            [stamps, frames = std::move(frames)](const platform::CameraFrame &frame) {
                {
                    const std::lock_guard lock(stamps->mutex);
                    stamps->taken.insert(frame.sequence, frame.capturedAtNanoseconds);
                }
                frames(frame);
            },
            std::move(ended));
    }

    std::optional<qint64> takenAt(quint64 sequence) const
    {
        const std::shared_ptr<Stamps> stamps = latest();
        if (!stamps)
            return std::nullopt;
        const std::lock_guard lock(stamps->mutex);
        const auto found = stamps->taken.constFind(sequence);
        return found == stamps->taken.cend() ? std::nullopt : std::optional(*found);
    }
    qsizetype taken() const
    {
        const std::shared_ptr<Stamps> stamps = latest();
        if (!stamps)
            return 0;
        const std::lock_guard lock(stamps->mutex);
        return stamps->taken.size();
    }

private:
    struct Stamps
    {
        std::mutex mutex;
        QHash<quint64, qint64> taken;
    };
    std::shared_ptr<Stamps> latest() const
    {
        const std::lock_guard lock(mMutex);
        return mLatest;
    }

    mutable std::mutex mMutex;
    std::shared_ptr<Stamps> mLatest;
};

struct ShownPicture
{
    double start = 0;
    qsizetype colour = -1;
    std::optional<quint64> cameraNumber;
};

// Each picture of a movie with its start: the nearest of `colours` to the
// colour at its centre, and the camera's frame number it shows.
QList<ShownPicture> picturesOf(const QString &path, const QList<QRgb> &colours)
{
    QList<ShownPicture> pictures;
    auto reader = platform::MediaEngine::shared().openMovie(path);
    if (!reader)
        return pictures;
    auto frames = reader.value()->framesFrom(platform::MediaTime());
    if (!frames)
        return pictures;
    for (auto frame = frames.value()->next(); frame && !frame->isNull(); frame = frames.value()->next()) {
        const QImage image = frame->image();
        const QColor centre = image.pixelColor(image.rect().center());
        const auto distance = [&](QRgb colour) {
            return std::abs(centre.red() - qRed(colour)) + std::abs(centre.green() - qGreen(colour)) + std::abs(centre.blue() - qBlue(colour));
        };
        ShownPicture picture { frame->start().seconds(), 0, platform::TestPattern::readNumber(image) };
        for (qsizetype index = 1; index < colours.size(); ++index)
            if (distance(colours.at(index)) < distance(colours.at(picture.colour)))
                picture.colour = index;
        pictures << picture;
    }
    return pictures;
}

} // namespace

TEST_F(KLRecordingRoad, AnAreaDrawnUnderTheAssistantIsRecordedIntoAMovie)
{
    ASSERT_NO_FATAL_FAILURE(prepare(9));
    // The frame counts the window manager's decoration, which Qt learns of a
    // little after the window shows.
    const auto centred = [&] {
        const QPoint centre = assistant->frame().toRect().center();
        return std::abs(centre.x() - 640) <= 2 && std::abs(centre.y() - 512) <= 2;
    };
    EXPECT_TRUE(testsupport::processEventsUntil(centred))
        << "centred on the display under the pointer, not at " << assistant->frame().toRect().center().x() << ","
        << assistant->frame().toRect().center().y();
    QDir().mkpath(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS));
    desktop.shownScreen(QRect(0, 0, 1280, 1024)).save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/assistant-on-the-desktop.png"));

    ASSERT_NO_FATAL_FAILURE(startSelection());

    const QPoint from(300, 300);
    desktop.movePointer(from);
    ASSERT_TRUE(desktop.waitForApplication());
    desktop.shownScreen(QRect(0, 0, 1280, 1024)).save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/area-to-choose.png"));
    // While the area is chosen, the recording's advice (not a screenshot's tips), right of and below the pointer.
    const std::shared_ptr<KLRecordHelperPanelBehavior> advice = selection->session()->recordHelpPanel();
    ASSERT_NE(advice, nullptr);
    EXPECT_TRUE(advice->isShown() && !advice->isPaused());
    EXPECT_EQ(advice->text(), KLRecordHelperPanelBehavior::tooltipString(false, KLUserDefaults::boolForKey(KLMagnifierBehavior::kMagnifierEnabledStateKey)));
    EXPECT_EQ(selection->session()->helpPanelBehavior(), nullptr) << "no keyboard tips of a screenshot";
    // The view's points are y-up over the 1280 × 1024 display.
    const QRectF shown(advice->frame().left(), 1024 - advice->frame().bottom(), advice->frame().width(), advice->frame().height());
    EXPECT_TRUE(QRectF(0, 0, 1280, 1024).contains(shown)) << "on the display";
    EXPECT_GT(shown.left(), from.x());
    EXPECT_GT(shown.top(), from.y());
    desktop.pressButton();
    for (int step = 1; step <= 8; ++step)
        desktop.movePointer(from + QPoint(640, 360) * step / 8);
    desktop.releaseButton();
    ASSERT_TRUE(desktop.waitForApplication());
    desktop.shownScreen(QRect(0, 0, 1280, 1024)).save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/area-drawn.png"));
    // The dimension panel under the area records it.
    const auto dimensions = std::dynamic_pointer_cast<KLCaptureDimensionPanelBehavior>(
        selection->session()->behaviorWithId(QStringLiteral("KLCaptureDimensionPanelBehavior")));
    ASSERT_TRUE(dimensions && dimensions->captureDimenionsPanel());
    const QPushButton *record = dimensions->captureDimenionsPanel()->featureActionButton();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return record->isVisible() && record->isEnabled(); }));
    desktop.click(record->mapToGlobal(record->rect().center()));
    const platform::Result<platform::MovieProbe> probe = recordAWhile();
    ASSERT_TRUE(probe) << probe.error().localizedDescription().toStdString();
    EXPECT_EQ(probe->pixelSize(), QSize(640, 360));
    EXPECT_GT(probe->duration().seconds(), 0.3);
    EXPECT_TRUE(probe->hasAudio()) << "the microphone is recorded";
    // The area is remembered as a plain dictionary for the next area recording.
    const QVariant remembered = KLUserDefaults::objectForKey(KLSelectionScreenRecordSessionManager::kPreviousSelectedRecordInfoKey);
    EXPECT_EQ(remembered.typeId(), QMetaType::QVariantMap);
    const std::optional<QVariantMap> recalled = KLRememberedSelection::shapeInfoFromEntry(remembered);
    ASSERT_TRUE(recalled.has_value());
}

TEST_F(KLRecordingRoad, WithTwoDisplaysTheRecordButtonOverTheChosenOneRecordsIt)
{
    ASSERT_NE(desktop.setMonitor("left", { 0, 0, 640, 1024 }, true, true), 0u);
    ASSERT_NE(desktop.setMonitor("right", { 640, 0, 640, 1024 }, false, false), 0u);
    ASSERT_TRUE(testsupport::processEventsUntil([] { return QGuiApplication::screens().size() == 2; }));
    ASSERT_NO_FATAL_FAILURE(prepare(8));
    EXPECT_FALSE(assistant->outlets().singleScreenRecordButton->isVisibleTo(assistant->outlets().mRecordingAssistant))
        << "with two displays the user chooses one";
    ASSERT_NO_FATAL_FAILURE(startSelection());
    desktop.click(QPoint(960, 700));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return selection->recordButton() && selection->recordButton()->isVisible(); }));
    ASSERT_TRUE(desktop.waitForApplication());
    const QRect button = selection->recordButton()->geometry();
    // At half the width and a quarter of the height of the right display (to the pixel the size allows).
    EXPECT_NEAR(QRectF(button).center().x(), 960, 1);
    EXPECT_NEAR(QRectF(button).center().y(), 256, 1);
    QDir().mkpath(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS));
    desktop.shownScreen(QRect(0, 0, 1280, 1024)).save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/record-button.png"));
    desktop.click(button.center());
    const platform::Result<platform::MovieProbe> probe = recordAWhile();
    ASSERT_TRUE(probe) << probe.error().localizedDescription().toStdString();
    EXPECT_EQ(probe->pixelSize(), QSize(640, 1024));
}

// Two displays of 640 × 1024: a rectangle dragged from the left one towards
// the right one holds the pointer on the left one's last column, and a move
// of the rectangle towards the right one keeps it whole on the left one.
TEST_F(KLRecordingRoad, WithTwoDisplaysAnAreaDraggedTowardsTheOtherStaysOnItsOwn)
{
    ASSERT_NE(desktop.setMonitor("left", { 0, 0, 640, 1024 }, true, true), 0u);
    ASSERT_NE(desktop.setMonitor("right", { 640, 0, 640, 1024 }, false, false), 0u);
    ASSERT_TRUE(testsupport::processEventsUntil([] { return QGuiApplication::screens().size() == 2; }));
    desktop.movePointer(QPoint(320, 512));
    ASSERT_NO_FATAL_FAILURE(prepare(9));
    ASSERT_NO_FATAL_FAILURE(startSelection());
    const auto dragTo = [&](const QPoint &from, const QPoint &to) {
        desktop.movePointer(from);
        ASSERT_TRUE(desktop.waitForApplication());
        desktop.pressButton();
        for (int step = 1; step <= 8; ++step) {
            desktop.movePointer(from + (to - from) * step / 8);
            ASSERT_TRUE(desktop.waitForApplication());
        }
        desktop.releaseButton();
        ASSERT_TRUE(desktop.waitForApplication());
    };
    ASSERT_NO_FATAL_FAILURE(dragTo(QPoint(400, 300), QPoint(900, 500)));
    EXPECT_EQ(QCursor::pos().x(), 639) << "the pointer stays on the left display";
    ASSERT_EQ(selection->session()->getAnnotations().size(), 1);
    const KLAnnotationObject area = selection->session()->getAnnotations().first();
    QRectF bounds = area->transformedPath().bounds();
    EXPECT_EQ(bounds.left(), 400);
    EXPECT_LE(bounds.right(), 640);
    QDir().mkpath(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS));
    desktop.shownScreen(QRect(0, 0, 1280, 1024)).save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/area-on-one-display.png"));

    // The overlay's points are y-up over the 1024 rows.
    const QPoint centre(qRound(bounds.center().x()), 1024 - qRound(bounds.center().y()));
    const qreal width = bounds.width();
    ASSERT_NO_FATAL_FAILURE(dragTo(centre, centre + QPoint(400, 0)));
    bounds = area->transformedPath().bounds();
    EXPECT_EQ(bounds.width(), width);
    EXPECT_LE(bounds.right(), 640) << "moved up to the left display's edge, not across";
    EXPECT_GE(bounds.right(), 639);
}

// With a camera chosen, the camera's movie lies beside the screen movie, at
// 640 × 480, named for the camera, and both cover the same time; the
// microphone is in the screen movie. Their first
// pictures were taken within a frame of each other: the camera's stamps are
// kept as its pictures are taken, and the screen movie's time line is pinned
// to the steady clock by recolouring the recorded window between two readings
// of the clock while it records.
TEST_F(KLRecordingRoad, WithACameraChosenItsMovieLiesBesideTheScreenMovie)
{
    testsupport::TestCameraFolder cameras;
    ASSERT_TRUE(cameras.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("test-a"), QStringLiteral("Test Camera A"))));
    auto keeping = std::make_unique<StampKeepingCameras>(cameras.path());
    const StampKeepingCameras &stamps = *keeping;
    platform::Cameras::setShared(std::move(keeping));
    const auto noCameras = qScopeGuard([] { platform::Cameras::setShared(nullptr); });
    KLUserDefaults::setObject(QVariantMap { { "RecordAudio", qint64(1) }, { "camera", QStringLiteral("test-a") } },
                              "KelvanoRecordingAssistantValues");
    ASSERT_NO_FATAL_FAILURE(prepare(9));
    ASSERT_NO_FATAL_FAILURE(startSelection());
    ASSERT_NO_FATAL_FAILURE(dragArea(QRect(300, 300, 640, 360)));
    desktop.pressKey(kXkReturn);

    const QList<QRgb> colours { kProgramColour, 0xffd02020, 0xff20c040, 0xffe0d020, 0xffc020c0, 0xfff0f0f0 };
    // For each colour from the second on: the steady clock just before it was asked for and once the server had it.
    QList<std::pair<qint64, qint64>> recoloured;
    const auto waitForCameraPictures = [&](qsizetype more) {
        const qsizetype until = stamps.taken() + more;
        return testsupport::processEventsUntil([&] { return stamps.taken() >= until; });
    };
    const platform::Result<platform::MovieProbe> screen = recordAWhile([&] {
        for (qsizetype index = 1; index < colours.size(); ++index) {
            ASSERT_TRUE(waitForCameraPictures(4));
            const qint64 asked = roadSteadyNanoseconds();
            desktop.setWindowColour(programWindow, colours.at(index));
            desktop.sync();
            recoloured.append({ asked, roadSteadyNanoseconds() });
        }
        ASSERT_TRUE(waitForCameraPictures(4));
    });
    ASSERT_TRUE(screen) << screen.error().localizedDescription().toStdString();
    EXPECT_EQ(screen->pixelSize(), QSize(640, 360));
    EXPECT_TRUE(screen->hasAudio()) << "the microphone stays with the screen";
    const QString cameraMovie = owner.result.recordDocumentPath + "/Original/Webcam_Test Camera A.mov";
    const auto camera = platform::MovieProbe::open(cameraMovie);
    ASSERT_TRUE(camera) << camera.error().localizedDescription().toStdString();
    EXPECT_EQ(camera->pixelSize(), QSize(640, 480));
    EXPECT_FALSE(camera->hasAudio()) << "the voice is not recorded twice";
    // Both start at the camera's first sample and end at its last.
    EXPECT_NEAR(camera->duration().seconds(), screen->duration().seconds(), 0.2);

    // When the camera movie's first picture was taken.
    const QList<ShownPicture> cameraPictures = picturesOf(cameraMovie, {});
    ASSERT_FALSE(cameraPictures.isEmpty());
    ASSERT_TRUE(cameraPictures.first().cameraNumber);
    const std::optional<qint64> cameraFirst = stamps.takenAt(*cameraPictures.first().cameraNumber);
    ASSERT_TRUE(cameraFirst);

    // When the screen movie's first picture was taken, as far as the colours
    // tell: the first picture of a colour was grabbed after it was asked for,
    // the one before it before the server had it.
    const QList<ShownPicture> screenPictures = picturesOf(owner.result.recordDocumentPath + "/Original/TEMP.mov", colours);
    ASSERT_FALSE(screenPictures.isEmpty());
    qint64 earliest = std::numeric_limits<qint64>::min();
    qint64 latest = std::numeric_limits<qint64>::max();
    for (qsizetype index = 1; index < colours.size(); ++index) {
        const auto shown = std::find_if(screenPictures.cbegin(), screenPictures.cend(),
                                        [index](const ShownPicture &picture) { return picture.colour >= index; });
        ASSERT_NE(shown, screenPictures.cend()) << "colour " << index << " recorded";
        ASSERT_NE(shown, screenPictures.cbegin()) << "colour " << index << " came after the movie began";
        const auto [asked, applied] = recoloured.at(index - 1);
        const qint64 first = screenPictures.first().start * 1e9;
        earliest = std::max(earliest, asked - qint64(shown->start * 1e9) + first);
        latest = std::min(latest, applied - qint64(std::prev(shown)->start * 1e9) + first);
    }
    constexpr qint64 kOneFrame = 1'000'000'000 / 30;
    EXPECT_LE(earliest, *cameraFirst + kOneFrame) << "the screen's first picture at least " << (earliest - *cameraFirst) / 1e6
                                                  << " ms after the camera's";
    EXPECT_GE(latest, *cameraFirst - kOneFrame) << "the screen's first picture at least " << (*cameraFirst - latest) / 1e6
                                                << " ms before the camera's";
}
