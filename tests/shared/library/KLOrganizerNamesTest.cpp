// Document names: free among the loaded documents, the bundles on disk and
// the rows the other program wrote; duplicates counted by "copy"; the time
// stamp the same in every locale; names from outside kept inside the library;
// two programs naming captures in one library at once.
#include "LibraryTestSupport.h"

#include "shared/database/KLDatabaseInterface.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include "testsupport/TestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

#include <gtest/gtest.h>

using namespace librarytests;

namespace {

// Both members are UTF-8 literals that the loops turn into QString before comparing them.
struct NameCase
{
    const char *given;
    const char *expected;
};

// Each test gets a new library and a KLOrganizerNames of its own, apart from the one the library's
// organizer holds. A name counts as loaded here when the test inserts it.
class KLOrganizerNamesTest : public ::testing::Test
{
protected:
    KLOrganizerNames &names() { return mNames; }
    // Makes an empty folder with the bundle extension and nothing more: no row and no inserted
    // name, so the name can be found taken on disk alone.
    void makeBundle(const QString &name) { QDir().mkpath(library.imagesPath() + u'/' + name + QStringLiteral(".pixmosa")); }

    TestLibrary library;
    KLOrganizerNames mNames;
};

} // namespace

TEST_F(KLOrganizerNamesTest, ADuplicateIsNamedByCountingUpItsCopyWord)
{
    // Only a last word "copy", with or without a number after it, is counted up. At the start, in
    // the middle or joined to another word it is plain text, and " copy" is added.
    const NameCase cases[] = {
        { "Shot", "Shot copy" },
        { "Shot copy", "Shot copy 2" },
        { "Shot copy 2", "Shot copy 3" },
        { "copy of Shot", "copy of Shot copy" },
        { "Shot copy final", "Shot copy final copy" },
        { "Shotcopy", "Shotcopy copy" },
    };
    // Each name is inserted just before its own check. With the whole table inserted first, "Shot"
    // would find "Shot copy" taken and the first row would fail.
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.given);
        names().insert(QString::fromUtf8(c.given));
        EXPECT_EQ(names().generateUniqueNameForDuplicateDocument(QString::fromUtf8(c.given)), QString::fromUtf8(c.expected));
    }
    // The numbers grow past their width, and a taken copy is skipped.
    names().insert(QStringLiteral("Shot copy 9"));
    // The number is counted as a number, not by its last digit: from 9 the next is 10, which is
    // taken here, so 11 is the answer.
    names().insert(QStringLiteral("Shot copy 10"));
    EXPECT_EQ(names().generateUniqueNameForDuplicateDocument(QStringLiteral("Shot copy 9")), QStringLiteral("Shot copy 11"));
    names().insert(QStringLiteral("Shot copy 2"));
    EXPECT_EQ(names().generateUniqueNameForDuplicateDocument(QStringLiteral("Shot copy")), QStringLiteral("Shot copy 3"));
}

TEST_F(KLOrganizerNamesTest, ANameIsTakenByALoadedDocumentABundleOnDiskOrTheOtherProgramsRow)
{
    names().insert(QStringLiteral("Loaded"));
    makeBundle(QStringLiteral("OnDisk"));
    // The row goes straight to the database and its name is never inserted, so "Helper" can be
    // found taken through the table alone.
    QVariantMap row { { kDocName, QStringLiteral("Helper") }, { kDocMediaType, qint64(0) } };
    ASSERT_EQ(KLDatabaseInterface::sharedDatabaseInterface().addDocumentWithInfo(row), KLDatabaseInterface::kResultDone);
    // A taken name gets a number from 2 with no space before it. Case matters against inserted
    // names, so "loaded" stays free beside "Loaded". Text from the dot on is dropped, which turns
    // "release 1.2 notes" into "release 1", and an empty name leaves just the number.
    const NameCase cases[] = {
        { "Loaded", "Loaded2" },
        { "OnDisk", "OnDisk2" },
        { "Helper", "Helper2" },
        { "loaded", "loaded" },
        { "Shot.pixmosa", "Shot" },
        { "release 1.2 notes", "release 1" },
        { "", "2" },
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(names().generateUniqueNameForDocumentGivenName(QString::fromUtf8(c.given)), QString::fromUtf8(c.expected));
    }
}

