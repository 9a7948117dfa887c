/*
 * Compares the facts read from files under a root folder with exact expected strings, where a
 * temporary folder takes the place of the real file system. A case first writes the firmware, proc
 * or os-release files it needs, then builds the facts object on that folder and asks it. Where a
 * case changes the files halfway, it builds a new object for each question, so the result does not
 * hang on when an object does its reading. The last case leaves the root at its default and looks
 * at the machine the test runs on.
 */
#include "platform/system/MachineFacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::MachineFacts;
using platform::OsVersion;

namespace {

// A root folder holding only the files a test writes into it.
class FixtureRoot
{
public:
    // ASSERT_TRUE returns from this function alone: a file that cannot be opened is recorded as a
    // failure, but the calling test runs on.
    void write(const QString &relativePath, const QByteArray &contents) const
    {
        const QString path = mDir.filePath(relativePath);
        // QFile creates a file but not its parents, so a path like etc/os-release needs its folder
        // first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
        // The bytes are flushed when the local QFile is destroyed at the end of this function, so
        // facts built after the call find the complete file.
        file.write(contents);
    }
    // Builds a new object on the same folder at each call, so it can take in files written since
    // the last one.
    MachineFacts facts() const { return MachineFacts(mDir.path()); }

private:
    // Deletes the folder with its contents along with the fixture, which gives each test and each
    // table row an empty start.
    QTemporaryDir mDir;
};

// Has no leading slash, as QDir::filePath() returns an absolute path unchanged and the write would
// leave the temporary folder.
const QString kSerialPath = QStringLiteral("sys/class/dmi/id/product_serial");

} // namespace

TEST(MachineFacts, ReadsFirmwareFactsTrimmed)
{
    FixtureRoot root;
    // The three blanks and the newline at the end must go, while the single blanks between the
    // words stay.
    root.write(QStringLiteral("sys/class/dmi/id/product_name"), "ThinkPad X1 Carbon Gen 9   \n");
    root.write(QStringLiteral("sys/class/dmi/id/product_family"), "ThinkPad X1 Carbon\n");
    root.write(QStringLiteral("sys/class/dmi/id/sys_vendor"), "LENOVO\n");
    root.write(QStringLiteral("proc/sys/kernel/hostname"), "office-pc\n");

    const MachineFacts facts = root.facts();
    EXPECT_EQ(facts.modelIdentifier(), QStringLiteral("ThinkPad X1 Carbon Gen 9"));
    EXPECT_EQ(facts.modelFamily(), QStringLiteral("ThinkPad X1 Carbon"));
    EXPECT_EQ(facts.vendor(), QStringLiteral("LENOVO"));
    EXPECT_EQ(facts.hostName(), QStringLiteral("office-pc"));
}

TEST(MachineFacts, MakersPlaceholdersGiveEmptyNames)
{
    FixtureRoot root;
    // These texts are filler that names no product, so each counts as if the file were absent.
    root.write(QStringLiteral("sys/class/dmi/id/product_name"), "System Product Name\n");
    root.write(QStringLiteral("sys/class/dmi/id/product_family"), "To be filled by O.E.M.\n");
    root.write(QStringLiteral("sys/class/dmi/id/sys_vendor"), "System manufacturer\n");

    const MachineFacts facts = root.facts();
    EXPECT_TRUE(facts.modelIdentifier().isEmpty());
    EXPECT_TRUE(facts.modelFamily().isEmpty());
    EXPECT_TRUE(facts.vendor().isEmpty());
}

TEST(MachineFacts, MissingFilesGiveEmptyFacts)
{
    FixtureRoot root;
    const MachineFacts facts = root.facts();
    EXPECT_TRUE(facts.modelIdentifier().isEmpty());
    EXPECT_TRUE(facts.modelFamily().isEmpty());
    EXPECT_TRUE(facts.vendor().isEmpty());
    EXPECT_TRUE(facts.hostName().isEmpty());
    EXPECT_TRUE(facts.cpuBrand().isEmpty());
    // The serial number is an optional, so its absence is nullopt and not an empty string as for
    // the facts above.
    EXPECT_FALSE(facts.serialNumber().has_value());
    // Both names have a default for a system without os-release; the version has none and stays
    // empty.
    EXPECT_EQ(facts.osName(), QStringLiteral("Linux"));
    EXPECT_EQ(facts.osPrettyName(), QStringLiteral("Linux"));
    EXPECT_TRUE(facts.osVersionString().isEmpty());
    EXPECT_EQ(facts.osVersionComponents(), OsVersion {});
}

