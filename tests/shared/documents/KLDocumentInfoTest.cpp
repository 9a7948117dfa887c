/*
 * Checks how a document record becomes a summary map and a property list, how it is read back, and
 * what later changes to it report. The usual path is fillInfo or writeSummaryAtPath on the way
 * out, then readSummaryAtPath and setInfo on a record on the way in. Binary files are written
 * directly where a test needs content that the record's own writer would not produce. The last
 * tests cover the updated flag, the notification for shared sites and updates without an
 * organizer.
 */
#include "shared/documents/KLDocumentInfo.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/documents/KLInfoValue.h"
#include "shared/documents/KLOrganizerUpdates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

namespace {

// GoogleTest builds a new fixture for each test, so each has its own temporary folder, removed
// when the test ends.
class KLDocumentInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mBundle = mDir.filePath(QStringLiteral("Trip.pixmosa"));
        // A fatal failure here keeps the test body from running against a missing bundle.
        ASSERT_TRUE(QDir().mkpath(mBundle));
    }

    static KLDocumentInfo filledRecord()
    {
        KLDocumentInfo info;
        info.setDocumentName(QStringLiteral("Trip"));
        info.setDocumentCreationDate(QDateTime(QDate(2022, 8, 1), QTime(18, 30), Qt::UTC));
        info.setDocumentType(4);
        info.setDocumentTags(QStringList { QStringLiteral("Travel") });
        info.setDocumentSharedBy({ qint64(4) });
        info.setDocumentUploadURLs({ { QStringLiteral("4"), QStringLiteral("https://video.example/trip") } });
        info.setDocumentDescription(QStringLiteral("By the sea"));
        info.setDocumentCreator(QStringLiteral("Pixmosa"));
        info.setDocumentTitle(QStringLiteral("Summer trip"));
        info.setDocumentSize({ 1440, 900 });
        info.setDocumentMediaType(1);
        // Not a whole number on purpose: cutting gives 59 where rounding would give 60.
        info.setDocumentDuration(59.99);
        return info;
    }

    QTemporaryDir mDir;
    QString mBundle;
};

TEST_F(KLDocumentInfoTest, TheSummaryHoldsTheSizeAsTextAndTheDurationInWholeSeconds)
{
    QVariantMap summary;
    filledRecord().fillInfo(summary);
    // The record was given qint64(4) for the shared site and the map here holds an int; QVariant
    // compares the two by value.
    const QVariantMap expected { { kDocName, QStringLiteral("Trip") },
                                 { kDocCreationDate, QDateTime(QDate(2022, 8, 1), QTime(18, 30), Qt::UTC) },
                                 { kDocType, 4 },
                                 { kDocTags, QStringList { QStringLiteral("Travel") } },
                                 { kDocPublishType, QVariantList { 4 } },
                                 { kDocUploadURL, QVariantMap { { QStringLiteral("4"), QStringLiteral("https://video.example/trip") } } },
                                 { kDocDescription, QStringLiteral("By the sea") },
                                 { kDocCreator, QStringLiteral("Pixmosa") },
                                 { kDocTitle, QStringLiteral("Summer trip") },
                                 { kDocSize, QStringLiteral("{1440, 900}") },
                                 { kDocMediaType, 1 },
                                 { kDocDuration, 59 } };
    EXPECT_EQ(summary, expected);
    // The stored type matters because setInfo reads a size from text: a map in its place gives 0 x
    // 0, as a later test shows.
    EXPECT_EQ(summary.value(kDocSize).typeId(), QMetaType::QString);
}

// Six of the twelve keys are written even when zero or empty. Name, date, tags, description,
// creator and title are left out until they are set.
TEST_F(KLDocumentInfoTest, ANewRecordWritesOnlyWhatIsAlwaysThere)
{
    QVariantMap summary;
    KLDocumentInfo().fillInfo(summary);
    EXPECT_EQ(summary,
              (QVariantMap { { kDocType, 0 }, { kDocPublishType, QVariantList() }, { kDocUploadURL, QVariantMap() }, { kDocSize, QStringLiteral("{0, 0}") }, { kDocMediaType, 0 }, { kDocDuration, 0 } }));
}

