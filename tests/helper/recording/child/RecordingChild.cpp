// A recording the tests kill in the middle:
//
//   helper_recording_child <movie>
//       records RecordingDesktop's window area of the first display of the
//       X server named by DISPLAY, with the microphone and the computer's sound of the sound
//       server named by PULSE_SERVER, into <movie>; prints "recording <t>"
//       once the recording is t seconds long ("0.1", "0.2" … a line every
//       tenth of a second), for ever until killed.

#include "RecordingDesktop.h"
#include "helper/recording/KLAVScreenRecorder.h"
#include "helper/recording/KLCustomScreenRecorder.h"

#include "platform/av/MovieTimeline.h"
#include "platform/capture/DisplayInfoRandr.h"

#include <QCoreApplication>
#include <QTimer>

#include <iostream>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    KLAVScreenRecorder recorder;
    const QList<platform::Display> displays = platform::DisplayInfoRandr().displays().valueOr({});
    if (!recorder.prepareWithSettings(recordingSettings(displays, true), true) || !recorder.customScreenRecorder())
        return 3;
    recorder.recordVideoToPath(QString::fromLocal8Bit(argv[1]));
    const platform::MovieTimeline &timeline = recorder.customScreenRecorder()->timeline();
    qint64 told = 0;
    QTimer progress;
    QObject::connect(&progress, &QTimer::timeout, [&] {
        if (!timeline.hasStarted())
            return;
        const qint64 tenths = (timeline.latestTime() - timeline.startTime()) / 100'000'000;
        for (; told < tenths; ++told)
            std::cout << "recording " << (told + 1) / 10 << '.' << (told + 1) % 10 << std::endl;
    });
    progress.start(10);
    return application.exec();
}
