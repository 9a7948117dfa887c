// Waveform levels of synthetic tones made by the ffmpeg program (16-bit PCM in
// QuickTime files, so the peaks are exact): one level per interval, long intervals, six
// channels, cuts, a cancel before the start; and the cache of levels.
#include "shared/movierender/KLAudioSampleGenerator.h"
#include "shared/movierender/KLAudioTrackSampleCache.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMediaUtility.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "testsupport/EventLoopWait.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A tone of amplitude 0.425 (13926 of 32767: level 8) from `expression`
// (ffmpeg's aevalsrc, one expression per channel, "|" between them).
QString toneFile(const QString &path, const QString &expression, int rate, double seconds)
{
    QProcess ffmpeg;
    // With -y the program overwrites without asking, which would otherwise stall the wait; -v
    // error keeps its output down to what a failure needs to print.
    ffmpeg.start(QStringLiteral("ffmpeg"), { "-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("aevalsrc=%1:s=%2:d=%3").arg(expression).arg(rate).arg(seconds), "-c:a", "pcm_s16le", path });
    // A program that cannot be started fails here too, since waitForFinished() then returns false.
    // The path is returned either way.
    EXPECT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    return path;
}

// At 440 Hz even the shortest interval used, 0.1 s, holds 44 periods, so each interval of plain
// tone meets the full peak.
const QString kTone = QStringLiteral("0.425*sin(2*PI*440*t)");

std::shared_ptr<KLAudioTrack> audioClipOf(const QString &path)
{
    const auto asset = std::make_shared<KLAsset>(path, KLAsset::kAudioAsset);
    return std::make_shared<KLAudioTrack>(asset, KLMediaUtility::audioTrack(*asset->avAsset()));
}

// Waits for the levels and returns them. The callback writes to a local, so the wait must come
// before the return; on a timeout the expectation fails and default levels are returned.
KLAudioSampleGenerator::Levels levelsOf(KLAudioSampleGenerator &generator, double interval)
{
    std::optional<KLAudioSampleGenerator::Levels> delivered;
    generator.generateSamplesAtTimeInterval(interval, [&](const KLAudioSampleGenerator::Levels &levels) { delivered = levels; });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return delivered.has_value(); }, std::chrono::seconds(60)));
    return delivered.value_or(KLAudioSampleGenerator::Levels {});
}

QList<double> repeated(double value, int count)
{
    // Parentheses are needed: with braces the two numbers would become the list's elements instead
    // of a count and a value.
    return QList<double>(count, value);
}

} // namespace

TEST(KLAudioSampleGenerator, OneLevelPerIntervalOfThePeakOfTheChannelsMean)
{
    QTemporaryDir folder;
    struct Case
    {
        const char *name;
        QString expression;
        int rate;
        double seconds;
        double interval;
        QList<double> expected; // each level covers interval × 48000 + 1 frames; the rest gives none
    };
    // Frames are counted at 48 kHz whatever the file's rate, and a last stretch too short for a
    // level is dropped: 3 s at 0.1 s is 144000 / 4801 = 29.99, so 29 levels; 6 s at 2 s is 288000
    // / 96001, so 2; 1 s at 0.25 s is 48000 / 12001, so 3. A constant -0.4 gives level 0, so the
    // peak is the highest value, not the largest magnitude.
    const QList<Case> cases {
        { "mono at 0.1 s", kTone, 44100, 3.0, 0.1, repeated(8, 29) },
        { "stereo at 2 s of 44.1 kHz, more frames than 16 bits count", kTone + u'|' + kTone, 44100, 6.0, 2.0, repeated(8, 2) },
        { "negative only", QStringLiteral("-0.4"), 48000, 1.0, 0.25, repeated(0, 3) },
        { "six channels, the tone in the last from 1.5 s", QStringLiteral("0|0|0|0|0|if(gte(t\\,1.5)\\,0.9*sin(2*PI*440*t)\\,0)"), 48000, 3.0, 0.5, {} },
    };
    for (const Case &c : cases) {
        // The case's name is also its file name, so names must differ and hold no slash.
        const QString path = toneFile(folder.filePath(QStringLiteral("%1.mov").arg(c.name)), c.expression, c.rate, c.seconds);
        KLAudioSampleGenerator generator(audioClipOf(path));
        const KLAudioSampleGenerator::Levels levels = levelsOf(generator, c.interval);
        EXPECT_EQ(levels.outcome, KLAudioSampleGenerator::Outcome::Read) << c.name;
        // An empty list marks the six-channel case, which is checked by hand below.
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(levels.values, c.expected) << c.name;
            continue;
        }
        // 144000 / 24001 is just under 6, hence 5 levels. The first three cover 72003 frames and
        // so reach barely past the tone's start at frame 72000, where the sine still rises from
        // zero.
        ASSERT_EQ(levels.values.size(), 5) << c.name;
        EXPECT_EQ(levels.values.mid(0, 3), repeated(0, 3)) << c.name;
        EXPECT_GT(levels.values[3], 0) << c.name << ": every channel counts";
        EXPECT_EQ(levels.values[3], levels.values[4]) << c.name;
    }
}

