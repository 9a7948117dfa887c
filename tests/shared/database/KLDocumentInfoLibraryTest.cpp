/*
 * Runs KLDocumentInfo updates against a library database and reads the tables back with SQL. A
 * record hands its values to the shared organizer, here a DatabaseOrganizer that forwards them to
 * KLDatabaseInterface, and the result code travels back the same way to decide whether the record
 * changes. Both tests write to Document1, the row that SetUp adds.
 */
#include "DatabaseTestSupport.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/documents/KLDocumentInfo.h"
#include "shared/documents/KLOrganizerUpdates.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace databasetests;

namespace {

// Passes every update to the library database, as the organizer does.
class DatabaseOrganizer : public KLOrganizerUpdates
{
public:
    // The record reaches its organizer through this shared pointer, so the registration lasts
    // exactly as long as the object. Clearing it in the destructor keeps later code from calling a
    // destroyed organizer.
    DatabaseOrganizer() { setSharedOrganizer(this); }
    ~DatabaseOrganizer() override { setSharedOrganizer(nullptr); }

    int updateDocumentName(const QString &name, const QString &key) override { return db().updateDocumentName(name, key); }
    int updateDocumentType(qint64 type, const QString &key) override { return db().updateDocumentType(type, key); }
    int updateDocumentTags(const QStringList &tags, const QString &key) override
    {
        return db().updateDocumentTags(tags, key);
    }
    int updateDocumentDescription(const QString &text, const QString &key) override
    {
        return db().updateDocumentDescription(text, key);
    }
    int updateDocumentSize(const QString &size, const QString &key) override { return db().updateDocumentSize(size, key); }
    int updateDocumentTitle(const QString &title, const QString &key) override
    {
        return db().updateDocumentTitle(title, key);
    }
    int updateDocumentCreationDate(const QDateTime &date, const QString &key) override
    {
        return db().updateDocumentCreationDate(date, key);
    }
    int updateDocumentURL(const QString &url, const QString &key) override { return db().updateDocumentURL(url, key); }
    int updateDocumentDuration(qint64 seconds, const QString &key) override
    {
        return db().updateDocumentDuration(seconds, key);
    }
    int updateDocumentMediaType(qint64 mediaType, const QString &key) override
    {
        return db().updateDocumentMediaType(mediaType, key);
    }
    void updateDocumentPublishType(const QVariantList &sites, const QString &key) override
    {
        db().updateDocumentPublishType(sites, key);
    }
    void updateDocumentUploadURLInfo(const QVariantMap &urls, const QString &key) override
    {
        db().updateDocumentUploadURL(urls, key);
    }

private:
    static KLDatabaseInterface &db() { return KLDatabaseInterface::sharedDatabaseInterface(); }
};

class KLDocumentInfoLibraryTest : public NewDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the row goes into the database it prepares. As
        // the first row of a new library it gets the key Document1, which the tests rely on.
        NewDatabaseTest::SetUp();
        QVariantMap row { { kDocName, QStringLiteral("Shot") } };
        ASSERT_EQ(KLDatabaseInterface::sharedDatabaseInterface().addDocumentWithInfo(row), SQLITE_DONE);
    }

    DatabaseOrganizer mOrganizer;
};

TEST_F(KLDocumentInfoLibraryTest, PushingARecordStoresEveryFieldOfIt)
{
    KLDocumentInfo info;
    // Tags and sites go in as lists and end up in the Tags and Export tables, one row for each
    // entry. DocumentIsTagged becomes 1 although no field here sets it.
    info.setInfo({ { kDocType, 1 }, { kDocSize, QStringLiteral("{1280, 720}") }, { kDocMediaType, 0 }, { kDocTags, QVariantList { QStringLiteral("Web") } }, { kDocPublishType, QVariantList { 9 } }, { kDocDescription, QStringLiteral("Imported") }, { kDocTitle, QStringLiteral("Page") }, { kDocURL, QStringLiteral("https://example.com") }, { kDocDuration, 0 } });
    // The date is stored as text with milliseconds and no zone: 3 March 2023 at 12:05 reads back
    // as 2023-03-03 12:05:00.000.
    info.setDocumentCreationDate(QDateTime(QDate(2023, 3, 3), QTime(12, 5)));

    info.updateInfoForDocumentKey(QStringLiteral("Document1"));

    // A full push leaves the record unmarked, whereas a single accepted update, as in the next
    // test, leaves it marked as updated.
    EXPECT_FALSE(info.isInfoUpdated());
    EXPECT_EQ(rows("SELECT DocumentType, DocumentCreationDate, DocumentSize, DocumentIsTagged, DocumentDescription, "
                   "DocumentTitle, DocumentURL, DocumentDuration FROM Documents"),
              (QList<QStringList> {
                  { "1", "2023-03-03 12:05:00.000", "{1280, 720}", "1", "Imported", "Page", "https://example.com", "0" } }));
    EXPECT_EQ(rows("SELECT Tag FROM Tags"), (QList<QStringList> { { "Web" } }));
    EXPECT_EQ(rows("SELECT PublishType FROM Export"), (QList<QStringList> { { "9" } }));
}

TEST_F(KLDocumentInfoLibraryTest, AnUpdateTheLibraryRefusesLeavesTheRecordAsItWas)
{
    KLDocumentInfo info;
    info.setDocumentTitle(QStringLiteral("Before"));
    EXPECT_EQ(info.updateDocumentTitle(QStringLiteral("Accepted"), QStringLiteral("Document1")), SQLITE_DONE);
    EXPECT_EQ(info.documentTitle(), QStringLiteral("Accepted"));
    EXPECT_TRUE(info.isInfoUpdated());

    KLDocumentInfo refused;
    refused.setDocumentTitle(QStringLiteral("Before"));
    // Closing the database is what makes the library refuse the write. The assertion ends the test
    // if it stays open, since the update could then succeed.
    ASSERT_TRUE(KLDatabaseInterface::sharedDatabaseInterface().closeDatabase());
    const int result = refused.updateDocumentTitle(QStringLiteral("Refused"), QStringLiteral("Document1"));
    EXPECT_FALSE(isLibraryResultSuccess(result));
    EXPECT_EQ(refused.documentTitle(), QStringLiteral("Before"));
    // This also shows that setDocumentTitle alone does not mark the record, as it was called on
    // this one too.
    EXPECT_FALSE(refused.isInfoUpdated());
}

} // namespace