TEST_F(KLDocumentInfoTest, ASummaryFileReadsBackIntoTheRecord)
{
    // The call returns an error object, and a null one means success.
    ASSERT_TRUE(filledRecord().writeSummaryAtPath(mBundle).isNull());
    const auto summary = KLDocumentInfo::readSummaryAtPath(mBundle);
    ASSERT_TRUE(summary.ok());

    // A fresh record, so every value below can only have come from the file.
    KLDocumentInfo read;
    read.setInfo(*summary);
    EXPECT_EQ(read.documentType(), 4);
    EXPECT_EQ(read.documentTags(), QStringList { QStringLiteral("Travel") });
    EXPECT_EQ(read.documentSharedBy(), QVariantList { 4 });
    EXPECT_EQ(read.documentUploadURLs().value(QStringLiteral("4")), QStringLiteral("https://video.example/trip"));
    EXPECT_EQ(read.documentSize(), QSizeF(1440, 900));
    // 59.99 was written as 59, so the fraction is lost for good on a round trip.
    EXPECT_EQ(read.documentDuration(), 59.0);
    EXPECT_EQ(read.documentTitle(), QStringLiteral("Summer trip"));
    // The document takes its name and date from its folder and its own reading.
    EXPECT_TRUE(read.documentName().isNull());
    EXPECT_FALSE(read.documentCreationDate().isValid());
}

TEST_F(KLDocumentInfoTest, MissingAndMistypedValuesReadAsZeroOrNone)
{
    // Starts from a filled record to show that setInfo clears what the map lacks: the title
    // becomes null and the media type goes from 1 to 0.
    KLDocumentInfo info = filledRecord();
    // Text holding a number is converted ("3" gives 3), 12.9 is cut to 12, and a list drops only
    // the entry that is no number, so 1, "x", 2 becomes 1, 2.
    info.setInfo({ { kDocTags, QStringLiteral("not a list") }, { kDocType, QStringLiteral("3") }, { kDocSize, QVariantMap { { QStringLiteral("width"), 5 } } }, { kDocDuration, 12.9 }, { kDocPublishType, QVariantList { 1, QStringLiteral("x"), 2 } } });
    EXPECT_EQ(info.documentType(), 3);
    // A value of the wrong type gives an empty list, while a missing key gives no list at all
    // (std::nullopt, below). Callers can tell the two apart.
    EXPECT_EQ(info.documentTags(), QStringList());
    EXPECT_EQ(info.documentSize(), QSizeF(0, 0));
    EXPECT_EQ(info.documentDuration(), 12.0);
    EXPECT_EQ(info.documentSharedBy(), (QVariantList { 1, 2 }));
    EXPECT_TRUE(info.documentTitle().isNull());
    EXPECT_EQ(info.documentMediaType(), 0);

    info.setInfo({});
    EXPECT_EQ(info.documentTags(), std::nullopt);
    // The name survives even an empty map, since setInfo doesn't touch it.
    EXPECT_EQ(info.documentName(), QStringLiteral("Trip"));
}

// Three failures in turn: no file at all, a valid property list whose root is an array, and XML
// that breaks off.
TEST_F(KLDocumentInfoTest, ASummaryThatIsNoDictionaryIsAnError)
{
    EXPECT_FALSE(KLDocumentInfo::readSummaryAtPath(mBundle).ok());
    ASSERT_TRUE(platform::PropertyList::writeFile(
                    mBundle + kSummaryPlist, QVariantList { 1 }, platform::PropertyList::Format::Binary)
                    .isNull());
    EXPECT_FALSE(KLDocumentInfo::readSummaryAtPath(mBundle).ok());
    QFile broken(mBundle + kSummaryPlist);
    // WriteOnly truncates, so nothing of the binary list written above remains.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<plist><dict><key>DocumentType");
    // Closing flushes the text, so the read below sees the broken XML and not an empty file.
    broken.close();
    EXPECT_FALSE(KLDocumentInfo::readSummaryAtPath(mBundle).ok());
}

