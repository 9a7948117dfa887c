#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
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
    // The sound of track `track` at `seconds` in place of the tone, when given.
    std::function<float(int track, double seconds)> sound;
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

// A file made by the ffmpeg program (`arguments` before the output `path`),
// for what writeMovieClip() does not make: other codecs, sound files. Empty
// on success, else what ffmpeg said.
QString writeWithFfmpeg(const QString &path, const QStringList &arguments);

// One picture of a clip as libx264 coded it: an H.264 access unit in Annex B
// form; each key frame carries the parameter sets.
struct CodedPicture
{
    QByteArray bytes;
    bool keyFrame = false;
};

// The clip's pictures coded (its video only), written through `folder`.
// Empty when that failed, with what failed in `error`.
QList<CodedPicture> h264Pictures(const QString &folder, const MovieClip &clip, QString *error);

// A painter for MovieClip::paint that fills each second of the clip with its
// colour from `colours` (the last one again past their end).
std::function<void(QImage &, int)> colourPerSecond(QList<QColor> colours, int framesPerSecond);

// A painter for MovieClip::paint that shows each frame's index (0 to 255)
// as eight bars across the picture, the highest bit first, white for 1 and
// black for 0, in the picture as a player shows it: the picture is painted
// turned back by `rotation` degrees clockwise, so that a player that turns
// it as the clip's rotation asks shows the bars upright.
std::function<void(QImage &, int)> frameNumberBars(int rotation = 0);
// The index that frameNumberBars() painted into a picture shown upright, at
// any size; -1 when a bar is neither clearly white nor clearly black.
int frameNumberOf(const QImage &shown);

// An AVI file written by writeMovieClip() whose video track is changed to a
// codec nobody knows ("ZZZZ"), so that nothing corrects the picture width its
// header claims, and whose header claims `width`.
QByteArray aviOfUnknownCodec(QByteArray avi, quint32 width);

} // namespace testsupport
