/*
 * Checks that the start-at-login setting ends up as autostart entries on disk. A stored flag
 * decides whether adding writes the helper entry or the launcher entry, and removing clears both.
 * The start-up synchronisation is then run over a mix of old, unrelated and current entries to see
 * which survive.
 */
#include "app/defaults/KLLoginItemClient.h"
#include "app/defaults/SVLaunchAtLoginController.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include "platform/system/AutostartEntry.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using platform::AutostartEntry;

namespace {
// Builds a new object from the identifier on each call, as the state under test is the entry file
// and not the object.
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
    ASSERT_TRUE(launcherEntry().exists());
    // The launcher beside the program, in an entry the desktop accepts.
    QFile launcher(launcherEntry().path());
    ASSERT_TRUE(launcher.open(QIODevice::ReadOnly));
    // The program path is quoted because the folder may contain spaces, which would otherwise
    // split it into several arguments.
    const QString expectedExec = QStringLiteral("Exec=\"%1/PixmosaDaemon\"\n").arg(QCoreApplication::applicationDirPath());
    EXPECT_TRUE(QString::fromUtf8(launcher.readAll()).contains(expectedExec)) << expectedExec.toStdString();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
        << "desktop-file-validate (desktop-file-utils) is missing";
    QProcess validate;
    // The validator gets both paths, so the helper entry from the first add must still be there
    // after the launcher entry was written.
    validate.start(QStringLiteral("desktop-file-validate"), { launcherEntry().path(), helperEntry().path() });
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();

    removeFromLoginItems();
    EXPECT_FALSE(helperEntry().exists());
    EXPECT_FALSE(launcherEntry().exists());
}

TEST(KLLoginItemClient, AFreshInstallationAppliesTheSettingAndEveryStartDropsEntriesOfEarlierVersions)
{
    KLUserDefaults::setInteger(1, kLaunchKelvanoLogin);
    // Two foreign entries that must fare differently: the cleanup removes the old helper and has
    // to leave another program's entry alone.
    const AutostartEntry legacy(QStringLiteral("PixmosaHelper-old"));
    const AutostartEntry unrelated(QStringLiteral("org.example.Other"));
    // A null result from install means success.
    ASSERT_TRUE(legacy.install(QStringLiteral("PixmosaHelper"), QStringLiteral("/old/PixmosaHelper")).isNull());
    ASSERT_TRUE(unrelated.install(QStringLiteral("Other"), QStringLiteral("/usr/bin/other")).isNull());
    // A launcher entry with an outdated path is already present; synchronising must drop it and
    // write the helper entry instead.
    ASSERT_TRUE(launcherEntry().install(QStringLiteral("PixmosaDaemon"), QStringLiteral("/old/PixmosaDaemon")).isNull());

    // Nothing stored of an earlier start: a fresh installation.
    KLAppStatus::appStatus().resetForTesting();
    KLLoginItemClient::synchronizeHelperLaunchState();
    EXPECT_TRUE(helperEntry().exists());
    EXPECT_FALSE(launcherEntry().exists());
    EXPECT_FALSE(legacy.exists());
    EXPECT_TRUE(unrelated.exists());
    // Stays false although the helper entry exists, so this query does not count that entry.
    EXPECT_FALSE(SVLaunchAtLoginController().isAppItemFromLoginExist());
}
