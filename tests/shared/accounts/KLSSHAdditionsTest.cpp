/*
 * Checks the text helpers of KLSSHAdditions as plain pairs of input and expected output, from
 * octal file modes to the banner of an SSH client. Where the cases stand in a table, the loop
 * prints the failing input, so a new case is one more row. The last checks differ: they look for a
 * real client through PATH, so their result depends on the machine.
 */
#include "shared/accounts/KLSSHAdditions.h"

#include <gtest/gtest.h>

TEST(KLSSHAdditions, SubstringsAndPrefixes)
{
    // An empty search text counts as not contained, and further down as no prefix, whereas
    // QString::contains and startsWith answer true for it.
    EXPECT_FALSE(KLSSHAdditions::containsString(QStringLiteral("abc"), QString()));
    EXPECT_FALSE(KLSSHAdditions::containsString(QStringLiteral("home"), QStringLiteral("HOME")));
    EXPECT_TRUE(KLSSHAdditions::containsString(QStringLiteral("home"), QStringLiteral("HOME"), true));
    EXPECT_TRUE(KLSSHAdditions::containsString(QStringLiteral("/home/ann"), QStringLiteral("e/a")));
    EXPECT_TRUE(KLSSHAdditions::beginsWithString(QStringLiteral("Password:"), QStringLiteral("pass")));
    EXPECT_FALSE(KLSSHAdditions::beginsWithString(QStringLiteral("Password:"), QString()));
}

TEST(KLSSHAdditions, ModesSizesAndClocks)
{
    // The last three digits are the permissions, the one before them the special bits, and what is
    // left in front the type. So 044755 splits into 04, 4 and 755, and the 4 turns the owner's x
    // into s. In 042644 the group has no execute bit to cover, hence the capital S. Without type
    // digits the first column is a blank, and a mode that is too short gives an empty text.
    const std::pair<QString, QString> modes[] = {
        { QStringLiteral("040755"), QStringLiteral("drwxr-xr-x") },
        { QStringLiteral("0100644"), QStringLiteral("-rw-r--r--") },
        { QStringLiteral("0120777"), QStringLiteral("lrwxrwxrwx") },
        { QStringLiteral("044755"), QStringLiteral("drwsr-xr-x") },
        { QStringLiteral("041777"), QStringLiteral("drwxrwxrwt") },
        { QStringLiteral("0644"), QStringLiteral(" rw-r--r--") },
        { QStringLiteral("042644"), QStringLiteral("drw-r-Sr--") },
        { QStringLiteral("12"), QString() },
    };
    for (const auto &[mode, text] : modes)
        EXPECT_EQ(KLSSHAdditions::stringRepresentationOfOctalMode(mode), text) << mode.toStdString();
    EXPECT_EQ(KLSSHAdditions::objectTypeFromOctalRepresentation(QStringLiteral("04")), QStringLiteral("d"));
    EXPECT_EQ(KLSSHAdditions::objectTypeFromOctalRepresentation(QStringLiteral("99")), QStringLiteral("-"));

    // Kilobytes are whole numbers and an exact half goes down: 1536 / 1024 is 1.5 and shows 1, one
    // byte more shows 2. Megabytes keep two decimals. Zero gets no unit, and text that is no
    // number comes back unchanged.
    const std::pair<QString, QString> sizes[] = {
        { QStringLiteral("0"), QStringLiteral("0") },
        { QStringLiteral("512"), QStringLiteral("512 B  ") },
        { QStringLiteral("1536"), QStringLiteral("1 KB  ") },
        { QStringLiteral("1537"), QStringLiteral("2 KB  ") },
        { QStringLiteral("1048576"), QStringLiteral("1.00 MB  ") },
        { QStringLiteral("1572864"), QStringLiteral("1.50 MB  ") },
        { QStringLiteral("big"), QStringLiteral("big") },
    };
    for (const auto &[bytes, text] : sizes)
        EXPECT_EQ(KLSSHAdditions::descriptiveSizeString(bytes), text) << bytes.toStdString();
    // 3723 is 1 * 3600 + 2 * 60 + 3.
    EXPECT_EQ(KLSSHAdditions::clockStringFromInteger(3723), QStringLiteral("01:02:03"));
}

