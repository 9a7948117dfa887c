/*
 * Builds small RIFF wave files in memory and checks what Sound::fromWave takes from them or
 * refuses. The chunk helper frames a body, format fills a format body and frames it, and wave
 * wraps the joined chunks, so a case can reorder, omit or damage parts. Chunks stand in the file
 * in the order they are joined, which the case with samples before the format relies on.
 */
#include "platform/sound/Sound.h"

#include "platform/sound/SoundServer.h"

#include <QtEndian>
#include <gtest/gtest.h>

using platform::Result;
using platform::Sound;

namespace {

QByteArray chunk(const QByteArray &id, const QByteArray &body)
{
    QByteArray bytes = id;
    bytes.append(4, '\0');
    // The id must be four bytes long, since the size goes to offset 4. The size leaves out the pad
    // byte: "odd" stores 3, yet its chunk takes 4 + 4 + 3 + 1 = 12 bytes.
    qToLittleEndian<quint32>(quint32(body.size()), bytes.data() + 4);
    bytes.append(body);
    if (body.size() % 2)
        bytes.append('\0');
    return bytes;
}

QByteArray format(quint16 encoding, quint16 channels, quint32 rate, quint16 bits)
{
    QByteArray body(16, '\0');
    qToLittleEndian<quint16>(encoding, body.data());
    qToLittleEndian<quint16>(channels, body.data() + 2);
    qToLittleEndian<quint32>(rate, body.data() + 4);
    // Bytes per second, then bytes per frame: 48000 Hz stereo at 16 bits gives 192000 and 4.
    qToLittleEndian<quint32>(rate * channels * bits / 8, body.data() + 8);
    qToLittleEndian<quint16>(quint16(channels * bits / 8), body.data() + 12);
    qToLittleEndian<quint16>(bits, body.data() + 14);
    return chunk("fmt ", body);
}

QByteArray wave(const QByteArray &chunks)
{
    QByteArray bytes = "RIFF";
    bytes.append(4, '\0');
    // The RIFF size leaves out its own eight bytes of id and size but counts the four of "WAVE".
    qToLittleEndian<quint32>(quint32(chunks.size() + 4), bytes.data() + 4);
    return bytes + "WAVE" + chunks;
}

// The explicit length keeps the zero bytes, the first of which would otherwise end the string. The
// little-endian samples are 1, 32767, -32768 and 16.
const QByteArray kSamples("\x01\x00\xff\x7f\x00\x80\x10\x00", 8);

} // namespace

TEST(Sound, ReadsSixteenBitWavesAndRefusesEverythingElse)
{
    const Result<Sound> mono = Sound::fromWave(wave(format(1, 1, 44100, 16) + chunk("data", kSamples)));
    ASSERT_TRUE(mono.ok()) << qPrintable(mono.error().localizedDescription());
    EXPECT_EQ(mono->sampleRate, 44100);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->samples, kSamples);

    // Other chunks are passed over, padded ones included; a part frame at the end is dropped.
    const Result<Sound> stereo = Sound::fromWave(
        wave(chunk("LIST", "odd") + format(1, 2, 48000, 16) + chunk("data", kSamples + QByteArray("\x05\x00", 2))));
    ASSERT_TRUE(stereo.ok()) << qPrintable(stereo.error().localizedDescription());
    EXPECT_EQ(stereo->channels, 2);
    // The data holds 10 bytes and a stereo frame takes 4, so two frames (8 bytes) remain.
    EXPECT_EQ(stereo->samples, kSamples);

    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const QList<Case> refused {
        { "empty", {} },
        { "not a wave", QByteArray("RIFF\x04\x00\x00\x00AVI ", 12) },
        { "8 bits", wave(format(1, 1, 8000, 8) + chunk("data", kSamples)) },
        { "compressed", wave(format(3, 1, 44100, 16) + chunk("data", kSamples)) },
        { "three channels", wave(format(1, 3, 44100, 16) + chunk("data", kSamples)) },
        { "no sample rate", wave(format(1, 1, 0, 16) + chunk("data", kSamples)) },
        { "samples before the format", wave(chunk("data", kSamples) + format(1, 1, 44100, 16)) },
        { "no samples", wave(format(1, 1, 44100, 16)) },
        { "cut short", wave(format(1, 1, 44100, 16) + chunk("data", kSamples)).chopped(3) },
        { "a chunk longer than the file", wave(format(1, 1, 44100, 16) + QByteArray("data\xff\xff\xff\xff", 8)) },
    };
    for (const Case &c : refused) {
        const Result<Sound> sound = Sound::fromWave(c.bytes);
        EXPECT_EQ(sound.error().code(), platform::kSoundServerUnsupportedSound) << c.what;
    }
}
