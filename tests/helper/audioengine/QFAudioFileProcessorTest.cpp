// The offline processor and the media player's processing step: a file made by the ffmpeg program rendered
// through the reverb into a new file, compared with what the reverb makes of
// the same samples; lengths that are no whole number of blocks; a cancel.
#include "helper/audioengine/QFAudioFileProcessor.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/SonvexAVAudioProcessor.h"
#include "helper/audioengine/SonvexEffect.h"
#include "platform/audio/AudioUnitFactory.h"
#include "platform/audio/MatrixReverbUnit.h"
#include "platform/av/AudioFileReader.h"
#include "testsupport/EventLoopWait.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A stereo burst of a tone, then silence, `frames` long at 48 kHz, stored
// by the codec named.
QString burstFile(const QString &path, int frames, const QString &codec = QStringLiteral("pcm_f32le"))
{
    QProcess ffmpeg;
    // The commas inside if() and lt() are escaped, since a bare comma would end the filter in
    // ffmpeg's syntax. The tone lasts 0.25 s, which at 48000 Hz is frames 0 to 11999: 660 Hz at
    // amplitude 0.5 on the left, 990 Hz at 0.4 on the right. The source itself is endless; atrim's
    // end_sample is what stops it after exactly `frames` frames.
    ffmpeg.start(QStringLiteral("ffmpeg"), { "-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("aevalsrc=if(lt(t\\,0.25)\\,0.5*sin(2*PI*660*t)\\,0)|if(lt(t\\,0.25)\\,0.4*sin(2*PI*990*t)\\,0):s=48000"), "-af", QStringLiteral("atrim=end_sample=%1").arg(frames), "-c:a", codec, path });
    // This is an EXPECT because gtest's ASSERT macros cannot return from a function with a result.
    // After a failure the path is still returned, and the caller then fails on opening it.
    EXPECT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    return path;
}

// Every channel of a file, whole.
std::vector<std::vector<float>> samplesOf(const QString &path)
{
    auto reader = platform::AudioFileReader::open(path);
    EXPECT_TRUE(reader) << qPrintable(reader.error().localizedDescription());
    // The EXPECT above records a failure but does not leave the function, so this return keeps the
    // empty result from being dereferenced below. The caller gets no channels at all, which its
    // check for two channels catches.
    if (!reader)
        return {};
    const int channels = (*reader)->channels();
    std::vector<std::vector<float>> samples(static_cast<size_t>(channels));
    platform::AudioBuffers block(channels, 4096);
    // A read may fill less than the 4096 frames asked for, so only the first *read frames of the
    // block are appended; the rest would be stale. A count of zero marks the end of the file.
    for (;;) {
        auto read = (*reader)->read(block.channelPointers(), 4096);
        EXPECT_TRUE(read);
        if (!read || *read == 0)
            return samples;
        for (int c = 0; c < channels; ++c)
            samples[size_t(c)].insert(samples[size_t(c)].end(), block.channel(c), block.channel(c) + *read);
    }
}

// What the reverb unit itself makes of the samples, in 512-frame slices.
std::vector<std::vector<float>> reverberated(const std::vector<std::vector<float>> &input)
{
    // A fresh unit from the same description as the tested effect, so the two differ only in the
    // path the samples take and no earlier sound is left ringing in it.
    auto unit = platform::AudioUnitFactory::make(QFAudioComponentDescription::getReverbComponentDescription());
    EXPECT_TRUE(unit);
    const int channels = int(input.size());
    const qsizetype length = qsizetype(input[0].size());
    EXPECT_EQ((*unit)->setInputFormat(0, { 48000, channels }), 0);
    EXPECT_EQ((*unit)->setOutputFormat(0, { 48000, channels }), 0);
    // Where the next pull starts in the input. The callback holds it by reference and moves it on
    // by the frames asked for, so it carries over from one render to the next.
    qsizetype position = 0;
    (*unit)->setInputCallback(0, [&](platform::AudioBuffers &buffers, qint64) {
        // Past the end of the input the unit is fed silence. With 48000 frames the 94th slice
        // starts at 47616, so its first 384 frames are sound and the last 128 are zeros.
        for (int c = 0; c < channels; ++c)
            for (qsizetype i = 0; i < buffers.frames(); ++i)
                buffers.channel(c)[i] = position + i < length ? input[size_t(c)][size_t(position + i)] : 0.0f;
        position += buffers.frames();
        return 0;
    });
    EXPECT_EQ((*unit)->initialize(), 0);
    std::vector<std::vector<float>> output(static_cast<size_t>(channels));
    platform::AudioBuffers slice(channels, 512);
    // Whole slices are rendered, but the last one is cut to what is left of the length: 93 * 512 +
    // 384 = 48000. The result is thus as long as the input and can be compared index by index.
    for (qint64 time = 0; time < length; time += 512) {
        slice.setFrames(512);
        EXPECT_EQ((*unit)->render(0, slice, time), 0);
        for (int c = 0; c < channels; ++c)
            output[size_t(c)].insert(output[size_t(c)].end(), slice.channel(c), slice.channel(c) + std::min<qsizetype>(512, length - time));
    }
    return output;
}

// Root mean square of the first `count` samples, which must be more than none. A sine of amplitude
// 0.5 gives 0.5 / sqrt(2), about 0.354.
double levelOf(const float *samples, int count)
{
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / count);
}

// The same measure over the half-open range [from, to); `to` must lie above `from` and not beyond
// the end of the samples.
double rms(const std::vector<float> &samples, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(to - from));
}