TEST(KLSSHAdditions, RemotePathsForShowingAndTheirTilde)
{
    const QString home = QStringLiteral("/home/ann");
    // A tilde counts only at the start of the path. With a name behind it, it leads to that user's
    // folder beside the given home, not inside it.
    const std::pair<QString, QString> paths[] = {
        { QStringLiteral("~"), home },
        { QStringLiteral("~/www"), QStringLiteral("/home/ann/www") },
        { QStringLiteral("~bob"), QStringLiteral("/home/bob") },
        { QStringLiteral("~bob/www/x"), QStringLiteral("/home/bob/www/x") },
        { QStringLiteral("/srv/~x"), QStringLiteral("/srv/~x") },
    };
    for (const auto &[path, expanded] : paths)
        EXPECT_EQ(KLSSHAdditions::stringByExpandingTildeInRemotePath(path, home), expanded) << path.toStdString();
    // The backslash already in the input is escaped too, but not the ones being added. The closing
    // bracket stays bare.
    EXPECT_EQ(KLSSHAdditions::escapedPathString(QStringLiteral("my \"shots\" [1]\\'")),
              QStringLiteral("my\\ \\\"shots\\\"\\ \\[1]\\\\\\'"));
}

TEST(KLSSHAdditions, BytesOfUnknownEncodingArgumentsAndTypes)
{
    // The literal is split because a hex escape takes in every hex digit that follows, and the e
    // would become part of it.
    EXPECT_EQ(KLSSHAdditions::stringWithBytesOfUnknownEncoding("Gr\xc3\xbc\xc3\x9f"
                                                               "e"),
              QStringLiteral("Grüße"));
    // Not UTF-8: the Windows code page of western Europe.
    EXPECT_EQ(KLSSHAdditions::stringWithBytesOfUnknownEncoding("Gr\xfc\xdf"
                                                               "e \x80"),
              QStringLiteral("Grüße €"));
    EXPECT_TRUE(KLSSHAdditions::stringWithBytesOfUnknownEncoding({}).isEmpty());

    // A run of blanks, tabs and line ends separates once, and those at either end yield no empty
    // argument.
    EXPECT_EQ(KLSSHAdditions::splitArguments(QStringLiteral(" \tone two\r\n three\t ")),
              QStringList({ QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") }));
    EXPECT_EQ(KLSSHAdditions::typeForChar(u'd'), QStringLiteral("directory"));
    EXPECT_EQ(KLSSHAdditions::typeForChar(u'l'), QStringLiteral("symbolic link"));
    EXPECT_EQ(KLSSHAdditions::typeForChar(u'?'), QStringLiteral("unknown"));
}

TEST(KLSSHAdditions, TheGenerationOfTheSshClient)
{
    const struct
    {
        const char *output;
        int generation;
    } cases[] = {
        { "OpenSSH_3.4p1, SSH protocols 1.5/2.0, OpenSSL 0x0090605f\n", 0 },
        { "OpenSSH_3.8.1p1, OpenSSL 0.9.7d 17 Mar 2004\n", 1 },
        { "OpenSSH_9.2p1 Debian-2+deb12u3, OpenSSL 3.0.15 3 Sep 2024\n", 2 },
        { "ssh: SSH Secure Shell 3.2.9 (non-commercial version)\n", 255 },
        { "Dropbear v2022.83\n", -1 },
        { "OpenSSH_x.yz\n", -1 },
        { "", -1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLSSHAdditions::sshVersionOfOutput(c.output), c.generation) << c.output;

    EXPECT_EQ(KLSSHAdditions::sshversion(), 2) << "Debian's OpenSSH client";
    // PATH belongs to the whole process, so it is put back for the tests that follow. The changed
    // answer also shows that the first result is not reused.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    EXPECT_EQ(KLSSHAdditions::sshversion(), -1) << "no client on PATH";
    qputenv("PATH", path);
}