TEST(MachineFacts, ParsesOsReleaseValuesAsAShellWould)
{
    // Each row is the text of one os-release file with the answers it must give. A text without a
    // usable PRETTY_NAME or NAME expects "Linux" for it, and one without VERSION_ID expects an
    // empty version.
    const struct
    {
        const char *what;
        QByteArray text;
        // Quoted and bare pieces that touch are joined, so 'a'"b"c gives abc. Within double quotes
        // a backslash vanishes before a quote, dollar, backtick or backslash, but \n stays as two
        // characters. Variables are not expanded. A line with blanks around the equals sign, an
        // unclosed quote, a key that starts with a digit or no key is dropped without spoiling the
        // lines after it.
        QString name, prettyName, version;
        OsVersion components;
    } cases[] = {
        { "double quotes",
          "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"
          "VERSION=\"12 (bookworm)\"\nID=debian\n",
          QStringLiteral("Debian GNU/Linux"),
          QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
          QStringLiteral("12"),
          { 12, 0, 0 } },
        { "unquoted, with comments, blank lines and CRLF",
          "# written by the installer\r\n\r\nNAME=Fedora\r\nVERSION_ID=39\r\nPRETTY_NAME=Fedora\\ Linux\\ 39\r\n",
          QStringLiteral("Fedora"),
          QStringLiteral("Fedora Linux 39"),
          QStringLiteral("39"),
          { 39, 0, 0 } },
        { "single quotes are literal",
          "NAME='My $OS \\ \"x\"'\nPRETTY_NAME='a'\"b\"c\nVERSION_ID='22.04'\n",
          QStringLiteral("My $OS \\ \"x\""),
          QStringLiteral("abc"),
          QStringLiteral("22.04"),
          { 22, 4, 0 } },
        { "escapes inside double quotes",
          "NAME=\"Quote \\\"this\\\" \\$HOME \\\\ \\`tick\\` \\n\"\nVERSION_ID=\"10.04.5-beta\"\n",
          QStringLiteral("Quote \"this\" $HOME \\ `tick` \\n"),
          QStringLiteral("Linux"),
          QStringLiteral("10.04.5-beta"),
          { 10, 4, 5 } },
        { "malformed lines are skipped",
          "NAME = Spaced\nPRETTY_NAME=\"never closed\n1NAME=digit\nVERSION_ID=\"1.2.3.4\"\n=orphan\nNAME=Good\n",
          QStringLiteral("Good"),
          QStringLiteral("Linux"),
          QStringLiteral("1.2.3.4"),
          { 1, 2, 3 } },
        { "later assignment wins, no version", "NAME=First\nNAME=Second\nBUILD_ID=rolling\n", QStringLiteral("Second"), QStringLiteral("Linux"), QString(), { 0, 0, 0 } },
        { "version that is not a number", "VERSION_ID=\"rc.x.7\"\n", QStringLiteral("Linux"), QStringLiteral("Linux"), QStringLiteral("rc.x.7"), { 0, 0, 7 } },
        { "UTF-8", "NAME=\"Systéme ünïcode\"\n", QStringLiteral("Systéme ünïcode"), QStringLiteral("Linux"), QString(), { 0, 0, 0 } },
    };
    for (const auto &c : cases) {
        // Adds the row's description to failures, which would otherwise all point at the same
        // lines below.
        SCOPED_TRACE(c.what);
        FixtureRoot root;
        root.write(QStringLiteral("etc/os-release"), c.text);
        const MachineFacts facts = root.facts();
        EXPECT_EQ(facts.osName(), c.name);
        EXPECT_EQ(facts.osPrettyName(), c.prettyName);
        EXPECT_EQ(facts.osVersionString(), c.version);
        const OsVersion components = facts.osVersionComponents();
        EXPECT_EQ(components.major, c.components.major);
        EXPECT_EQ(components.minor, c.components.minor);
        EXPECT_EQ(components.patch, c.components.patch);
    }
}

