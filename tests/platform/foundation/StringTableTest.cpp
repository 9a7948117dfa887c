/*
 * Feeds .strings text to the parser and checks the resulting keys and values, then checks which
 * localisation of a table is picked for a list of languages. The parsing tests hand bytes straight
 * to fromData, through parsed() where they must load and through a list of malformed cases where
 * they must be refused. The language tests build a small tree of .lproj folders in a temporary
 * folder and ask localizedTablePath for a path or forResourceFolder for a loaded table. Later
 * calls of forResourceFolder return the same table, so those tests rely on each fixture having a
 * folder of its own.
 */
#include "platform/foundation/StringTable.h"

#include "TestFiles.h"

#include "testsupport/CaseTest.h"
#include "testsupport/ScopedGlobals.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using platform::StringTable;

namespace {

// UTF-8 text, which compares with plain literals and is readable when a check fails.
std::string text(const QString &string)
{
    return string.toStdString();
}

// A failed parse is recorded but does not stop the test. It goes on with an empty table, so
// value() is not called on an error.
StringTable parsed(const QByteArray &data)
{
    auto table = StringTable::fromData(data);
    EXPECT_TRUE(table.ok()) << text(table.error().localizedDescription());
    return table.ok() ? table.value() : StringTable();
}

TEST(StringTable, ReadsEntriesCommentsAndEscapes)
{
    const StringTable table = parsed(R"(/* A header comment
   over two lines */
"plain" = "Plain text";
// a line comment
"escapes" = "quote \" backslash \\ newline \n tab \t return \r apostrophe \' e \U00E9 smiley \UD83D\ude00";
unquoted = value_1.2-x;
"multi" = "line one
line two";
"dup" = "first";
"dup" = "second";
"empty" = "";
"slash//inside" = "/* not a comment */";
"spaced"   =   "x"   ;   "two"="on one line";/*last*/)");

    // Ten entries are written, but "dup" appears twice and the later value replaces the earlier
    // one, which leaves nine keys.
    EXPECT_EQ(table.count(), 9);
    EXPECT_EQ(text(table.lookup(QStringLiteral("plain"))), "Plain text");
    EXPECT_EQ(text(table.lookup(QStringLiteral("escapes"))),
              "quote \" backslash \\ newline \n tab \t return \r apostrophe ' e \u00e9 smiley \U0001F600");
    EXPECT_EQ(text(table.lookup(QStringLiteral("unquoted"))), "value_1.2-x");
    EXPECT_EQ(text(table.lookup(QStringLiteral("multi"))), "line one\nline two");
    EXPECT_EQ(text(table.lookup(QStringLiteral("dup"))), "second");
    EXPECT_TRUE(table.contains(QStringLiteral("empty")));
    // An entry that exists with an empty value wins over the default; the default is for missing
    // keys.
    EXPECT_EQ(text(table.lookup(QStringLiteral("empty"), QStringLiteral("default"))), "");
    EXPECT_EQ(text(table.lookup(QStringLiteral("slash//inside"))), "/* not a comment */");
    EXPECT_EQ(text(table.lookup(QStringLiteral("two"))), "on one line");
}

TEST(StringTable, MissingKeyShowsKeyOrDefault)
{
    const StringTable table = parsed(R"("known" = "Known";)");
    EXPECT_EQ(text(table.lookup(QStringLiteral("Unknown key"))), "Unknown key");
    EXPECT_EQ(text(table.lookup(QStringLiteral("Unknown key"), QStringLiteral("Fallback"))), "Fallback");
    EXPECT_EQ(text(StringTable().lookup(QStringLiteral("k"))), "k");
}

TEST(StringTable, ReadsUtf16WithByteOrderMarkAndUtf8WithIt)
{
    const QString source = QStringLiteral("\"caf\u00e9\" = \"\u5496\u5561\";");
    // The entry's opening quote comes right after the byte order mark, so a mark left in the
    // decoded text would stand in front of the first key.
    for (const auto encoding : { QStringConverter::Utf16LE, QStringConverter::Utf16BE, QStringConverter::Utf8 }) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        const QByteArray data = encoder.encode(source);
        EXPECT_EQ(text(parsed(data).lookup(QStringLiteral("caf\u00e9"))), "\u5496\u5561");
    }
}

struct MalformedCase
{
    // Turned into a QByteArray up to its first zero byte, so a case cannot contain one.
    const char *data;
    int line; // 0: no line
    // A part of the description that must occur in it, not the whole text.
    const char *message;
};

void PrintTo(const MalformedCase &c, std::ostream *out)
{
    *out << c.data;
}

using StringTableMalformed = testsupport::CaseTest<MalformedCase>;