// The status starts at 1, so a processor that never calls back cannot pass for one that succeeded
// with 0. The counter also shows a completion called twice.
struct Processed
{
    qint32 status = 1;
    int completions = 0;
    QString path;
};

// The callback writes to a local through a reference, so this works only because the completion
// comes before startProcessing returns; one called later would write to a variable that is gone.
Processed process(QFAudioFileProcessor &processor)
{
    Processed result;
    processor.startProcessing([&](qint32 status, const QString &path) {
        result.status = status;
        result.path = path;
        ++result.completions;
    });
    return result;
}

} // namespace

TEST(QFAudioFileProcessor, RendersThroughTheReverbIntoAFileOfTheSourcesLength)
{
    QTemporaryDir dir;
    const QString source = burstFile(dir.filePath(QStringLiteral("burst.wav")), 48000);
    const QString target = dir.filePath(QStringLiteral("reverberated.wav"));
    auto reverb = std::make_shared<SonvexEffect>(QFAudioComponentDescription::getReverbComponentDescription());
    auto processor = QFAudioFileProcessor::withInputFile(source, target, { reverb });
    ASSERT_TRUE(processor) << qPrintable(processor.error().localizedDescription());
    const Processed result = process(**processor);
    EXPECT_EQ(result.completions, 1);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.path, target);

    const std::vector<std::vector<float>> input = samplesOf(source);
    const std::vector<std::vector<float>> output = samplesOf(target);
    ASSERT_EQ(output.size(), 2u);
    // Must stop the test on a mismatch: the loops below index the input and the expected samples
    // by the output's length.
    ASSERT_EQ(output[0].size(), input[0].size());
    const std::vector<std::vector<float>> expected = reverberated(input);
    for (size_t c = 0; c < 2; ++c) {
        double largest = 0;
        // Only the largest deviation is kept, so a difference gives one failure for the channel
        // instead of one for each of 48000 samples.
        for (size_t i = 0; i < output[c].size(); ++i)
            largest = std::max(largest, double(std::abs(output[c][i] - expected[c][i])));
        EXPECT_LT(largest, 1e-3) << "channel " << c;
        // The burst goes on sounding in the room after the source fell silent.
        EXPECT_EQ(rms(input[c], 12000, 24000), 0);
        // The source is silent from frame 12000 (0.25 s * 48000), so what sounds here can only be
        // the reverb's tail. The next check compares it with the last 8000 frames, by which time
        // the tail must have grown quieter.
        EXPECT_GT(rms(output[c], 12000, 16000), 0.01);
        EXPECT_GT(rms(output[c], 12000, 16000), rms(output[c], 40000, 48000));
    }
}

