/*
 * Checks reading a bundle folder: the facts in its Info.plist, resource paths, property-list
 * resources, string tables, and the program's main bundle. Most tests fill a temporary folder with
 * writeFile, open a Bundle on it and compare the answers, including those for absent or damaged
 * files. The last two use the process-wide main bundle, so the one that replaces it has to put the
 * default back.
 */
#include "platform/foundation/Bundle.h"

#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using platform::Bundle;

namespace {

// Seven keys, a number the first test checks, so adding one here means changing it there. The XML
// declaration has to be the very first characters, which is why the text starts right after the
// opening parenthesis.
const QByteArray kInfoPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>CFBundleIdentifier</key>
	<string>org.pixmosa.example</string>
	<key>CFBundleName</key>
	<string>Example</string>
	<key>CFBundleShortVersionString</key>
	<string>2.3.1</string>
	<key>CFBundleVersion</key>
	<string>417</string>
	<key>CFBundleSignature</key>
	<string>PXEX</string>
	<key>ExampleCount</key>
	<integer>7</integer>
	<key>ExampleEnabled</key>
	<true/>
</dict>
</plist>
)";

// A bundle folder of its own for one test.
class TemporaryBundle
{
public:
    // A null array leaves Info.plist out, while an empty but non-null one writes an empty file.
    // The test must therefore be isNull; isEmpty would merge the two cases.
    explicit TemporaryBundle(const QByteArray &infoPlist = kInfoPlist)
    {
        if (!infoPlist.isNull())
            writeFile(filePath(QStringLiteral("Info.plist")), infoPlist);
    }
    QString path() const { return mDir.path(); }
    QString filePath(const QString &name) const { return mDir.filePath(name); }

private:
    // Deletes the folder with everything in it on destruction, so a bundle has to do its reading
    // while this object lives.
    QTemporaryDir mDir;
};

} // namespace

TEST(Bundle, ReadsTheFactsOfInfoPlist)
{
    TemporaryBundle folder;
    const std::shared_ptr<Bundle> bundle = Bundle::bundleWithPath(folder.path());
    ASSERT_TRUE(bundle);

    EXPECT_EQ(bundle->bundlePath(), folder.path());
    EXPECT_EQ(bundle->resourcePath(), folder.path());
    EXPECT_EQ(bundle->bundleIdentifier(), QStringLiteral("org.pixmosa.example"));
    EXPECT_EQ(bundle->objectForInfoDictionaryKey(QStringLiteral("CFBundleName")).toString(), QStringLiteral("Example"));
    EXPECT_EQ(bundle->objectForInfoDictionaryKey(QStringLiteral("CFBundleShortVersionString")).toString(),
              QStringLiteral("2.3.1"));
    EXPECT_EQ(bundle->objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString(), QStringLiteral("417"));
    EXPECT_EQ(bundle->objectForInfoDictionaryKey(QStringLiteral("CFBundleSignature")).toString(), QStringLiteral("PXEX"));
    // Values keep their property-list types.
    EXPECT_EQ(bundle->objectForInfoDictionaryKey(QStringLiteral("ExampleCount")), QVariant(qint64(7)));
    EXPECT_EQ(bundle->objectForInfoDictionaryKey(QStringLiteral("ExampleEnabled")), QVariant(true));
    // An absent key gives an invalid QVariant, which differs from a key holding an empty string.
    EXPECT_FALSE(bundle->objectForInfoDictionaryKey(QStringLiteral("NoSuchKey")).isValid());
    EXPECT_EQ(bundle->infoDictionary().size(), 7);
}

// Each kind of bad Info.plist must look the same from outside: no entries, an empty identifier and
// invalid values, with no failure to construct the bundle.
TEST(Bundle, UnusableInfoPlistGivesEmptyFacts)
{
    // QByteArray() and QByteArray("") differ here: the first is null and writes no file, the
    // second writes one of zero bytes. The truncated case keeps the first half of the XML, so its
    // elements are never closed.
    const struct
    {
        const char *what;
        QByteArray contents; // null: no Info.plist at all
    } cases[] = {
        { "missing", QByteArray() },
        { "empty", QByteArray("") },
        { "not a property list", QByteArray("this is not a property list") },
        { "truncated", kInfoPlist.left(kInfoPlist.size() / 2) },
        { "an array, not a dictionary",
          QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><array><string>a</string></array></plist>)") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryBundle folder(c.contents);
        Bundle bundle(folder.path());
        EXPECT_TRUE(bundle.infoDictionary().isEmpty());
        EXPECT_TRUE(bundle.bundleIdentifier().isEmpty());
        EXPECT_FALSE(bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).isValid());
    }
}

