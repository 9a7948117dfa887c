/*
 * Checks the record that reports a finished recording: the path of its document folder and two
 * flags. The path is required and must be a nonempty string, while a missing flag reads as false.
 * The tests write and read full results, read one with the path alone, and then refuse values of
 * other types.
 */
#include "shared/records/KLRecordingResult.h"

#include "RecordTestSupport.h"

using recordtests::expectMalformed;
using recordtests::throughPropertyList;

TEST(KLRecordingResult, ReadsBackAsSent)
{
    // The flags are opposite in the two results, so a reader that swapped them would fail.
    const KLRecordingResult results[] = {
        { QStringLiteral("/tmp/Recording/Untitled.pixmosa"), true, false },
        { QStringLiteral("/home/u/Pictures/Pixmosa/PixmosaLibrary.libPixmosa/Videos/A.pixmosa"), false, true },
    };
    for (const KLRecordingResult &result : results) {
        const platform::Result<KLRecordingResult> read
            = KLRecordingResult::fromPropertyList(throughPropertyList(result.toPropertyList()));
        ASSERT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
        EXPECT_EQ(*read, result);
    }
    // An interrupted state of false isn't written; its absence carries the same meaning on
    // reading.
    EXPECT_FALSE(results[0].toPropertyList().contains(QStringLiteral("RecordCompletionInterruptState")));
    // A result that names only its folder lies in the library already.
    const auto minimal = KLRecordingResult::fromPropertyList(
        QVariantMap { { QStringLiteral("RecordDocumentPath"), QStringLiteral("/a/b.pixmosa") } });
    ASSERT_TRUE(minimal.ok());
    EXPECT_FALSE(minimal->savedInTempLocation);
    EXPECT_FALSE(minimal->completionInterrupted);
}

TEST(KLRecordingResult, RefusesValuesOfAnotherForm)
{
    // A missing flag is allowed, but one of the wrong type is not: the integer 1 is refused
    // although it would convert to true.
    const struct
    {
        const char *description;
        QVariant result;
    } cases[] = {
        { "an array", QVariantList { QStringLiteral("/a.pixmosa") } },
        { "no folder", QVariantMap { { QStringLiteral("savedInTempLocation"), true } } },
        { "an empty folder", QVariantMap { { QStringLiteral("RecordDocumentPath"), QString() } } },
        { "a folder that is data", QVariantMap { { QStringLiteral("RecordDocumentPath"), QByteArray("/a") } } },
        { "a flag that is a number",
          QVariantMap { { QStringLiteral("RecordDocumentPath"), QStringLiteral("/a.pixmosa") },
                        { QStringLiteral("savedInTempLocation"), qint64(1) } } },
    };
    for (const auto &c : cases) {
        const platform::Result<KLRecordingResult> result = KLRecordingResult::fromPropertyList(c.result);
        ASSERT_FALSE(result.ok()) << c.description;
        expectMalformed(result.error(), c.description);
    }
}