TEST(QFAudioFileProcessor, WritesEveryFrameReadOfALastPartBlockAndStopsWhenCancelled)
{
    QTemporaryDir dir;
    // 1000 frames are about 21 ms, well inside the 0.25 s of tone, so this file breaks off in full
    // sound with no silence after it.
    const QString source = burstFile(dir.filePath(QStringLiteral("short.wav")), 1000);
    for (const bool cancel : { false, true }) {
        const QString target = dir.filePath(cancel ? QStringLiteral("cancelled.wav") : QStringLiteral("copy.wav"));
        auto processor = QFAudioFileProcessor::withInputFile(source, target, {});
        ASSERT_TRUE(processor) << qPrintable(processor.error().localizedDescription());
        // The cancel comes before the start, so startProcessing must not forget it. It still
        // completes with status 0 and leaves a file that opens, with two channels and no frames.
        if (cancel)
            (*processor)->cancelProcessing();
        const Processed result = process(**processor);
        EXPECT_EQ(result.status, 0);
        const std::vector<std::vector<float>> output = samplesOf(target);
        const size_t expected = cancel ? 0 : 1000;
        ASSERT_EQ(output.size(), 2u);
        EXPECT_EQ(output[0].size(), expected) << "cancelled: " << cancel;
        if (!cancel) {
            // Unchanged, but for the last frames: there the varispeed's filter
            // spreads the abrupt cut at the file's end.
            const std::vector<std::vector<float>> input = samplesOf(source);
            // Compares frames 0 to 959. The ASSERT stops at the first sample that differs and
            // names its index.
            for (size_t i = 0; i < expected - 40; ++i)
                ASSERT_NEAR(output[0][i], input[0][i], 1e-3) << i;
        }
    }
}

namespace {

// Puts a format into one line, so that a mismatch prints both sides readably. The three strings
// are filled in by one arg call and the bit rate by the next, which takes the remaining %4.
std::string described(const platform::AudioFileFormat &format)
{
    return QStringLiteral("%1 %2 %3 %4").arg(format.container, format.codec, format.sampleFormat).arg(format.bitRate).toStdString();
}

} // namespace

// The output is stored as the source is: its container, codec and sample
// format, whatever the output file is called (its name here tells none, so
// the container read back is the one its bytes show); lossless sources keep
// every frame.
TEST(QFAudioFileProcessor, WritesTheSourcesFileFormat)
{
    QTemporaryDir dir;
    // The zero bit rates are only placeholders, replaced in the loop. The 24-bit AIFF is expected
    // as s32 because ffmpeg has no 24-bit sample format and holds such samples in 32 bits.
    const struct
    {
        const char *name;
        const char *codec;
        platform::AudioFileFormat format;
    } cases[] = {
        { "float.wav", "pcm_f32le", { "wav", "pcm_f32le", "flt", 0 } },
        { "short.wav", "pcm_s16le", { "wav", "pcm_s16le", "s16", 0 } },
        { "deep.aiff", "pcm_s24be", { "aiff", "pcm_s24be", "s32", 0 } },
        { "packed.flac", "flac", { "flac", "flac", "s32", 0 } },
        { "small.mp3", "libmp3lame", { "mp3", "mp3", "fltp", 0 } },
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        const QString source = burstFile(dir.filePath(QString::fromLatin1(each.name)), 4800, QString::fromLatin1(each.codec));
        auto input = platform::AudioFileReader::open(source);
        ASSERT_TRUE(input);
        platform::AudioFileFormat expected = each.format;
        // The rate is taken from the source as read, so this comparison really tests the
        // container, codec and sample format.
        expected.bitRate = (*input)->fileFormat().bitRate;
        EXPECT_EQ(described((*input)->fileFormat()), described(expected));
        const QString target = dir.filePath(QStringLiteral("out-") + QString::fromLatin1(each.name) + QStringLiteral(".processed"));
        auto processor = QFAudioFileProcessor::withInputFile(source, target, {});
        ASSERT_TRUE(processor) << qPrintable(processor.error().localizedDescription());
        EXPECT_EQ(process(**processor).status, 0);
        auto output = platform::AudioFileReader::open(target);
        ASSERT_TRUE(output) << qPrintable(output.error().localizedDescription());
        platform::AudioFileFormat written = (*output)->fileFormat();
        // The output's own rate is overwritten before comparing, so a different bit rate does not
        // fail the test.
        written.bitRate = expected.bitRate;
        EXPECT_EQ(described(written), described(expected));
        EXPECT_EQ((*output)->channels(), 2);
        // MP3 stores whole frames of 1152 samples and adds encoder delay and padding. 4800 is no
        // multiple of 1152, so its length cannot be expected to come back exactly.
        if (QString::fromLatin1(each.codec) != QLatin1String("libmp3lame")) {
            EXPECT_EQ((*output)->lengthFrames(), 4800);
        }
    }
}

