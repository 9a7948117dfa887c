/*
 * Makes the movies the benchmarks decode and play, and hands out their paths. Each public function
 * keeps its path in a static, so the cache is asked once per process and the movie is made only
 * when its file is missing. Most are painted frame by frame through the test clip writer, while
 * the ten-minute one comes from the ffmpeg program. The file name is the whole cache key: after a
 * change to size, rate, length or painting, an old file is still used until it is removed or
 * renamed.
 */
#include "BenchMovies.h"

#include "BenchCache.h"
#include "BenchPictures.h"

#include "testsupport/MovieClip.h"

#include <QPainter>
#include <QProcess>

namespace bench {

namespace {

constexpr int kRate = 30;
constexpr int kSeconds = 60;
const QSize kSize(1920, 1080);

void paintFrame(const QImage &background, QImage &picture, int index)
{
    // Starts from the clean background, so nothing of the frame before remains; the image data is
    // shared until the painter draws on it.
    picture = background;
    QPainter painter(&picture);
    // The product is taken first, so x runs from 100 to 1498 in steps of 2 and starts over at
    // frame 700, while y runs from 300 to 699. At the far ends the window reaches 1918 and 999,
    // inside the 1920 × 1080 picture.
    const QRect moving(100 + index * 2 % 1400, 300 + index % 400, 420, 300);
    painter.fillRect(moving, QColor(250, 250, 240));
    painter.fillRect(moving.x(), moving.y(), moving.width(), 24, QColor(90, 120, 200));
    // One more mark per frame, 60 to a row, so frame 75 has a full row and 15 marks in the second.
    // At frame 120 the text starts over.
    const int typed = index % 120;
    for (int i = 0; i < typed; ++i)
        painter.fillRect(moving.x() + 12 + i % 60 * 6, moving.y() + 40 + i / 60 * 18, 5, 9, QColor(30, 30, 30));
}

QString cachedMovie(const QString &name, const testsupport::MovieClip &clip)
{
    return cachedFile(name, [&clip](const QString &partial) { return testsupport::writeMovieClip(partial, clip); });
}

QString desktopMovie(const QString &name, int framesPerSecond, int seconds, int keyFrameInterval, bool sound = false)
{
    const QImage background = desktopPicture(kSize, 1.0, QImage::Format_RGB32);
    testsupport::MovieClip clip;
    clip.size = kSize;
    clip.framesPerSecond = framesPerSecond;
    clip.frameCount = framesPerSecond * seconds;
    clip.keyFrameInterval = keyFrameInterval;
    clip.preset = QStringLiteral("veryfast");
    clip.audio = sound;
    // Holding the background by reference is fine because cachedMovie() finishes writing before
    // this function returns.
    clip.paint = [&background](QImage &picture, int index) { paintFrame(background, picture, index); };
    return cachedMovie(name, clip);
}

} // namespace

QString desktopMovie1080p()
{
    static const QString path = desktopMovie(QStringLiteral("desktop-1080p-60s.mp4"), kRate, kSeconds, 0);
    return path;
}

QString desktopMovie1080pWithSound()
{
    static const QString path = desktopMovie(QStringLiteral("desktop-1080p-60s-sound.mp4"), kRate, kSeconds, 0, true);
    return path;
}

QString desktopMovie1080pKeyEvery2s()
{
    // 2 * 30 = 60 frames between key frames, which is two seconds at this rate.
    static const QString path = desktopMovie(QStringLiteral("desktop-1080p-30s-key-2s.mp4"), kRate, 30, 2 * kRate);
    return path;
}

QString desktopMovie1080p60()
{
    static const QString path = desktopMovie(QStringLiteral("desktop-1080p60-30s.mp4"), 60, 30, 0);
    return path;
}

QString movie1080p10Minutes()
{
    static const QString path = cachedFile(QStringLiteral("pattern-1080p-10min.mp4"), [](const QString &partial) {
        const QString seconds = QString::number(10 * 60);
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     { "-v", "error", "-y", "-f", "lavfi", "-i",
                       QStringLiteral("testsrc2=size=%1x%2:rate=%3:duration=%4").arg(kSize.width()).arg(kSize.height()).arg(kRate).arg(seconds),
                       "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds),
                       "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", partial });
        // No time limit, since encoding can take long; a program that does not start, crashes or
        // exits with an error is reported with its error output, and cachedFile() then ends the
        // run.
        if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
            return QStringLiteral("ffmpeg did not make the 10-minute movie: %1").arg(QString::fromLocal8Bit(ffmpeg.readAllStandardError()));
        return QString();
    });
    return path;
}

QString smallMovieWithTwoSoundTracks()
{
    static const QString path = [] {
        testsupport::MovieClip clip;
        clip.size = { 32, 24 };
        clip.frameCount = 100;
        clip.audio = true;
        clip.audioTrackCount = 2;
        return cachedMovie(QStringLiteral("small-two-sound-tracks.mp4"), clip);
    }();
    return path;
}

} // namespace bench
