#include "app/defaults/KLLoginItemClient.h"
#include "app/defaults/SVLaunchAtLoginController.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include "platform/system/AutostartEntry.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::AutostartEntry;

namespace {
const AutostartEntry helperEntry() { return AutostartEntry(KLLoginItemClient::helperEntryIdentifier()); }
const AutostartEntry launcherEntry() { return AutostartEntry(KLLoginItemClient::launcherEntryIdentifier()); }
} // namespace

TEST(KLLoginItemClient, TurningStartAtLoginOnWritesTheChosenEntryAndOffRemovesBoth)
{
    KLUserDefaults::setBool(false, KLValue::kLaunchHelperUsingWorkspaceKey);
    addToLoginItems();
    ASSERT_TRUE(helperEntry().exists());
    EXPECT_FALSE(launcherEntry().exists());
    QFile file(helperEntry().path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Name=PixmosaHelper\n"));

    KLUserDefaults::setBool(true, KLValue::kLaunchHelperUsingWorkspaceKey);
    addToLoginItems();
    EXPECT_TRUE(launcherEntry().exists());

    removeFromLoginItems();
    EXPECT_FALSE(helperEntry().exists());
    EXPECT_FALSE(launcherEntry().exists());
}

TEST(KLLoginItemClient, AFreshInstallationAppliesTheSettingAndEveryStartDropsEntriesOfEarlierVersions)
{
    KLUserDefaults::setInteger(1, kLaunchKelvanoLogin);
    const AutostartEntry legacy(QStringLiteral("PixmosaHelper-old"));
    const AutostartEntry unrelated(QStringLiteral("org.example.Other"));
    ASSERT_TRUE(legacy.install(QStringLiteral("PixmosaHelper"), QStringLiteral("/old/PixmosaHelper")).isNull());
    ASSERT_TRUE(unrelated.install(QStringLiteral("Other"), QStringLiteral("/usr/bin/other")).isNull());
    ASSERT_TRUE(launcherEntry().install(QStringLiteral("PixmosaDaemon"), QStringLiteral("/old/PixmosaDaemon")).isNull());

    // Nothing stored of an earlier start: a fresh installation.
    KLAppStatus::appStatus().resetForTesting();
    KLLoginItemClient::synchronizeHelperLaunchState();
    EXPECT_TRUE(helperEntry().exists());
    EXPECT_FALSE(launcherEntry().exists());
    EXPECT_FALSE(legacy.exists());
    EXPECT_TRUE(unrelated.exists());
    EXPECT_FALSE(SVLaunchAtLoginController().isAppItemFromLoginExist());
}
