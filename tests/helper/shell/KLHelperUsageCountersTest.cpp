/*
 * Checks how recordings and the library's size are turned into usage reports. Two tests call the
 * static class functions directly with boundary values; the others use a fixture whose counters
 * hand each report to a list instead of sending it. Settings reach the counters through the stored
 * defaults, and library sizes through files written to a temporary folder. The tests read the list
 * by index, so the order of the reports is part of what they check.
 */
#include "helper/shell/KLHelperUsageCounters.h"

#include "shared/defaults/KLUserDefaults.h"

#include "testsupport/EventLoopWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Posted
{
    QString event;
    QVariantMap properties;
};

class Usage : public ::testing::Test
{
protected:
    // Reports are appended in the order they are posted, which lets a test address them by
    // position.
    KLHelperUsageCounters counters { [this](const QString &event, const QVariantMap &properties) {
        posted.append({ event, properties });
    } };
    QList<Posted> posted;

    // Measures the package and waits for the report.
    void postLibrarySize(const QString &packagePath)
    {
        // Measuring can go on after this call returns, so the wait below must end before a test
        // looks at posted.
        counters.postLibrarySize(packagePath);
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return !counters.isMeasuringLibrarySize(); }));
    }
};

void writeFile(const QString &path, qint64 bytes)
{
    // Opening a file for writing does not create its folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sets the length without writing any content, which keeps files of a gigabyte and more quick
    // to make. On an existing path it replaces the size rather than adding to it.
    ASSERT_TRUE(file.resize(bytes));
}

} // namespace

TEST(KLHelperUsageCounters, RecordingDurationClasses)
{
    // Seconds beyond a full minute do not lift a recording into the next class: 5 * 60 + 59
    // seconds is still 5 minutes, and 150 minutes count as 2 hours. Past 24 hours one more minute
    // is enough for the last class. A length of 43 minutes belongs to no named range.
    const struct
    {
        qint64 seconds;
        const char *durationClass;
    } cases[] = {
        { 0, "Less than One minute" },
        { 59, "Less than One minute" },
        { 60, "1-5 minutes" },
        { 5 * 60 + 59, "1-5 minutes" },
        { 6 * 60, "6-10 minutes" },
        { 40 * 60, "36-40 minutes" },
        { 43 * 60, "Unidentified" },
        { 46 * 60, "45-59 minutes" },
        { 59 * 60 + 59, "45-59 minutes" },
        { 60 * 60, "1 Hour" },
        { 150 * 60, "2 Hour" },
        { 24 * 3600, "24 Hour" },
        { 24 * 3600 + 60, "Above 24 hours" },
        { 30 * 3600, "Above 24 hours" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLHelperUsageCounters::durationClass(c.seconds), QString::fromLatin1(c.durationClass)) << c.seconds;
}

TEST(KLHelperUsageCounters, LibrarySizeClassesComeFromBytesInEveryLanguage)
{
    // Units are decimal, and 64 bits wide because 3000 * kGB is far beyond the range of a 32-bit
    // integer.
    constexpr qint64 kMB = 1000 * 1000;
    constexpr qint64 kGB = 1000 * kMB;
    // A class includes its lower bound and excludes its upper one: 2,999 MB is still in [1--3]GB,
    // while exactly 3 GB is in [3--5]GB and exactly 100 GB in [> 100]GB.
    const struct
    {
        qint64 bytes;
        const char *sizeClass;
    } cases[] = {
        { 0, "[< 1]GB" },
        { 900 * kMB, "[< 1]GB" },
        { 1500 * kMB, "[1--3]GB" },
        { 2 * kGB + 999 * kMB, "[1--3]GB" },
        { 3 * kGB, "[3--5]GB" },
        { 9 * kGB, "[5--10]GB" },
        { 14 * kGB, "[10--15]GB" },
        { 19 * kGB, "[15--20]GB" },
        { 49 * kGB, "[20--50]GB" },
        { 99 * kGB, "[50--100]GB" },
        { 100 * kGB, "[> 100]GB" },
        { 3000 * kGB, "[> 100]GB" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLHelperUsageCounters::librarySizeClass(c.bytes), QString::fromLatin1(c.sizeClass)) << c.bytes;
}

TEST_F(Usage, ALibraryGrowingThroughAClassReportsEachClassOnce)
{
    QTemporaryDir package;
    // Writes the same file each time, so the argument is the library's new total size and can also
    // shrink it.
    const auto grow = [&package](qint64 bytes) { writeFile(package.filePath(QStringLiteral("Images/a.png")), bytes); };
    grow(1000);
    postLibrarySize(package.path());
    postLibrarySize(package.path());
    grow(1500LL * 1000 * 1000);
    postLibrarySize(package.path());
    grow(1000);
    postLibrarySize(package.path());
    // Four measurements give two reports: 1000 bytes reports the lowest class, the repeat adds
    // nothing, 1.5 GB reports the next class, and shrinking back to a class already reported stays
    // silent.
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted.at(0).properties, (QVariantMap { { QStringLiteral("Library Size"), QStringLiteral("[< 1]GB") } }));
    EXPECT_EQ(posted.at(1).properties, (QVariantMap { { QStringLiteral("Library Size"), QStringLiteral("[1--3]GB") } }));
}

TEST_F(Usage, TheLibrarySizeCountsEveryFileOfEveryFolderOnce)
{
    // 400 MB in each place: only all three together reach the class above 1 GB.
    constexpr qint64 kPart = 400LL * 1000 * 1000;
    QTemporaryDir package;
    writeFile(package.filePath(QStringLiteral("Images/Shot.pixmosa/Original/Shot.png")), kPart);
    // The leading dot hides this file on Unix, and Qt's folder listings skip hidden files unless
    // asked for them. Without its 400 MB the sum would be 800 MB and the class [< 1]GB.
    writeFile(package.filePath(QStringLiteral("Videos/Clip.pixmosa/Original/.Clip.mov")), kPart);
    writeFile(package.filePath(QStringLiteral("Database/PixmosaDatabase.db")), kPart);
    // A link is no file of the library: what it points to is counted where it lies.
    ASSERT_TRUE(QFile::link(package.filePath(QStringLiteral("Database/PixmosaDatabase.db")),
                            package.filePath(QStringLiteral("Images/link.db"))));

    postLibrarySize(package.path());

    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.at(0).properties, (QVariantMap { { QStringLiteral("Library Size"), QStringLiteral("[1--3]GB") } }));
}

