/*
 * Checks what BundleServices tells about a program and its plug-in, both written as bundles into a
 * temporary folder before each test. Version, identifier and build come from the bundle passed in,
 * while signature and name come from the main bundle whichever is passed. All but the name are
 * kept by folder after the first read, outside the Bundle objects, so a new folder for each test
 * also keeps the tests from seeing each other's facts.
 */
#include "QFBundle/QFBundle.h"

#include "Fixtures.h"

#include "platform/foundation/Bundle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/xattr.h>

using platform::Bundle;

namespace {

InfoEntries programInfo(const QString &version, const QString &identifier, const QString &build)
{
    return { { QStringLiteral("CFBundleShortVersionString"), version },
             { QStringLiteral("CFBundleIdentifier"), identifier },
             { QStringLiteral("CFBundleVersion"), build } };
}

class BundleServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // The two bundles differ in every value, so an answer shows which of them it was read
        // from.
        writeBundle(mainPath(), programInfo(QStringLiteral("3.2"), QStringLiteral("org.pixmosa.Pixmosa"), QStringLiteral("320")) + InfoEntries { { QStringLiteral("CFBundleSignature"), QStringLiteral("PXMS") }, { QStringLiteral("CFBundleName"), QStringLiteral("Pixmosa") } });
        writeBundle(pluginPath(), programInfo(QStringLiteral("0.9"), QStringLiteral("org.pixmosa.share.Drive"), QStringLiteral("9")) + InfoEntries { { QStringLiteral("CFBundleSignature"), QStringLiteral("DRIV") }, { QStringLiteral("CFBundleName"), QStringLiteral("Drive") } });
        Bundle::setMainBundlePath(mainPath());
    }

    QString mainPath() const { return mDir.filePath(QStringLiteral("Pixmosa")); }
    QString pluginPath() const { return mDir.filePath(QStringLiteral("Drive.plugin")); }
    std::shared_ptr<Bundle> plugin() const { return Bundle::bundleWithPath(pluginPath()); }

    QTemporaryDir mDir;
};

struct CachedFacts
{
    QString version, identifier, build;
    bool operator==(const CachedFacts &) const = default;
};

CachedFacts cachedFacts(const Bundle &bundle)
{
    return { BundleServices::applicationVersion(bundle), BundleServices::applicationIdentifier(bundle),
             BundleServices::applicationBuildVersion(bundle) };
}

// GoogleTest finds this by the type of its argument, so it must stay in the same namespace as
// CachedFacts.
void PrintTo(const CachedFacts &facts, std::ostream *os)
{
    *os << qPrintable(facts.version + u'/' + facts.identifier + u'/' + facts.build);
}

} // namespace

TEST_F(BundleServicesTest, PluginAskingFirstDoesNotChangeTheProgramsFacts)
{
    const CachedFacts pluginFacts { QStringLiteral("0.9"), QStringLiteral("org.pixmosa.share.Drive"),
                                    QStringLiteral("9") };
    const CachedFacts mainFacts { QStringLiteral("3.2"), QStringLiteral("org.pixmosa.Pixmosa"), QStringLiteral("320") };

    // The plug-in asks first, then the program, then the plug-in again. With one kept value shared
    // by all bundles, the program would be told 0.9 instead of 3.2.
    EXPECT_EQ(cachedFacts(*plugin()), pluginFacts);
    EXPECT_EQ(cachedFacts(Bundle::mainBundle()), mainFacts);
    EXPECT_EQ(cachedFacts(*plugin()), pluginFacts);
}

TEST_F(BundleServicesTest, FactsAreReadOncePerBundleFolder)
{
    EXPECT_EQ(BundleServices::applicationVersion(*plugin()), QStringLiteral("0.9"));
    // Asked through the plug-in, yet this makes the main bundle's signature the kept one, which
    // the check after the rewrite relies on.
    EXPECT_EQ(BundleServices::applicationSignature(*plugin()), QStringLiteral("PXMS"));

    writeBundle(pluginPath(), programInfo(QStringLiteral("1.0"), QStringLiteral("org.pixmosa.other"), QStringLiteral("10")));
    writeBundle(mainPath(), { { QStringLiteral("CFBundleSignature"), QStringLiteral("NEW!") }, { QStringLiteral("CFBundleName"), QStringLiteral("Renamed") } });
    Bundle::setMainBundlePath(mainPath()); // a fresh main bundle object for the same folder

    // A new object for the same folder still answers what was read first.
    EXPECT_EQ(BundleServices::applicationVersion(*plugin()), QStringLiteral("0.9"));
    EXPECT_EQ(BundleServices::applicationSignature(Bundle::mainBundle()), QStringLiteral("PXMS"));
    // Facts not asked for before are read now, and the name is never kept.
    EXPECT_EQ(BundleServices::applicationIdentifier(*plugin()), QStringLiteral("org.pixmosa.other"));
    EXPECT_EQ(BundleServices::applicationName(Bundle::mainBundle()), QStringLiteral("Renamed"));
}

TEST_F(BundleServicesTest, SignatureAndNameAreTheMainBundlesForAnyBundle)
{
    EXPECT_EQ(BundleServices::applicationSignature(*plugin()), QStringLiteral("PXMS"));
    EXPECT_EQ(BundleServices::applicationName(*plugin()), QStringLiteral("Pixmosa"));
}

TEST_F(BundleServicesTest, MissingValuesAreNullAndNumbersAreText)
{
    const QString bare = mDir.filePath(QStringLiteral("Bare"));
    // The build comes back as the text 42, without the leading sign.
    writeBundle(bare, { { QStringLiteral("CFBundleVersion"), QStringLiteral("#42") } });
    const auto bundle = Bundle::bundleWithPath(bare);
    EXPECT_TRUE(BundleServices::applicationVersion(*bundle).isNull());
    EXPECT_TRUE(BundleServices::applicationIdentifier(*bundle).isNull());
    EXPECT_EQ(BundleServices::applicationBuildVersion(*bundle), QStringLiteral("42"));

    const QString empty = mDir.filePath(QStringLiteral("NoInfo"));
    // The folder exists but no information is written into it. Although the bundle passed below is
    // another one, the answers are null because the main bundle is the one asked.
    QDir().mkpath(empty);
    Bundle::setMainBundlePath(empty);
    EXPECT_TRUE(BundleServices::applicationSignature(*bundle).isNull());
    EXPECT_TRUE(BundleServices::applicationName(*bundle).isNull());
}

TEST_F(BundleServicesTest, FinderCommentIsTheFoldersCommentAttribute)
{
    // This null is not kept: the same folder gives its comment below, once the attribute is set.
    EXPECT_TRUE(BundleServices::finderComment(*plugin()).isNull());

    const QByteArray comment = QStringLiteral("Shares to the drive — ünïcode").toUtf8();
    // The size is passed because the attribute holds plain UTF-8 bytes with no closing zero. Not
    // every file system accepts user attributes, so a failure here skips the rest of the test.
    if (::setxattr(QFile::encodeName(pluginPath()).constData(), "user.xdg.comment", comment.constData(),
                   comment.size(), 0)
        != 0)
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes: " << std::strerror(errno);
    EXPECT_EQ(BundleServices::finderComment(*plugin()), QString::fromUtf8(comment));
    EXPECT_TRUE(BundleServices::finderComment(Bundle(QString())).isNull());
}
