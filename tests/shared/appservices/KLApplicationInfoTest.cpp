/*
 * Exercises the diagnostic report, which is a version line followed by a machine profile without
 * the lines that identify a person or computer. The fixture points the main bundle at a temporary
 * directory whose property list says version 4.1, which is where the expected first line comes
 * from. The profile itself is tested on a made-up root directory, and the last test follows the
 * report to the clipboard.
 */
#include "shared/appservices/KLApplicationInfo.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/system/MachineFacts.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns void because fatal assertions require it. Such a failure leaves only this helper, and
// the calling test goes on.
void writeText(const QString &path, const QByteArray &text)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class KLApplicationInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        const QString bundle = mDir.filePath(QStringLiteral("share/pixmosa/Pixmosa"));
        ASSERT_TRUE(QDir().mkpath(bundle));
        // The write returns an error object, and a null one means success.
        ASSERT_TRUE(platform::PropertyList::writeFile(bundle + QStringLiteral("/Info.plist"),
                                                      QVariantMap { { QStringLiteral("CFBundleShortVersionString"), QStringLiteral("4.1") } },
                                                      platform::PropertyList::Format::Xml)
                        .isNull());
        platform::Bundle::setMainBundlePath(bundle);
    }
    // Runs before the fixture's members are destroyed, so the bundle path is taken back while the
    // directory still exists.
    void TearDown() override { platform::Bundle::setMainBundlePath(QString()); }

    QTemporaryDir mDir;
};

TEST_F(KLApplicationInfoTest, ReportLeavesOutEveryPrivateLine)
{
    // Private keys come twice and in variants: two kinds of serial number, and Computer Name again
    // as the last line. A filter that drops just the first match, or expects the colon right after
    // the key, would let one through.
    const QString profile = QStringLiteral("Hardware:\n"
                                           "      Serial Number (system): C02XYZ\n"
                                           "      Model Name: Desk\n"
                                           "      Computer Name: office-pc\n"
                                           "      Serial Number (disk): WD-123\n"
                                           "      User Name: Jane Doe (jane)\n"
                                           "      Computer Name: again\n");
    const QString report = KLApplicationInfo::diagnosticReport(profile);
    EXPECT_TRUE(report.startsWith(QStringLiteral("Kelvano Version: 4.1\n\nHardware:\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("Model Name: Desk")));
    // Looks for the labels as well as the values, since the whole line has to go and not merely
    // what follows the colon.
    for (const char *secret : { "C02XYZ", "WD-123", "office-pc", "again", "jane", "Serial", "Computer", "User" })
        EXPECT_FALSE(report.contains(QString::fromLatin1(secret))) << secret;
}

TEST_F(KLApplicationInfoTest, EmptyProfileIsNotAvailable)
{
    EXPECT_EQ(KLApplicationInfo::diagnosticReport(QString()), QStringLiteral("Kelvano Version: 4.1\n\nNot Available"));
    // The only line is private, so nothing remains after filtering. Emptiness therefore has to be
    // judged on the filtered text, not on the input.
    EXPECT_EQ(KLApplicationInfo::diagnosticReport(QStringLiteral("User Name: jane\n")),
              QStringLiteral("Kelvano Version: 4.1\n\nNot Available"));
}

TEST_F(KLApplicationInfoTest, ProfileDescribesTheMachineWithoutNamingIt)
{
    const QString root = mDir.filePath(QStringLiteral("root"));
    writeText(root + QStringLiteral("/etc/os-release"), "NAME=Debian\nPRETTY_NAME=\"Debian GNU/Linux 12\"\n");
    writeText(root + QStringLiteral("/sys/class/dmi/id/product_name"), "Desk 5\n");
    writeText(root + QStringLiteral("/sys/class/dmi/id/sys_vendor"), "Maker\n");
    // Serial number and host name are planted so that the checks for their absence have something
    // to find if the profile ever starts to read these files.
    writeText(root + QStringLiteral("/sys/class/dmi/id/product_serial"), "SN-998877\n");
    writeText(root + QStringLiteral("/proc/sys/kernel/hostname"), "office-pc\n");
    writeText(root + QStringLiteral("/proc/cpuinfo"), "model name\t: Fast CPU\n");

    const QString profile = KLApplicationInfo::systemProfile(platform::MachineFacts(root));
    // The system is expected by its PRETTY_NAME; the NAME line alone would give just Debian.
    for (const char *fact : { "Debian GNU/Linux 12", "Desk 5", "Maker", "Fast CPU" })
        EXPECT_TRUE(profile.contains(QString::fromLatin1(fact))) << fact;
    EXPECT_FALSE(profile.contains(QStringLiteral("SN-998877")));
    EXPECT_FALSE(profile.contains(QStringLiteral("office-pc")));
}

TEST_F(KLApplicationInfoTest, CopyInfoPutsTheReportOnTheClipboard)
{
    KLApplicationInfo().copyInfo();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Kelvano Version: 4.1\n\n")));
    // The profile's values are not known to the test here, so it checks for the keys themselves.
    for (const QString &key : KLApplicationInfo::privateKeys())
        EXPECT_FALSE(text.contains(key));
}

} // namespace