TEST(MachineFacts, OsReleaseFallsBackToUsrLib)
{
    FixtureRoot root;
    // With no file in etc, the one in usr/lib answers, and 3.1 is filled up to 3, 1, 0.
    root.write(QStringLiteral("usr/lib/os-release"), "NAME=Vendor\nVERSION_ID=3.1\n");
    EXPECT_EQ(root.facts().osName(), QStringLiteral("Vendor"));
    EXPECT_EQ(root.facts().osVersionComponents(), (OsVersion { 3, 1, 0 }));

    // The administrator's file wins over the vendor's, even where it lacks a key.
    root.write(QStringLiteral("etc/os-release"), "NAME=Local\n");
    EXPECT_EQ(root.facts().osName(), QStringLiteral("Local"));
    // The two files are not merged: if they were, 3.1 from usr/lib would show up here.
    EXPECT_TRUE(root.facts().osVersionString().isEmpty());
}

TEST(MachineFacts, CpuBrandIsTheFirstModelName)
{
    FixtureRoot root;
    // The key has to match in full, as the "model" line with 140 comes earlier. The tabs before
    // the colon are not part of it, and the second processor's entry is ignored.
    root.write(QStringLiteral("proc/cpuinfo"),
               "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel\t\t: 140\n"
               "model name\t: 11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz\nflags\t\t: fpu vme\n\n"
               "processor\t: 1\nmodel name\t: Some Other Core\n");
    EXPECT_EQ(root.facts().cpuBrand(), QStringLiteral("11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz"));

    FixtureRoot arm;
    // A cpuinfo without a "model name" line gives an empty brand; "CPU part" is not used in its
    // place.
    arm.write(QStringLiteral("proc/cpuinfo"), "processor\t: 0\nBogoMIPS\t: 108.00\nCPU part\t: 0xd08\n");
    EXPECT_TRUE(arm.facts().cpuBrand().isEmpty());
}

TEST(MachineFacts, SerialNumberIgnoresPlaceholders)
{
    // Blanks around a serial number are trimmed before it is judged. One made up of zeros, even
    // with a blank among them, counts as none, while "10" is kept because of its one other digit.
    // The filler texts match in capitals too.
    const struct
    {
        QByteArray contents;
        std::optional<QString> expected;
    } cases[] = {
        { "PF2ABC12\n", QStringLiteral("PF2ABC12") },
        { "  C02XK1ZZJGH5  \n", QStringLiteral("C02XK1ZZJGH5") },
        { "10\n", QStringLiteral("10") },
        { "", std::nullopt },
        { "   \n", std::nullopt },
        { "0\n", std::nullopt },
        { "00000000\n", std::nullopt },
        { "0000 0000\n", std::nullopt },
        { "To be filled by O.E.M.\n", std::nullopt },
        { "Default string\n", std::nullopt },
        { "System Serial Number\n", std::nullopt },
        { "SYSTEM SERIAL NUMBER\n", std::nullopt },
        { "Not Specified\n", std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.contents.constData());
        FixtureRoot root;
        root.write(kSerialPath, c.contents);
        EXPECT_EQ(root.facts().serialNumber(), c.expected);
    }
}

TEST(MachineFacts, RunningMachineHasAHostName)
{
    // Without an argument the facts come from the real root folder, so the host name can be
    // compared with what Qt reports.
    const MachineFacts facts;
    EXPECT_EQ(facts.rootPath(), QStringLiteral("/"));
    EXPECT_EQ(facts.hostName(), QSysInfo::machineHostName());
    EXPECT_FALSE(facts.osName().isEmpty());
}
