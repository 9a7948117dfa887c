/*
 * Checks which installed components are reported as problems, using small component folders
 * written below the test's home directory. Records name the paths to look at and may limit the
 * version, the vendor identifier and the system; the validator compares them with each component's
 * property list and returns a title and a path per match.
 */
#include "app/shell/KLComponentValidator.h"

#include "testsupport/TemporaryHome.h"

#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Writes the two property list values the tests vary and returns the folder's path. It uses EXPECT
// because a fatal ASSERT cannot be used in a function that returns a value.
QString makeComponent(const QString &name, const QString &version, const QString &identifier)
{
    const QString path = testsupport::currentHome().path() + QStringLiteral("/components/") + name;
    EXPECT_TRUE(QDir().mkpath(path));
    const QVariantMap info { { QStringLiteral("CFBundleVersion"), version },
                             { QStringLiteral("CFBundleIdentifier"), identifier } };
    EXPECT_TRUE(platform::PropertyList::writeFile(path + QStringLiteral("/Info.plist"), info,
                                                  platform::PropertyList::Format::Xml)
                    .isNull());
    return path;
}

} // namespace

TEST(KLComponentValidator, ReportsInstalledComponentsUpToTheirVersionAndFromTheirSystemOn)
{
    const QString older = makeComponent(QStringLiteral("older.component"), QStringLiteral("503.48"), QStringLiteral("com.vendor.codec"));
    const QString newer = makeComponent(QStringLiteral("newer.component"), QStringLiteral("503.50"), QStringLiteral("com.vendor.codec"));
    const QString otherVendor = makeComponent(QStringLiteral("other.component"), QStringLiteral("1.0"), QStringLiteral("org.other"));
    const QString missing = testsupport::currentHome().path() + QStringLiteral("/components/none.component");
    // The first record covers versions up to 503.49 on systems from 12 on. On 12, older (503.48)
    // is reported, newer (503.50) is above the limit and missing does not exist. On 11.7 the whole
    // record drops out. The second record sets no limits, so its component is reported on both.
    const QVariantList records {
        KLComponentValidator::componentInfoWithName(QStringLiteral("Codec"), { older, newer, missing },
                                                    QStringLiteral("503.49"), QStringLiteral("com.vendor.codec"),
                                                    QStringLiteral("12")),
        KLComponentValidator::componentInfoWithName(QStringLiteral("Any vendor"), { otherVendor }, {}, {}, {}),
    };
    const auto problem = [](const QString &name, const QString &path) {
        return QVariant(QVariantMap { { QStringLiteral("ErrorTitle"), name }, { QStringLiteral("ErrorDescription"), path } });
    };
    EXPECT_EQ(KLComponentValidator::problemsForComponents(records, QStringLiteral("12")),
              (QVariantList { problem(QStringLiteral("Codec"), older), problem(QStringLiteral("Any vendor"), otherVendor) }));
    EXPECT_EQ(KLComponentValidator::problemsForComponents(records, QStringLiteral("11.7")),
              (QVariantList { problem(QStringLiteral("Any vendor"), otherVendor) }));
}

TEST(KLComponentValidator, TheBuiltInListHasNothingToFindAndTheScanCompletesOnce)
{
    const QVariantMap info = KLComponentValidator::defaultServiceInfo();
    EXPECT_EQ(info.value(kServiceInfoVersionKey), QStringLiteral("1.0"));
    EXPECT_TRUE(info.value(kIncompatibleComponentsInfoKey).toList().isEmpty());
    KLComponentValidator validator;
    int completions = 0;
    validator.scanForHazardeousComponentsWithCompletionHandler([&] { ++completions; });
    // A scan without a handler must not run the earlier one again, so the count stays at 1. No
    // events are processed here: the completion has to come within these calls.
    validator.scanForHazardeousComponents();
    EXPECT_EQ(completions, 1);
}
