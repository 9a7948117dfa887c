/*
 * Checks when the warning about the stopped guard is shown on quitting and what its two buttons
 * and check box store. Both tests work on the stored defaults, which shouldShow() reads and
 * storeAnswer() writes, so an answer given in one call decides the next. The fixture puts those
 * keys into a known state first.
 */
#include "helper/shell/KLHelperDaemonWarning.h"

#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/NSAlertExtension.h"

#include <gtest/gtest.h>

namespace {

const QString kShowDaemonAlert = QStringLiteral("ShowDaemonAlert");
const QString kWarningShown = QStringLiteral("HelperDaemonWarningMessageShown_v2");
const QString kRunAfterQuit = KLValue::kRunHelperDaemonOnQuitKey;
const QString kHideDriverOnQuit = KLValue::kHideDriverOnQuitKey;

class HelperDaemonWarning : public ::testing::Test
{
protected:
    // Runs before each test, and is called again inside the first one to undo what a table row
    // stored.
    void SetUp() override
    {
        // The helper's launch allows the warning; nothing was answered before.
        KLUserDefaults::setBool(true, kShowDaemonAlert);
        for (const QString &key : { kWarningShown, kRunAfterQuit, kHideDriverOnQuit })
            KLUserDefaults::removeObjectForKey(key);
    }
};

} // namespace

TEST_F(HelperDaemonWarning, ShowsOnlyForAQuitThatLeavesTheGuardStopped)
{
    const struct
    {
        const char *quit;
        bool force;
        bool connected;
        bool buildRunsTool;
        // The one key set to true for the row; empty when the defaults stay as SetUp() leaves
        // them.
        QString setting;
        bool shows;
    } cases[] = {
        { "the user's quit without the main application", false, false, false, {}, true },
        { "the end of the link", true, true, false, {}, true },
        { "the user's quit while the main application decides", false, true, false, {}, false },
        { "a build that runs the guard after quitting", false, false, true, {}, false },
        { "the user keeps the guard running", false, false, false, kRunAfterQuit, false },
        { "the virtual device is hidden on quitting", false, false, false, kHideDriverOnQuit, false },
        { "suppressed before", false, false, false, kWarningShown, false },
    };
    for (const auto &c : cases) {
        // A key stored by the row before would otherwise still be set and could suppress the
        // warning in place of this row's own condition.
        SetUp();
        if (!c.setting.isEmpty())
            KLUserDefaults::setBool(true, c.setting);
        EXPECT_EQ(KLHelperDaemonWarning::shouldShow(c.force, c.connected, c.buildRunsTool), c.shows) << c.quit;
    }
    // The last row left the warning suppressed, which alone would give false; after the reset only
    // the launch's setting can.
    SetUp();
    KLUserDefaults::setBool(false, kShowDaemonAlert);
    EXPECT_FALSE(KLHelperDaemonWarning::shouldShow(false, false, false)) << "the launch did not allow it";
}

TEST_F(HelperDaemonWarning, TheSecondButtonKeepsTheGuardAndTheCheckBoxSuppressesTheWarning)
{
    // The first button with the box unchecked stores neither key as true, so the warning stays
    // due.
    KLHelperDaemonWarning::storeAnswer(NSAlertExtension::kAlertFirstButtonReturn, false);
    EXPECT_FALSE(KLUserDefaults::boolForKey(kRunAfterQuit));
    EXPECT_FALSE(KLUserDefaults::boolForKey(kWarningShown));
    EXPECT_TRUE(KLHelperDaemonWarning::shouldShow(false, false, false)) << "shown again next time";

    KLHelperDaemonWarning::storeAnswer(NSAlertExtension::kAlertSecondButtonReturn, true);
    EXPECT_TRUE(KLUserDefaults::boolForKey(kRunAfterQuit));
    EXPECT_TRUE(KLUserDefaults::boolForKey(kWarningShown));
    EXPECT_FALSE(KLHelperDaemonWarning::shouldShow(false, false, false));
}