TEST_F(KLDocumentInfoTest, ABinarySummaryReadsLikeAnXmlOne)
{
    ASSERT_TRUE(platform::PropertyList::writeFile(mBundle + kSummaryPlist,
                                                  QVariantMap { { kDocSize, QStringLiteral("{640, 480}") }, { kDocMediaType, 1 } },
                                                  platform::PropertyList::Format::Binary)
                    .isNull());
    KLDocumentInfo info;
    // A failed read would turn into an empty map here and show up as a size of 0 x 0 below.
    info.setInfo(KLDocumentInfo::readSummaryAtPath(mBundle).valueOr({}));
    EXPECT_EQ(info.documentSize(), QSizeF(640, 480));
    EXPECT_EQ(info.documentMediaType(), 1);
}

TEST_F(KLDocumentInfoTest, RealsBeyondSixtyFourBitsReadAsAbsent)
{
    // The fallback is -1. 9223372036854775808.0 is 2^63, one more than the largest qint64, so it
    // is refused, while -2^63 fits exactly and is kept. The limits are therefore not symmetric,
    // and a check against the largest qint64 converted to double would let 2^63 through, because
    // that conversion rounds up to it. The check has to come before the cast, which is undefined
    // in C++ for values out of range. Fractions are cut towards zero: -2.75 gives -2.
    const struct
    {
        double real;
        qint64 expected;
    } cases[] = {
        { 1e19, -1 },
        { -1e19, -1 },
        { 9223372036854775808.0, -1 },
        { -9223372036854775808.0, INT64_MIN },
        { 9.2e18, 9200000000000000000 },
        { -2.75, -2 },
        { std::numeric_limits<double>::infinity(), -1 },
        { std::numeric_limits<double>::quiet_NaN(), -1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLInfoValue::integerValue(c.real, -1), c.expected) << c.real;

    KLDocumentInfo info;
    // The same rule seen through the record, where the fallback is 0.
    info.setInfo({ { kDocType, 1e19 }, { kDocDuration, -1e300 } });
    EXPECT_EQ(info.documentType(), 0);
    EXPECT_EQ(info.documentDuration(), 0.0);
}

TEST_F(KLDocumentInfoTest, ASummaryWithTextXmlCannotHoldCanBeWrittenAgain)
{
    // A binary summary may hold characters the XML summary cannot.
    const QString odd = QStringLiteral("By\u0001the sea\uffff");
    ASSERT_TRUE(platform::PropertyList::writeFile(mBundle + kSummaryPlist,
                                                  QVariantMap { { kDocDescription, odd }, { kDocTags, QStringList { odd } }, { kDocUploadURL, QVariantMap { { odd, odd } } } },
                                                  platform::PropertyList::Format::Binary)
                    .isNull());
    const auto summary = KLDocumentInfo::readSummaryAtPath(mBundle);
    ASSERT_TRUE(summary.ok());
    KLDocumentInfo info;
    info.setInfo(*summary);
    // Each forbidden character becomes one U+FFFD, so the length stays the same. This holds for
    // plain text, list entries, and both keys and values of a nested map.
    const QString replaced = QStringLiteral("By\ufffdthe sea\ufffd");
    EXPECT_EQ(info.documentDescription(), replaced);
    EXPECT_EQ(info.documentTags(), QStringList { replaced });
    EXPECT_EQ(info.documentUploadURLs(), (QVariantMap { { replaced, replaced } }));
    // Writing is the point of the replacement: XML 1.0 allows neither U+0001 nor U+FFFF.
    EXPECT_TRUE(info.writeSummaryAtPath(mBundle).isNull());
}

TEST_F(KLDocumentInfoTest, StrayKeysThatReadAsOneForXmlLeaveTheRestOfTheSummary)
{
    // Two keys of a binary summary that differ only where XML holds U+FFFD.
    ASSERT_TRUE(platform::PropertyList::writeFile(mBundle + kSummaryPlist,
                                                  QVariantMap { { kDocTitle, QStringLiteral("Summer trip") },
                                                                { QStringLiteral("a\u0001"), 1 },
                                                                { QStringLiteral("a\ufffd"), 2 } },
                                                  platform::PropertyList::Format::Binary)
                    .isNull());
    const auto summary = KLDocumentInfo::readSummaryAtPath(mBundle);
    ASSERT_TRUE(summary.ok()) << summary.error().localizedDescription().toStdString();
    KLDocumentInfo info;
    info.setInfo(*summary);
    EXPECT_EQ(info.documentTitle(), QStringLiteral("Summer trip"));
    EXPECT_TRUE(info.writeSummaryAtPath(mBundle).isNull());
}

TEST_F(KLDocumentInfoTest, SharingTheSameSiteTwiceKeepsOneEntryAndTellsBothTimes)
{
    KLDocumentInfo info;
    QStringList told;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kDocumentSharedByIsUpdatedNotification, &info,
        [&](const platform::Notification &n) { told.append(n.userInfo.value(kDocumentKey).toString()); });

    info.addToDocumentSharedBy(6, QStringLiteral("Document3"));
    // The second call adds no entry but still posts its notification, so observers can't take one
    // as proof of a new site.
    info.addToDocumentSharedBy(6, QStringLiteral("Document3"));
    EXPECT_EQ(info.documentSharedBy(), QVariantList { 6 });
    EXPECT_EQ(told, (QStringList { "Document3", "Document3" }));
    EXPECT_TRUE(info.isInfoUpdated());

    info.removeSharedByType(6, QStringLiteral("Document3"));
    EXPECT_TRUE(info.documentSharedBy().isEmpty());
    // Still two: removing a site doesn't post this notification.
    EXPECT_EQ(told.size(), 2);
}