TEST_P(StringTableMalformed, RejectsTheWholeTableNamingTheLine)
{
    const MalformedCase &c = GetParam();
    const auto table = StringTable::fromData(QByteArray(c.data));
    ASSERT_FALSE(table.ok());
    EXPECT_EQ(table.error().domain(), platform::kStringTableErrorDomain);
    EXPECT_EQ(table.error().code(), platform::kStringTableMalformed);
    const QVariant line = table.error().userInfo().value(platform::kStringTableLineKey);
    // An error without a line has no such key in its user info; the invalid QVariant is mapped to
    // 0 to match the case.
    EXPECT_EQ(line.isValid() ? line.toInt() : 0, c.line);
    EXPECT_NE(text(table.error().localizedDescription()).find(c.message), std::string::npos)
        << text(table.error().localizedDescription());
}

INSTANTIATE_TEST_SUITE_P(Faults, StringTableMalformed,
                         ::testing::Values(MalformedCase { "\"a\" = \"1\";\n\"b\" = \"2\"\n\"c\" = \"3\";", 3, "Line 3: expected \";\"" },
                                           MalformedCase { "\"a\" = \"1\";\n/* open\n comment", 2, "comment not closed" },
                                           MalformedCase { "\"a\" = \"1\";\n\n\"b\" = \"open;\n", 3, "quoted text not closed" },
                                           MalformedCase { "\"a\" = \"bad \\q\";", 1, "unknown escape \\q" },
                                           MalformedCase { "\"a\" = \"\\U12G4\";", 1, "four hexadecimal digits" },
                                           MalformedCase { "\"a\" = \"\\U12\";", 1, "four hexadecimal digits" },
                                           MalformedCase { "\"a\" = \"\\UD83D\";", 1, "surrogate" }, MalformedCase { "\"a\" \"b\";", 1, "expected \"=\"" },
                                           MalformedCase { "\"a\" = ;", 1, "expected a value" }, MalformedCase { "= \"b\";", 1, "expected a key" },
                                           MalformedCase { "\"a\" = \"b\"", 1, "found the end of the file" },
                                           MalformedCase { "\"a\" = \"b\";\n\"c\";", 2, "expected \"=\"" },
                                           MalformedCase { "\"a\" = \"\xff\";", 0, "not valid text" }));

TEST(StringTable, FileThatCannotBeReadIsAnError)
{
    const auto table = StringTable::fromFile(QStringLiteral("/nonexistent/Localizable.strings"));
    ASSERT_FALSE(table.ok());
    // An unreadable file has a different code from a malformed one, and the error carries the path
    // that was asked for.
    EXPECT_EQ(table.error().code(), platform::kStringTableUnreadable);
    EXPECT_EQ(table.error().userInfo().value(platform::kFilePathErrorKey).toString(),
              QStringLiteral("/nonexistent/Localizable.strings"));
}

// A resource folder with localisations of the table "Localizable"; "es" has only
// another table.
class StringTableLanguages : public ::testing::Test
{
protected:
    // Each table's value names its own folder, so a lookup of "lang" tells which file was loaded.
    // The names mix "-" and "_" because both spellings must be matched.
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        for (const char *language : { "en", "de", "fr-CA", "pt_BR", "zh-Hans", "Base" })
            addTable(QString::fromLatin1(language), "Localizable", QByteArray("\"lang\" = \"") + language + "\";");
        addTable(QStringLiteral("es"), "Other", "\"lang\" = \"es\";");
    }

    // A failed write is recorded as a test failure, but the calling test continues.
    void addTable(const QString &language, const char *table, const QByteArray &contents)
    {
        writeFile(
            path() % u'/' % language % QStringLiteral(".lproj/") % QLatin1String(table) % QStringLiteral(".strings"),
            contents);
    }

    QString path() const { return mDir.path(); }

    // The localisation chosen for languages, or "" when none.
    std::string chosen(const QStringList &languages, const QString &table = QStringLiteral("Localizable")) const
    {
        // For ".../de.lproj/Localizable.strings" this gives "de.lproj".
        const QString file = StringTable::localizedTablePath(path(), table, languages);
        return file.isEmpty() ? std::string() : text(QFileInfo(file).dir().dirName());
    }

    QTemporaryDir mDir;
};