TEST_F(Usage, ARecordingReportsItsSettingsTracksAndDuration)
{
    const struct
    {
        const char *description;
        QVariantMap assistant;
        // Empty when the report must not contain the track entry at all, as opposed to holding
        // some value for no sound.
        std::optional<QString> tracks;
        bool camera;
    } cases[] = {
        { "both sounds", { { QStringLiteral("RecordAudio"), qint64(1) }, { QStringLiteral("RecordSystemAudio"), qint64(1) } }, QStringLiteral("Two-Tracks"), false },
        { "microphone only", { { QStringLiteral("RecordAudio"), qint64(1) }, { QStringLiteral("RecordSystemAudio"), qint64(0) } }, QStringLiteral("One-Track"), false },
        { "no sound, a camera", { { QStringLiteral("RecordAudio"), qint64(0) }, { QStringLiteral("camera"), true } }, std::nullopt, true },
    };
    for (const auto &c : cases) {
        // The fixture lives through all rows, so the reports of the row before have to go for the
        // indexes below to fit.
        posted.clear();
        KLUserDefaults::setObject(c.assistant, QStringLiteral("KelvanoRecordingAssistantValues"));
        counters.updateRecordInfoCount(KLRecordKind::WholeScreen, 90);
        // Guards the indexed reads that follow: at() must not be called beyond the end of the
        // list.
        ASSERT_EQ(posted.size(), 4) << c.description;
        EXPECT_EQ(posted.at(0).properties.value(QStringLiteral("Screen-Record")), QStringLiteral("FullScreen-Record"));
        const QVariantMap info = posted.at(1).properties;
        EXPECT_EQ(info.contains(QStringLiteral("Audio Track")), c.tracks.has_value()) << c.description;
        if (c.tracks) {
            EXPECT_EQ(info.value(QStringLiteral("Audio Track")).toString(), *c.tracks) << c.description;
        }
        EXPECT_EQ(posted.at(2).event, QStringLiteral("Hide Desktop"));
        // The 90 seconds passed above are one full minute, hence the class from 1 to 5 minutes.
        // With a camera the same report carries a second duration entry.
        const QVariantMap duration = posted.at(3).properties;
        EXPECT_EQ(duration.value(QStringLiteral("Recorded Duration")), QStringLiteral("1-5 minutes"));
        EXPECT_EQ(duration.contains(QStringLiteral("Tutorial-Video Recorded Duration")), c.camera) << c.description;
    }
}

TEST_F(Usage, DesktopHidingReportsTheChosenBackground)
{
    KLUserDefaults::setBool(true, QStringLiteral("ShouldHideDesktopWhileRecording"));
    KLUserDefaults::setInteger(3, QStringLiteral("DesktopDrawingMatrix"));
    counters.updateRecordInfoCount(KLRecordKind::Area, 10);
    ASSERT_EQ(posted.size(), 4);
    // Compares the whole map, so with the matrix at 3 any image entry in the report would fail the
    // test.
    EXPECT_EQ(posted.at(2).properties, (QVariantMap { { QStringLiteral("Hide-Desktop"), QStringLiteral("Hide Desktop ON") } }));
    posted.clear();
    // Hiding stays switched on from above; only the matrix value changes. With 1 the report also
    // carries the image entries, and a stored scaling of 5 is reported as Tile.
    KLUserDefaults::setInteger(1, QStringLiteral("DesktopDrawingMatrix"));
    KLUserDefaults::setInteger(5, QStringLiteral("CustomDesktopImageScaling"));
    counters.updateRecordInfoCount(KLRecordKind::Area, 10);
    EXPECT_EQ(posted.at(2).properties.value(QStringLiteral("Image Scaling Option")), QStringLiteral("Tile"));
    EXPECT_EQ(posted.at(2).properties.value(QStringLiteral("Image Option")), QStringLiteral("Image Option ON"));
}
