/*
 * Reads the bytes of a WAV file into a Sound, walking the chunks from the front and stopping at
 * the first data chunk. The format has to be known by then, because the channel count decides
 * where the samples may be cut. Every refusal goes through unsupported(), so the caller gets one
 * error code with the reason in its text.
 */
#include "platform/sound/Sound.h"

#include "platform/sound/SoundServer.h"

#include <QtEndian>

namespace platform {

namespace {

constexpr quint16 kPcmFormat = 1;
constexpr int kBitsPerSample = 16;
constexpr int kHighestSampleRate = 384000;
constexpr qsizetype kChunkHeaderSize = 8;
constexpr qsizetype kFormatSize = 16;

Error unsupported(const QString &why)
{
    return Error::make(kSoundServerErrorDomain, kSoundServerUnsupportedSound,
                       QStringLiteral("The sound cannot be played: %1.").arg(why));
}

quint16 word(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 longWord(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

Result<Sound> Sound::fromWave(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return unsupported(QStringLiteral("it is not a WAV file"));
    Sound sound;
    bool hasFormat = false;
    // The chunks after the header, each padded to an even length.
    for (qsizetype at = 12; at + kChunkHeaderSize <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = longWord(bytes, at + 4);
        const qsizetype body = at + kChunkHeaderSize;
        if (size > bytes.size() - body)
            return unsupported(QStringLiteral("the file is cut short"));
        if (id == "fmt ") {
            // The size is tested first, since the format reads reach up to body + 15.
            if (size < kFormatSize || word(bytes, body) != kPcmFormat || word(bytes, body + 14) != kBitsPerSample)
                return unsupported(QStringLiteral("only 16-bit PCM is played"));
            sound.channels = word(bytes, body + 2);
            // Clamped to one above the limit before it narrows to int: 4294967295 becomes 384001
            // and is refused below instead of turning negative.
            sound.sampleRate = int(qMin<quint32>(longWord(bytes, body + 4), kHighestSampleRate + 1));
            if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate < 1 || sound.sampleRate > kHighestSampleRate)
                return unsupported(QStringLiteral("one or two channels of a usual sample rate are played"));
            hasFormat = true;
        } else if (id == "data") {
            if (!hasFormat)
                return unsupported(QStringLiteral("the samples come before their format"));
            const qsizetype frame = qsizetype(sound.channels) * kBitsPerSample / 8;
            // An incomplete last frame is dropped: stereo frames take 4 bytes, so a chunk of 10
            // bytes keeps 8.
            sound.samples = bytes.mid(body, size - size % frame);
            return sound;
        }
        at = body + size + size % 2;
    }
    return unsupported(QStringLiteral("the file holds no samples"));
}

} // namespace platform