// The input is opened while the processor is being made, so a missing file shows in the result of
// withInputFile and not first in the completion's status.
TEST(QFAudioFileProcessor, AnInputThatCannotBeReadMakesNoProcessor)
{
    QTemporaryDir dir;
    auto processor = QFAudioFileProcessor::withInputFile(dir.filePath(QStringLiteral("missing.wav")), dir.filePath(QStringLiteral("out.wav")), {});
    EXPECT_FALSE(processor);
}

TEST(SonvexAVAudioProcessor, RunsTheSoundThroughItsEffectsOnceReady)
{
    auto lowPass = std::make_shared<SonvexEffect>(QFAudioComponentDescription::getLowPassDescription());
    SonvexAVAudioProcessor processor({ lowPass });
    platform::AudioBuffers slice(2, 512);
    // The processor works in place, so the slice has to be filled anew before each round. Every
    // fill starts the sine at phase zero on both channels.
    const auto fill = [&slice](double frequency) {
        slice.setFrames(512);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                slice.channel(c)[i] = float(0.5 * std::sin(2 * M_PI * frequency * i / 44100.0));
    };
    fill(8000);
    // Before it is ready the processor returns false and leaves the slice as it was: the level is
    // still that of the plain sine, about 0.354.
    EXPECT_FALSE(processor.process(slice)) << "not prepared yet";
    EXPECT_NEAR(levelOf(slice.channel(0), 512), 0.35, 0.01);
    processor.prepare({ 44100, 2 });
    // Readiness is awaited with the event loop running. The parameter below is set only after
    // this, since it goes through the effect's unit.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return processor.isReady(); }, std::chrono::seconds(5)));
    lowPass->engineNode().unit()->setParameter(0, platform::AudioScope::Global, 0, 500);
    double level = 1;
    // Only the last round's level is judged, so the filter has seven slices, about 81 ms, to
    // settle after the change of its parameter.
    for (int round = 0; round < 8; ++round) {
        fill(8000);
        ASSERT_TRUE(processor.process(slice));
        level = levelOf(slice.channel(0), 512);
    }
    // From 0.354 down to 0.02 is a drop of about 25 dB.
    EXPECT_LT(level, 0.02) << "the low-pass took the tone out";
    // The limit of 0.2 lies well under the plain level of 0.354, leaving room for the filter's
    // change from one tone to the other within this single slice. Channel 1 is measured here, so
    // both channels are covered.
    fill(200);
    ASSERT_TRUE(processor.process(slice));
    EXPECT_GT(levelOf(slice.channel(1), 512), 0.2) << "and lets a low one through";
}
