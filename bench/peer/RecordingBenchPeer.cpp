// The suite's side of the recording benchmark:
//
//   pixmosa_bench_recording_peer <movie> <width> <height> <seconds>
//       records the top-left width × height area of the display of DISPLAY
//       at 30 frames a second with the pointer, as a screen recording is
//       recorded, until it has taken the frames of that many seconds, then
//       stops and prints
//       "dropped <frames the recorder dropped>" and "stopped <ms from the
//       stop to the finished movie>".

#include "helper/recording/KLAVScreenRecorder.h"
#include "helper/recording/KLCustomScreenRecorder.h"
#include "helper/recording/KLRecordingKeys.h"

#include "platform/av/MovieTimeline.h"

#include "platform/capture/DisplayInfoRandr.h"
#include "shared/defaults/KLPreferenceUtility.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <iostream>
#include <string>

namespace {

class Finished : public KLAVScreenRecorderDelegate
{
public:
    void captureHandlerWillStartRecordingToPath(KLAVScreenRecorder &, const QString &) override {}
    void captureHandlerDidStartRecordingToPath(KLAVScreenRecorder &, const QString &) override {}
    void captureHandlerDidFinishRecordingToPath(KLAVScreenRecorder &, const QString &, const QVariantMap &, const platform::Error &error,
                                                const platform::Error &) override
    {
        failed = !error.isNull();
        done = std::chrono::steady_clock::now();
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }
    bool failed = false;
    std::chrono::steady_clock::time_point done;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 5)
        return 2;
    const auto displays = platform::DisplayInfoRandr().displays();
    if (!displays || displays->isEmpty())
        return 3;
    RecordingSetup settings;
    settings.recordAreaInView = QRectF(0, 0, std::stoi(argv[2]), std::stoi(argv[3]));
    settings.displays = *displays;
    settings.displayId = displays->first().id;
    settings.outputSize = QSize(std::stoi(argv[2]), std::stoi(argv[3]));
    settings.framesPerSecond = 30;
    settings.videoCodec = KLPreferenceUtility::kVideoCodecH264;
    Finished finished;
    KLAVScreenRecorder recorder;
    recorder.setDelegate(&finished);
    if (!recorder.prepareWithSettings(settings, false) || !recorder.customScreenRecorder())
        return 4;
    recorder.recordVideoToPath(QString::fromLocal8Bit(argv[1]));
    // Stops once the frames of that many seconds have been taken.
    const platform::MovieTimeline &timeline = recorder.customScreenRecorder()->timeline();
    const qint64 lastFrame = qint64(std::stoi(argv[4])) * 1'000'000'000 - 1'000'000'000 / 30;
    std::chrono::steady_clock::time_point stopped;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!timeline.hasStarted() || timeline.latestTime() - timeline.startTime() < lastFrame)
            return;
        watch.stop();
        stopped = std::chrono::steady_clock::now();
        recorder.stopRecording();
    });
    watch.start(2);
    application.exec();
    std::cout << "dropped " << recorder.customScreenRecorder()->droppedFrames() << std::endl;
    std::cout << "stopped " << std::chrono::duration_cast<std::chrono::milliseconds>(finished.done - stopped).count() << std::endl;
    return finished.failed ? 5 : 0;
}
