#include "helper/shell/KLFrontApplication.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/capture/ActiveWindow.h"

#include <gtest/gtest.h>

TEST(KLFrontApplication, KeepsTheLastWindowOfAnotherProgramThatStoppedBeingActive)
{
    // Processes 1 and 2 run the suite's programs, 3 another program, 4 one without a bundle.
    const QHash<qint64, QString> identifiers { { 1, KLAppInfo::appBundleIdentifier() },
                                               { 2, KLAppInfo::helperAppBundleIdentifier() },
                                               { 3, QStringLiteral("org.example.Editor") } };
    platform::ActiveWindow windows(QByteArrayLiteral(":4711"));
    KLFrontApplication front(windows, [&](qint64 pid) { return identifiers.value(pid); });
    KLUserDefaults::removeObjectForKey(KLFrontApplication::kFrontApplicationKey);

    const struct
    {
        quint32 window;
        qint64 pid;
        QString kept;
    } steps[] = {
        { 0x600001, 3, QStringLiteral("6291457") },
        { 0x400002, 1, QStringLiteral("6291457") }, // the main application's window
        { 0x500003, 2, QStringLiteral("6291457") }, // the helper's overlay
        { 0x700004, 4, QStringLiteral("7340036") },
        { 0x800005, 0, QStringLiteral("8388613") }, // a window that names no process
    };
    for (const auto &step : steps) {
        front.didDeactivateApp(step.window, step.pid);
        EXPECT_EQ(KLUserDefaults::stringForKey(KLFrontApplication::kFrontApplicationKey), step.kept) << step.window;
    }
    // Without an X server nothing is activated, and nothing fails.
    front.activateFrontMostApp();
}
