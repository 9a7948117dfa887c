#pragma once

#include <QImage>
#include <QJsonObject>
#include <QString>

#include <vector>

// The ffmpeg programs as a decoder independent of ours: what ffprobe says
// of a movie's streams, a frame as ffmpeg decodes it, the sound as ffmpeg
// mixes it to 48 kHz stereo.
namespace referencedecoder {

// ffprobe's description of the stream of that kind ("video", "audio"):
// codec_name, profile, pix_fmt, width, height, sample_rate, channels, duration.
QJsonObject streamOf(const QString &path, const QString &kind);
QImage frameAt(const QString &path, double seconds);
std::vector<float> soundOf(const QString &path);

} // namespace referencedecoder