TEST_F(KLDocumentInfoTest, AnUploadAddressAloneDoesNotMarkTheRecordUpdated)
{
    KLDocumentInfo info;
    info.setInfo({ { kDocUploadURL, QVariantMap { { QStringLiteral("1"), QStringLiteral("https://a.example") } } } });
    info.addUploadURL(QStringLiteral("https://b.example"), QStringLiteral("2"), QStringLiteral("Document1"));
    EXPECT_EQ(info.documentUploadURLs().size(), 2);
    // Unlike adding a shared site, adding an address leaves the flag alone, so code that looks
    // only at the flag won't notice it.
    EXPECT_FALSE(info.isInfoUpdated());
}

TEST_F(KLDocumentInfoTest, WithoutAnOrganizerUpdatesFailAndChangeNothing)
{
    // The failures below depend on this, so a leftover organizer ends the test here.
    ASSERT_EQ(KLOrganizerUpdates::sharedOrganizer(), nullptr);
    KLDocumentInfo info = filledRecord();
    EXPECT_EQ(info.updateDocumentTitle(QStringLiteral("New"), QStringLiteral("Document1")), kLibraryResultError);
    EXPECT_EQ(info.documentTitle(), QStringLiteral("Summer trip"));
    EXPECT_FALSE(info.isInfoUpdated());
    // The record already holds 1440 x 900. An unchanged value succeeds without an organizer and
    // doesn't set the flag.
    EXPECT_EQ(info.updateDocumentSize({ 1440, 900 }, QStringLiteral("Document1")), kLibraryResultSuccess);
    EXPECT_FALSE(info.isInfoUpdated());
}

} // namespace
