/*
 * Installs an autostart entry in the user's configuration folder, reads the written file back as
 * text and removes it again. Further cases check which identifiers are refused and how one Exec
 * argument is quoted, the step that the installed file's Exec line builds on.
 */
#include "platform/system/AutostartEntry.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::AutostartEntry;

TEST(AutostartEntry, WritesAndRemovesTheDesktopEntryWithItsExecQuoted)
{
    const AutostartEntry entry(QStringLiteral("com.example.Helper"));
    EXPECT_FALSE(entry.exists());
    ASSERT_TRUE(entry.install(QStringLiteral("ExampleHelper"), QStringLiteral("/opt/my apps/helper"),
                              { QStringLiteral("--x=$HOME"), QStringLiteral("100%") })
                    .isNull());
    EXPECT_TRUE(entry.exists());
    EXPECT_TRUE(entry.path().endsWith(QStringLiteral("/.config/autostart/com.example.Helper.desktop")));
    QFile file(entry.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\nName=ExampleHelper\n")));
    // The Exec value as written: the quoting's backslashes are escaped once more in the file.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"/opt/my apps/helper\" \"--x=\\\\$HOME\" \"100%%\"\n"))) << qPrintable(text);
    // The lookup goes the other way, from the Name value in the file to the identifier that names
    // the file.
    EXPECT_EQ(AutostartEntry::identifiersWithName(QStringLiteral("ExampleHelper")), QStringList { entry.identifier() });

    ASSERT_TRUE(entry.remove().isNull());
    EXPECT_FALSE(entry.exists());
    // Removing an entry that is already gone counts as success.
    EXPECT_TRUE(entry.remove().isNull());
}

TEST(AutostartEntry, RefusesIdentifiersThatAreNoPlainFileName)
{
    // Two dots are refused even without a slash, as is a leading dot; the single dots in
    // com.example.Helper are accepted.
    for (const char *identifier : { "../evil", "a/b", "", ".hidden", "x..y" }) {
        const AutostartEntry entry(QString::fromLatin1(identifier));
        const platform::Error error = entry.install(QStringLiteral("X"), QStringLiteral("/bin/true"));
        EXPECT_EQ(error.code(), platform::kAutostartInvalidIdentifier) << identifier;
    }
}

TEST(AutostartEntry, QuotesEveryReservedCharacterOfTheExecKey)
{
    // A backslash goes before the quote, backtick, dollar and backslash, the percent sign is
    // doubled, and the space needs only the outer quotes. This is the quoting alone, without the
    // file's second round of escaping.
    EXPECT_EQ(AutostartEntry::quotedExecArgument(QStringLiteral("a\"b`c$d\\e%f g")),
              QStringLiteral("\"a\\\"b\\`c\\$d\\\\e%%f g\""));
}
