#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// Small movies made at test time through FFmpeg's own libraries: H.264 video
// (libx264) and AAC audio, in the container the file name's extension names.
namespace testsupport {

struct MovieClip
{
    QSize size { 64, 48 };
    int framesPerSecond = 10;
    int frameCount = 20;
    // Paints frame `index` into `picture` (of `size`, opaque, black before).
    std::function<void(QImage &picture, int index)> paint;
    bool video = true;
    // A tone as long as the video (as long as frameCount frames would be).
    bool audio = false;
    // How many such tracks, each of its own pitch.
    int audioTrackCount = 1;
    // Degrees clockwise by which a player turns the pictures to show them.
    int rotation = 0;
    // Width and height of one pixel as shown; {1, 1} for square pixels.
    QSize pixelAspect { 1, 1 };
    // A key frame at least every so many frames; 0 leaves it to the encoder.
    int keyFrameInterval = 0;
    // libx264's speed preset: "ultrafast" has no B-frames, "veryfast" has.
    QString preset = QStringLiteral("ultrafast");
};

// Writes the clip to `path`. Empty on success, else what failed. Pictures are
// stored as BT.709 from 720 lines up, as BT.601 below, and say so.
QString writeMovieClip(const QString &path, const MovieClip &clip);

// A painter for MovieClip::paint that fills each second of the clip with its
// colour from `colours` (the last one again past their end).
std::function<void(QImage &, int)> colourPerSecond(QList<QColor> colours, int framesPerSecond);

// An AVI file written by writeMovieClip() whose video track is changed to a
// codec nobody knows ("ZZZZ"), so that nothing corrects the picture width its
// header claims, and whose header claims `width`.
QByteArray aviOfUnknownCodec(QByteArray avi, quint32 width);

} // namespace testsupport