TEST(Bundle, InfoPlistIsReadOnceEvenWithConcurrentFirstUse)
{
    TemporaryBundle folder;
    Bundle bundle(folder.path());

    QList<QThread *> threads;
    // Sized before the threads start, so that each one writes to its own element and the list
    // never grows while they run.
    QList<QString> identifiers(8);
    for (int i = 0; i < identifiers.size(); ++i)
        threads << QThread::create([&bundle, &identifiers, i] { identifiers[i] = bundle.bundleIdentifier(); });
    // Started in a loop of their own, after all eight exist, so that the first reads are more
    // likely to overlap.
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        // Deleting a QThread that still runs is fatal in Qt, and the identifiers may only be
        // compared once their writers have ended.
        thread->wait();
        delete thread;
    }
    for (const QString &identifier : identifiers)
        EXPECT_EQ(identifier, QStringLiteral("org.pixmosa.example"));

    // Later changes to the file do not reach a bundle that has read it.
    writeFile(folder.filePath(QStringLiteral("Info.plist")), QByteArray(kInfoPlist).replace("org.pixmosa.example", "changed"));
    EXPECT_EQ(bundle.bundleIdentifier(), QStringLiteral("org.pixmosa.example"));
}

TEST(Bundle, FindsResourcesInItsFolder)
{
    TemporaryBundle folder;
    writeFile(folder.filePath(QStringLiteral("Welcome.html")), "<p>hi</p>");
    writeFile(folder.filePath(QStringLiteral("README")), "plain");
    writeFile(folder.filePath(QStringLiteral("Images/logo.png")), "png");
    Bundle bundle(folder.path());

    const QString welcome = folder.filePath(QStringLiteral("Welcome.html"));
    EXPECT_EQ(bundle.pathForResource(QStringLiteral("Welcome"), QStringLiteral("html")), welcome);
    // A leading dot in the type is accepted, so this does not look for "Welcome..html".
    EXPECT_EQ(bundle.pathForResource(QStringLiteral("Welcome"), QStringLiteral(".html")), welcome);
    // With an empty type the name is taken as a whole, with or without an extension of its own.
    EXPECT_EQ(bundle.pathForResource(QStringLiteral("Welcome.html"), QString()), welcome);
    EXPECT_EQ(bundle.pathForResource(QStringLiteral("README"), QString()), folder.filePath(QStringLiteral("README")));
    // The name may hold a subfolder, relative to the bundle folder.
    EXPECT_EQ(bundle.pathForResource(QStringLiteral("Images/logo"), QStringLiteral("png")),
              folder.filePath(QStringLiteral("Images/logo.png")));

    EXPECT_TRUE(bundle.pathForResource(QStringLiteral("Welcome"), QStringLiteral("txt")).isEmpty());
    EXPECT_TRUE(bundle.pathForResource(QStringLiteral("Missing"), QStringLiteral("html")).isEmpty());
    // A type alone finds nothing, even though a file of that type is in the folder.
    EXPECT_TRUE(bundle.pathForResource(QString(), QStringLiteral("html")).isEmpty());
    EXPECT_TRUE(bundle.pathForResource(QString(), QString()).isEmpty());
}

TEST(Bundle, APropertyListResourceIsItsContentsOrSaysWhyNot)
{
    TemporaryBundle folder;
    writeFile(folder.filePath(QStringLiteral("Rules.plist")), kInfoPlist);
    writeFile(folder.filePath(QStringLiteral("Broken.plist")), QByteArrayLiteral("<plist><dict><key>Cut"));
    writeFile(folder.filePath(QStringLiteral("Empty.plist")), QByteArray());
    const Bundle bundle(folder.path());

    // The name is given without its extension: "Rules" reads Rules.plist.
    const platform::Result<QVariant> rules = bundle.propertyListResource(QStringLiteral("Rules"));
    ASSERT_TRUE(rules) << qPrintable(rules.error().localizedDescription());
    EXPECT_EQ(rules->toMap().value(QStringLiteral("ExampleCount")), QVariant(qint64(7)));

    // An absent file has a code of its own; one that is there but cannot be parsed, even if only
    // empty, counts as unreadable.
    const struct
    {
        const char *name;
        qint64 code;
    } failures[] = {
        { "Missing", Bundle::MissingResourceError },
        { "Broken", Bundle::UnreadableResourceError },
        { "Empty", Bundle::UnreadableResourceError },
    };
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.name);
        const platform::Result<QVariant> read = bundle.propertyListResource(QString::fromLatin1(failure.name));
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().domain(), platform::kBundleErrorDomain);
        EXPECT_EQ(read.error().code(), failure.code);
        // The message has to name the resource, so that a log line tells which file was meant.
        EXPECT_TRUE(read.error().localizedDescription().contains(QString::fromLatin1(failure.name)));
    }
}

