/*
 * Runs ffprobe and ffmpeg as child processes and turns their standard output into a JSON object,
 * an image or a list of samples. Every call goes through one helper that waits for the program to
 * end, and a failed run comes back as an empty value instead of an error.
 */
#include "ReferenceDecoder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <cstring>

namespace referencedecoder {

namespace {

// A program that can't be started, runs longer than 60 seconds or exits with a nonzero code gives
// an empty array, so callers can't tell these apart.
QByteArray outputOf(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60'000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

QJsonObject streamOf(const QString &path, const QString &kind)
{
    const QByteArray json = outputOf(QStringLiteral("ffprobe"), { "-v", "error", "-show_streams", "-of", "json", path });
    // Takes the first stream of the kind; later ones are ignored.
    for (const QJsonValue &stream : QJsonDocument::fromJson(json).object().value("streams").toArray())
        if (stream.toObject().value("codec_type").toString() == kind)
            return stream.toObject();
    return {};
}

QImage frameAt(const QString &path, double seconds)
{
    // Standing after the input, -ss makes ffmpeg decode from the beginning and drop frames up to
    // the time, which is slower than seeking but exact.
    const QByteArray png = outputOf(QStringLiteral("ffmpeg"), { "-v", "error", "-i", path, "-ss", QString::number(seconds, 'f', 3), "-frames:v", "1", "-f", "image2", "-c:v", "png", "-" });
    return QImage::fromData(png, "PNG");
}

std::vector<float> soundOf(const QString &path)
{
    const QByteArray raw = outputOf(QStringLiteral("ffmpeg"), { "-v", "error", "-i", path, "-vn", "-f", "f32le", "-ac", "2", "-ar", "48000", "-" });
    // Left and right samples alternate. The division drops trailing bytes that don't make a whole
    // float.
    std::vector<float> samples(size_t(raw.size()) / sizeof(float));
    std::memcpy(samples.data(), raw.constData(), samples.size() * sizeof(float));
    return samples;
}

} // namespace referencedecoder