TEST_F(StringTableLanguages, PicksBestPreferredLanguageThenEnglishThenBase)
{
    // The order of preference outweighs an exact match: "de-DE" has no folder of its own but is
    // served by "de", ahead of the exact "en".
    EXPECT_EQ(chosen({ QStringLiteral("de-DE"), QStringLiteral("en") }), "de.lproj");
    // "ja" has no folder, so the next language is tried, and "DE" matches "de" whatever the case.
    EXPECT_EQ(chosen({ QStringLiteral("ja"), QStringLiteral("DE") }), "de.lproj");
    EXPECT_EQ(chosen({ QStringLiteral("pt-BR") }), "pt_BR.lproj");
    EXPECT_EQ(chosen({ QStringLiteral("zh-Hans-CN") }), "zh-Hans.lproj");
    EXPECT_EQ(chosen({ QStringLiteral("fr-FR") }), "fr-CA.lproj"); // same language, other region
    EXPECT_EQ(chosen({ QStringLiteral("es-ES") }), "en.lproj");    // "es" lacks this table
    EXPECT_EQ(chosen({}), "en.lproj");
    EXPECT_EQ(chosen({ QStringLiteral("es") }, QStringLiteral("Other")), "es.lproj");

    // Base is reached once English is gone, so the folder must go before the next two checks.
    QDir(path() % QStringLiteral("/en.lproj")).removeRecursively();
    EXPECT_EQ(chosen({ QStringLiteral("ja") }), "Base.lproj");
    EXPECT_EQ(chosen({ QStringLiteral("ja") }, QStringLiteral("Missing")), "");
}

TEST_F(StringTableLanguages, RegionAndScriptVariants)
{
    addTable(QStringLiteral("zh_CN"), "Regional", "\"lang\" = \"zh_CN\";");
    addTable(QStringLiteral("zh_TW"), "Regional", "\"lang\" = \"zh_TW\";");
    // The fixture's zh-Hans folder exists but has no "Regional" table, so it must be passed over.
    // The script is then dropped from the request and the region decides: zh-Hans-CN finds zh_CN.
    EXPECT_EQ(chosen({ QStringLiteral("zh-Hans-CN") }, QStringLiteral("Regional")), "zh_CN.lproj");
    EXPECT_EQ(chosen({ QStringLiteral("zh-Hant-TW") }, QStringLiteral("Regional")), "zh_TW.lproj");
}

TEST_F(StringTableLanguages, UnlocalizedTableInTheFolderItself)
{
    // None of the .lproj folders has a "Plain" table, so the file beside them answers.
    writeFile(path() % QStringLiteral("/Plain.strings"), "\"k\" = \"v\";");
    const QString file = StringTable::localizedTablePath(path(), QStringLiteral("Plain"), { QStringLiteral("de") });
    EXPECT_EQ(text(file), text(path() % QStringLiteral("/Plain.strings")));
}

TEST_F(StringTableLanguages, ResourceFolderTablesFollowTheUiLanguageAndAreKept)
{
    testsupport::ScopedGlobals globals;
    // forResourceFolder takes no list of languages; the locale set here is what makes it choose
    // "de".
    globals.setLocale(QLocale(QLocale::German, QLocale::Germany));
    const StringTable &table = StringTable::forResourceFolder(path(), QStringLiteral("Localizable"));
    EXPECT_EQ(text(table.lookup(QStringLiteral("lang"))), "de");
    // Compares addresses: the second call must return the very same object, not an equal copy.
    EXPECT_EQ(&StringTable::forResourceFolder(path(), QStringLiteral("Localizable")), &table);

    // Loaded once: a change on disk is not seen again.
    addTable(QStringLiteral("de"), "Localizable", "\"lang\" = \"changed\";");
    EXPECT_EQ(
        text(StringTable::forResourceFolder(path(), QStringLiteral("Localizable")).lookup(QStringLiteral("lang"))),
        "de");
}

TEST_F(StringTableLanguages, MissingOrMalformedResourceTableAnswersKeys)
{
    addTable(QStringLiteral("en"), "Broken", "\"good\" = \"parsed before the fault\";\n\"bad\" = ;");
    const StringTable &broken = StringTable::forResourceFolder(path(), QStringLiteral("Broken"));
    EXPECT_EQ(broken.count(), 0);
    EXPECT_EQ(text(broken.lookup(QStringLiteral("good"))), "good");

    // A folder that does not exist still yields a usable empty table, so callers have no error to
    // handle.
    const StringTable &missing
        = StringTable::forResourceFolder(path() % QStringLiteral("/nowhere"), QStringLiteral("X"));
    EXPECT_EQ(text(missing.lookup(QStringLiteral("key"), QStringLiteral("Default"))), "Default");
}

TEST_F(StringTableLanguages, ResourceFolderTablesAreSharedAcrossThreads)
{
    // Sized before the threads start and not resized after, so each thread can write its own
    // element without a lock.
    std::vector<const StringTable *> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back(
            [this, &seen, i] { seen[i] = &StringTable::forResourceFolder(path(), QStringLiteral("Localizable")); });
    }
    // The pointers may be read only after every thread has been joined.
    for (auto &thread : threads)
        thread.join();
    for (const StringTable *table : seen)
        EXPECT_EQ(table, seen.front());
    // Each localisation of this table has one entry, so 1 is right for any machine language.
    EXPECT_EQ(seen.front()->count(), 1);
}

} // namespace