TEST(KLAudioSampleGenerator, CutsComeOutAndNothingLeftOrACancelBeforeTheStartGiveNoLevels)
{
    QTemporaryDir folder;
    // Silent from 1 to 2 s; the cut takes that second out.
    const QString path = toneFile(folder.filePath("gap.mov"), QStringLiteral("if(between(t\\,1\\,2)\\,0\\,%1)").arg(kTone), 48000, 3.0);
    const auto clip = audioClipOf(path);
    auto cut = std::make_shared<KLAddonTimelineObject>(1.0, 2.0, kKLCutObjectType);
    clip->addCut(cut);
    KLAudioSampleGenerator cutGenerator(clip);
    // Two seconds are left, 96000 / 12001 = 7.99, so 7 levels. Had the silent second stayed in,
    // there would be more levels, some of them 0.
    EXPECT_EQ(levelsOf(cutGenerator, 0.25).values, repeated(8, 7));

    // This cut overlaps the first one and spans the whole file. The outcome tells such an empty
    // clip from a cancelled read, though neither has values.
    clip->addCut(std::make_shared<KLAddonTimelineObject>(0.0, 3.0, kKLCutObjectType));
    KLAudioSampleGenerator nothingLeft(clip);
    const KLAudioSampleGenerator::Levels none = levelsOf(nothingLeft, 0.25);
    EXPECT_EQ(none.outcome, KLAudioSampleGenerator::Outcome::Empty);
    EXPECT_TRUE(none.values.isEmpty());

    // A new clip without cuts, so that only the cancel can leave the levels empty.
    KLAudioSampleGenerator cancelled(audioClipOf(path));
    cancelled.cancel();
    // A generator cancelled beforehand still calls back, so a waiting caller is not left hanging.
    const KLAudioSampleGenerator::Levels stopped = levelsOf(cancelled, 0.25);
    EXPECT_EQ(stopped.outcome, KLAudioSampleGenerator::Outcome::Cancelled);
    EXPECT_TRUE(stopped.values.isEmpty());
}

TEST(KLAudioTrackSampleCache, TheLatestEntryOfAClipAnswersAndARemovalTakesOnlyIt)
{
    // The cache is shared by the whole process, so the test takes out both entries it puts in.
    KLAudioTrackSampleCache &cache = KLAudioTrackSampleCache::sharedAudioSampleCache();
    EXPECT_EQ(&cache, &KLAudioTrackSampleCache::sharedAudioSampleCache());
    cache.addSamples({ 1, 2 }, 2, QStringLiteral("clip"));
    // The second entry under the same id does not replace the first: it answers until it is
    // removed, then the older one does again.
    cache.addSamples({ 3 }, 1, QStringLiteral("clip"));
    ASSERT_NE(cache.audioSampleInfoForAudioTrack(QStringLiteral("clip")), nullptr);
    EXPECT_EQ(cache.audioSampleInfoForAudioTrack(QStringLiteral("clip"))->audioSamples, QList<double> { 3 });
    cache.removeSampleInfoForAudioTrack(QStringLiteral("clip"));
    EXPECT_EQ(cache.audioSampleInfoForAudioTrack(QStringLiteral("clip"))->audioSamples, (QList<double> { 1, 2 }));
    cache.removeSampleInfoForAudioTrack(QStringLiteral("clip"));
    EXPECT_EQ(cache.audioSampleInfoForAudioTrack(QStringLiteral("clip")), nullptr);
}