TEST(Bundle, BundleWithPathNeedsAnExistingFolder)
{
    TemporaryBundle folder;
    // Unlike the constructor, which accepts a folder with no usable Info.plist, bundleWithPath
    // answers null when the path is not an existing folder.
    EXPECT_EQ(Bundle::bundleWithPath(folder.filePath(QStringLiteral("missing"))), nullptr);
    EXPECT_EQ(Bundle::bundleWithPath(folder.filePath(QStringLiteral("Info.plist"))), nullptr); // a file
    EXPECT_EQ(Bundle::bundleWithPath(QString()), nullptr);

    // A folder without Info.plist is still a bundle, with no facts.
    QDir(folder.path()).mkdir(QStringLiteral("Empty"));
    const std::shared_ptr<Bundle> empty = Bundle::bundleWithPath(folder.filePath(QStringLiteral("Empty")));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->infoDictionary().isEmpty());
}

TEST(Bundle, LocalizedStringReadsTheNamedTable)
{
    TemporaryBundle folder;
    writeFile(folder.filePath(QStringLiteral("Localizable.strings")), "\"Save\" = \"Sichern\";\n");
    // The same key stands in both tables with different texts, so a lookup in the wrong table
    // would show.
    writeFile(folder.filePath(QStringLiteral("Menus.strings")), "\"Save\" = \"Speichern unter\";\n");
    Bundle bundle(folder.path());

    EXPECT_EQ(bundle.localizedString(QStringLiteral("Save")), QStringLiteral("Sichern"));
    // The second argument is only a fallback; it does not replace a string that the table has.
    EXPECT_EQ(bundle.localizedString(QStringLiteral("Save"), QStringLiteral("Save It")), QStringLiteral("Sichern"));
    EXPECT_EQ(bundle.localizedString(QStringLiteral("Save"), QString(), QStringLiteral("Menus")),
              QStringLiteral("Speichern unter"));
}

TEST(Bundle, LocalizedStringFallsBackToValueThenKey)
{
    TemporaryBundle folder;
    // The table exists but lacks "Save", so the lookups below get past opening it and miss on the
    // key.
    writeFile(folder.filePath(QStringLiteral("Localizable.strings")), "\"Open\" = \"Open File\";\n");
    Bundle bundle(folder.path());
    EXPECT_EQ(bundle.localizedString(QStringLiteral("Save"), QStringLiteral("Save It")), QStringLiteral("Save It"));
    EXPECT_EQ(bundle.localizedString(QStringLiteral("Save")), QStringLiteral("Save"));
    // A missing table answers the same way.
    EXPECT_EQ(bundle.localizedString(QStringLiteral("Save"), QString(), QStringLiteral("Missing")), QStringLiteral("Save"));
}

TEST(Bundle, MainBundleIsTheProgramsShareFolder)
{
    // cleanPath resolves the "..": a program in /build/bin expects
    // /build/share/pixmosa/platform_foundation_tests.
    const QString expected = QDir::cleanPath(QCoreApplication::applicationDirPath()
                                             + QStringLiteral("/../share/pixmosa/platform_foundation_tests"));
    Bundle &main = Bundle::mainBundle();
    EXPECT_EQ(main.bundlePath(), expected);
    // Compares addresses: repeated calls must give the same object, not an equal one.
    EXPECT_EQ(&Bundle::mainBundle(), &main);

    // The bundle the build gave this test program.
    EXPECT_EQ(main.bundleIdentifier(), QStringLiteral("org.pixmosa.tests.foundation"));
    // Both version values are macros set by the build, so this also checks that the installed
    // Info.plist was filled in from them.
    EXPECT_EQ(main.objectForInfoDictionaryKey(QStringLiteral("CFBundleShortVersionString")).toString(),
              QStringLiteral(PIXMOSA_PROJECT_VERSION));
    EXPECT_EQ(main.objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString(),
              QStringLiteral(PIXMOSA_BUILD_NUMBER));
    EXPECT_EQ(main.pathForResource(QStringLiteral("Greeting"), QStringLiteral("txt")),
              expected + QStringLiteral("/Greeting.txt"));
}

TEST(Bundle, SetMainBundlePathReplacesTheMainBundle)
{
    Bundle &original = Bundle::mainBundle();
    // Copied before the replacement, to compare both the old reference and the restored default
    // with it.
    const QString originalPath = original.bundlePath();

    TemporaryBundle folder;
    // The folder goes at the end of this test, so the main bundle must not stay pointed at it. The
    // checks up to the reset are EXPECTs, which let the test run on to it after a failure.
    Bundle::setMainBundlePath(folder.path());
    EXPECT_EQ(Bundle::mainBundle().bundlePath(), folder.path());
    EXPECT_EQ(Bundle::mainBundle().bundleIdentifier(), QStringLiteral("org.pixmosa.example"));
    // A reference taken before stays usable.
    EXPECT_EQ(original.bundlePath(), originalPath);

    // An empty path goes back to the default rule.
    Bundle::setMainBundlePath(QString());
    EXPECT_EQ(Bundle::mainBundle().bundlePath(), originalPath);
}
