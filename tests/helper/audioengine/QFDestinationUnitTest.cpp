/*
 * Tests the destination's check for runaway samples, its choice of a recording name and a complete
 * offline recording. For the last, slices are pulled from the output while recording is on, and
 * the WAVE file is then read back and compared in format, length, pitch and level with what was
 * rendered. Recording begins once the system is prepared and ends before the file is opened for
 * reading.
 */
#include "helper/audioengine/QFDestinationUnit.h"
#include "OfflineChain.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFDefaultAudioSystem.h"
#include "helper/audioengine/SonvexAudioFactory.h"
#include "platform/audio/GenericOutputUnit.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/SoundAnalysis.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

struct WaveFile
{
    int channels = 0;
    int sampleRate = 0;
    int formatTag = 0;
    // Interleaved: a stereo file has two entries per frame, so the number of frames is the size
    // divided by the channels.
    std::vector<float> samples;
};

// Reads the chunks a float WAVE file holds.
std::optional<WaveFile> readWave(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // The opening header takes 12 bytes: the RIFF tag, a size that is not compared with the
    // file's, and the WAVE tag.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveFile wave;
    // A chunk starts with a 4-byte tag and a 4-byte size, so the walk ends when fewer than 8 bytes
    // are left. Chunks with other tags are stepped over.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray tag = bytes.mid(at, 4);
        const auto size = qsizetype(qFromLittleEndian<quint32>(bytes.constData() + at + 4));
        const char *body = bytes.constData() + at + 8;
        if (tag == "fmt ") {
            wave.formatTag = qFromLittleEndian<quint16>(body);
            wave.channels = qFromLittleEndian<quint16>(body + 2);
            wave.sampleRate = int(qFromLittleEndian<quint32>(body + 4));
        } else if (tag == "data") {
            wave.samples.resize(size_t(size) / sizeof(float));
            // Copied as the bytes lie in the file, which presumes a little-endian host with 32-bit
            // floats, as in the data chunk.
            std::memcpy(wave.samples.data(), body, wave.samples.size() * sizeof(float));
        }
        // Chunks are padded to an even length and the size leaves the pad byte out: a body of 5
        // bytes moves on by 8 + 5 + 1 = 14. Without the extra byte, the next tag would be read one
        // byte early.
        at += 8 + size + (size & 1);
    }
    return wave;
}

} // namespace

TEST(QFDestinationUnit, RunawayBuffersAreSilencedAndTold)
{
    struct Case
    {
        float odd;
        bool silenced;
        float expected;
        bool told;
    };
    // 600 and NaN empty the whole channel and are reported. -600 is only raised to -500 and is not
    // reported, and 0.25 passes unchanged.
    for (const Case &c : { Case { 600.0f, true, 0.0f, true }, Case { -600.0f, false, -500.0f, false }, Case { NAN, true, 0.0f, true },
                           Case { 0.25f, false, 0.25f, false } }) {
        platform::AudioBuffers buffers(2, 8);
        buffers.setFrames(8);
        for (int channel = 0; channel < 2; ++channel)
            std::fill_n(buffers.channel(channel), 8, 0.1f);
        // One odd sample among samples of 0.1. Sample 0 of the same channel then tells whether all
        // of it was emptied or just this one was changed.
        buffers.channel(1)[3] = c.odd;
        EXPECT_EQ(QFDestinationUnit::checkforClip(buffers), c.told) << c.odd;
        EXPECT_EQ(buffers.channel(1)[0], c.silenced ? 0.0f : 0.1f) << c.odd;
        EXPECT_EQ(buffers.channel(1)[3], c.expected) << c.odd;
        EXPECT_EQ(buffers.channel(0)[3], 0.1f) << "the other channel stays";
    }
}

TEST(QFDestinationUnit, ARecordingTakesTheFirstFreeName)
{
    QTemporaryDir folder;
    // Opening for writing creates the files, which is enough to take their names. The extension
    // becomes wav and numbers are tried from 0, so take.mov passes over take.wav and take0.wav and
    // ends at take1.wav.
    for (const char *taken : { "take.wav", "take0.wav" }) {
        QFile file(folder.filePath(QString::fromLatin1(taken)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(QFDestinationUnit::recordingPathFor(folder.filePath(QStringLiteral("take.mov"))), folder.filePath(QStringLiteral("take1.wav")));
    EXPECT_EQ(QFDestinationUnit::recordingPathFor(folder.filePath(QStringLiteral("other.mov"))), folder.filePath(QStringLiteral("other.wav")));
}

// A tone made at 44.1 kHz, converted to 48 kHz on its way through the
// chain, recorded by the destination at 44.1 kHz again.
TEST(QFDestinationUnit, AnOfflineRenderIsRecordedWithItsToneAndLength)
{
    QTemporaryDir folder;
    auto source = std::make_shared<ToneSourceUnit>(44100);
    std::shared_ptr<QFDestinationUnit> destination = SonvexAudioFactory::genericOutput();
    QFDefaultAudioSystem system(source, destination);
    system.setInputFormatDescription({ 44100, 2 });
    system.setOutputFormatDescription({ 48000, 2 });
    system.qualityConsultant().setPreampGainFactor(0.5f);
    std::optional<bool> prepared;
    system.prepareSystemWithEffects({}, [&](bool answer) { prepared = answer; });
    // Checked without waiting: with no effects to load, the answer has to come before the call
    // returns.
    ASSERT_EQ(prepared, true);
    const platform::Result<QString> path = destination->beginRecording(folder.filePath(QStringLiteral("take.mov")));
    ASSERT_TRUE(path);

    auto *output = dynamic_cast<platform::GenericOutputUnit *>(destination->engineNode().unit());
    ASSERT_NE(output, nullptr);
    // Two seconds at 48 kHz. 512 does not divide it, so with full slices the loop renders 188 of
    // them, 96256 frames or about 2.005 s, which is within the tolerance of the length check.
    constexpr qsizetype kRendered = 96000;
    platform::AudioBuffers slice(2, 512);
    for (qsizetype done = 0; done < kRendered; done += slice.frames()) {
        slice.setFrames(512);
        ASSERT_EQ(output->renderSlice(slice), 0);
    }
    ASSERT_FALSE(destination->endRecording());

    const std::optional<WaveFile> wave = readWave(*path);
    ASSERT_TRUE(wave);
    // 3 is the WAVE tag for IEEE float samples, which readWave takes for granted when it copies
    // the data.
    EXPECT_EQ(wave->formatTag, 3);
    EXPECT_EQ(wave->channels, 2);
    EXPECT_EQ(wave->sampleRate, 44100);
    const double seconds = double(wave->samples.size()) / 2 / 44100;
    EXPECT_NEAR(seconds, double(kRendered) / 48000, 0.01);
    EXPECT_NEAR(testsupport::loudestFrequency(wave->samples, 2, 1, 44100), 440, 5);
    // 22050 interleaved values are 0.25 s of stereo, so this covers 0.25 s to 0.75 s and keeps the
    // start and end of the recording out of the level.
    const std::span<const float> middle(wave->samples.data() + 22050, 44100);
    // A sine's RMS level is its peak divided by the root of two, so a peak of 0.25 gives about
    // 0.177. Applying the gain of 0.5 a second time would give about 0.088.
    EXPECT_NEAR(testsupport::level(middle, 2, 0), 0.25 / std::sqrt(2.0), 0.01) << "the pre-amplifier gain applied once";
}
