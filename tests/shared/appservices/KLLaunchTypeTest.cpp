/*
 * Exercises the decision whether a launch is a fresh installation, an update or a start of the
 * same version, made by comparing the current version with the one kept in the user defaults.
 * launchType() gives the decision, and updateLaunchType() records the current version for the next
 * start. The table covers the decision alone, the single tests what gets written.
 */
#include "shared/appservices/KLLaunchType.h"

#include "platform/foundation/UserDefaults.h"

#include "testsupport/CaseTest.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace {

// A new UUID in the domain name gives each caller defaults without earlier entries, so tests
// cannot see each other's records.
platform::UserDefaults &freshDefaults()
{
    return platform::UserDefaults::forDomain(
        QStringLiteral("test.launchtype.") + QUuid::createUuid().toString(QUuid::WithoutBraces));
}

struct LaunchCase
{
    const char *name;
    // An invalid QVariant stands for a version that was never recorded.
    QVariant lastActiveVersion;
    QVariant whatsNewIsShown;
    KLLaunchType::Type expected;
};

using KLLaunchTypeCases = testsupport::CaseTest<LaunchCase>;

TEST_P(KLLaunchTypeCases, TypeFollowsTheRecordedVersion)
{
    const LaunchCase &c = GetParam();
    auto &defaults = freshDefaults();
    ASSERT_TRUE(defaults.setObject(c.lastActiveVersion, kLastActiveVersionKey).isNull());
    ASSERT_TRUE(defaults.setObject(c.whatsNewIsShown, kWhatsNewIsShownKey).isNull());
    EXPECT_EQ(KLLaunchType(defaults, QStringLiteral("100")).launchType(), c.expected);
}

// The current version is 100. Without a recorded version the what's-new value decides: missing or
// 0 means a fresh installation, 1 means the program has run before and so counts as an update.
// With a record, 100 is the same version and 99 an update.
INSTANTIATE_TEST_SUITE_P(Starts, KLLaunchTypeCases,
                         ::testing::Values(LaunchCase { "Fresh", QVariant(), QVariant(), KLLaunchType::FreshInstallation },
                                           LaunchCase { "FreshWhatsNewZero", QVariant(), 0, KLLaunchType::FreshInstallation },
                                           LaunchCase { "OlderInstallation", QVariant(), 1, KLLaunchType::Update },
                                           LaunchCase { "SameVersion", QStringLiteral("100"), QVariant(), KLLaunchType::SameVersion },
                                           LaunchCase { "Update", QStringLiteral("99"), 1, KLLaunchType::Update }),
                         testsupport::CaseName());

TEST(KLLaunchTypeTest, FirstStartKeepsItsTypeAndNextStartIsSameVersion)
{
    auto &defaults = freshDefaults();
    KLLaunchType first(defaults, QStringLiteral("100"));
    EXPECT_EQ(first.launchType(), KLLaunchType::FreshInstallation);
    // From here on the record says 100, which read again would give SameVersion. The object must
    // keep the type it found first; only a new object sees the new record.
    first.updateLaunchType();
    EXPECT_EQ(first.launchType(), KLLaunchType::FreshInstallation) << "one type for the whole launch";
    EXPECT_EQ(defaults.stringForKey(kLastActiveVersionKey), QStringLiteral("100"));
    EXPECT_FALSE(defaults.objectForKey(kLastActiveAppVersionKey).isValid());

    EXPECT_EQ(KLLaunchType(defaults, QStringLiteral("100")).launchType(), KLLaunchType::SameVersion);
}

TEST(KLLaunchTypeTest, UpdateKeepsThePreviousVersion)
{
    auto &defaults = freshDefaults();
    ASSERT_TRUE(defaults.setObject(QStringLiteral("99"), kLastActiveVersionKey).isNull());
    ASSERT_TRUE(defaults.setObject(QStringLiteral("98"), kLastActiveAppVersionKey).isNull());

    KLLaunchType update(defaults, QStringLiteral("100"));
    // The versions move up one place: 99 goes to kLastActiveAppVersionKey, replacing 98, and 100
    // becomes the last active one. The old value has to be read before it is overwritten.
    update.updateLaunchType();
    EXPECT_EQ(update.launchType(), KLLaunchType::Update);
    EXPECT_EQ(defaults.stringForKey(kLastActiveVersionKey), QStringLiteral("100"));
    EXPECT_EQ(defaults.stringForKey(kLastActiveAppVersionKey), QStringLiteral("99"));
}

TEST(KLLaunchTypeTest, SameVersionRecordsNothing)
{
    auto &defaults = freshDefaults();
    ASSERT_TRUE(defaults.setObject(QStringLiteral("100"), kLastActiveVersionKey).isNull());
    ASSERT_TRUE(defaults.setObject(QStringLiteral("98"), kLastActiveAppVersionKey).isNull());

    KLLaunchType(defaults, QStringLiteral("100")).updateLaunchType();
    // Moving versions on a repeated start would put 100 here and lose 98, the version that really
    // came before.
    EXPECT_EQ(defaults.stringForKey(kLastActiveAppVersionKey), QStringLiteral("98"));
}

} // namespace