TEST_F(KLOrganizerNamesTest, NamesFromOutsideBecomeOnePlainFileNameInsideTheLibrary)
{
    // The zero character is joined in as a QChar and sits inside a string of eight characters;
    // seven of them are expected back.
    const QString nul = QStringLiteral("nul") + QChar(0) + QStringLiteral("byte");
    // The fields are QString because a const char pointer, as in NameCase, would end at the zero
    // character.
    const struct {
        QString given;
        QString expected;
    } cases[] = {
        { QStringLiteral("../../escape"), QStringLiteral("..-..-escape") },
        { QStringLiteral("/etc/passwd"), QStringLiteral("-etc-passwd") },
        { nul, QStringLiteral("nulbyte") },
        { QStringLiteral(".."), QStringLiteral("2") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        EXPECT_EQ(names().generateUniqueNameForDocumentGivenName(c.given), c.expected);
        // The duplicate's exact name is left open; what must hold is that no slash survives in it.
        EXPECT_EQ(names().generateUniqueNameForDuplicateDocument(c.given).indexOf(u'/'), -1);
    }
}

TEST_F(KLOrganizerNamesTest, TheDefaultNameIsThePrefixAndAFixedTimeStamp)
{
    // The hour 15 must come out as 03 with PM, which shows the stamp's twelve-hour clock.
    const QDateTime taken(QDate(2024, 5, 6), QTime(15, 4, 5));
    // The default locale belongs to the whole process. It is kept here and put back after the
    // check, or later tests would run in German.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(KLOrganizerNames::timeStamp(taken), QStringLiteral("2024-05-06_03-04-05_PM"));
    QLocale::setDefault(saved);

    KLUserDefaults::setObject(QStringLiteral("Shot"), QStringLiteral("PrefixFormat"));
    KLUserDefaults::setObject(qint64(0), QStringLiteral("DocumentNameType"));
    EXPECT_EQ(names().documentName(taken), QStringLiteral("Shot"));
    names().insert(QStringLiteral("Shot"));
    EXPECT_EQ(names().documentName(taken), QStringLiteral("Shot2"));
    // With type 1 the stamp follows the prefix directly. The 2 after "Shot" is the first digit of
    // 2024, not a counted number as in "Shot2" above.
    KLUserDefaults::setObject(qint64(1), QStringLiteral("DocumentNameType"));
    EXPECT_EQ(names().documentName(taken), QStringLiteral("Shot2024-05-06_03-04-05_PM"));
    KLUserDefaults::removeObjectForKey(QStringLiteral("PrefixFormat"));
    KLUserDefaults::removeObjectForKey(QStringLiteral("DocumentNameType"));
}

TEST_F(KLOrganizerNamesTest, TwoProgramsNamingCapturesAtOnceNeverShareAName)
{
    constexpr int kEach = 40;
    QProcess children[2];
    // Both children must report ready before either is told to go. Their error output is
    // forwarded, so what is read from them is standard output only.
    for (QProcess &child : children) {
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(testsupport::programPath(QStringLiteral("shared_library_naming_child")),
            { QStringLiteral("name"), library.packagePath(), QString::number(kEach) });
        ASSERT_TRUE(child.waitForReadyRead(20000));
        ASSERT_EQ(child.readLine().trimmed(), QByteArray("ready"));
    }
    for (QProcess &child : children)
        child.write("go\n");
    QStringList paths;
    for (QProcess &child : children) {
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitCode(), 0);
        // A child prints one path per line, and the empty piece after the last line break is
        // skipped.
        paths += QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(paths.size(), 2 * kEach);
    // The list must hold 80 paths and the set made from it 80 too; a name given twice would shrink
    // only the set.
    EXPECT_EQ(QSet<QString>(paths.cbegin(), paths.cend()).size(), 2 * kEach);
    for (const QString &path : std::as_const(paths))
        EXPECT_TRUE(QFileInfo(path).isDir() && path.startsWith(library.imagesPath() + u'/')) << qPrintable(path);
}
