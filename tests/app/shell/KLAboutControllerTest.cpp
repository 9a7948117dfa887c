/*
 * Checks the about window's texts, its two ways of writing to the privacy contact and the state of
 * its menu item. The controller is used through its own fields and buttons, and a recording
 * workspace collects the addresses it opens.
 */
#include "app/shell/KLAboutController.h"

#include "app/ui/KLUnderlinedButton.h"
#include "shared/appservices/KLAppStatus.h"

#include "ControlTesting.h"
#include "RecordingWorkspace.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"

#include <QAction>
#include <gtest/gtest.h>

TEST(KLAboutController, ShowsTheVersionAndTheRightsNotice)
{
    KLAboutController about;
    // Constructing a controller is enough to make it the one that aboutHandler() returns.
    EXPECT_EQ(KLAboutController::aboutHandler(), &about);
    about.showAboutWindow();
    const QString version
        = platform::Bundle::mainBundle().objectForInfoDictionaryKey(QStringLiteral("CFBundleShortVersionString")).toString();
    // An empty version would let the next check pass on the bare prefix "Version ".
    ASSERT_FALSE(version.isEmpty());
    EXPECT_EQ(about.bundleVersionField()->stringValue(), QStringLiteral("Version ") + version);
    EXPECT_TRUE(about.rightsNoticeField()->stringValue().endsWith(QStringLiteral("\nAll rights reserved.")));

    // Shown twice: one window.
    about.showAboutWindow();
    EXPECT_TRUE(about.aboutWindow()->isVisible());
    about.aboutWindow()->close();
    EXPECT_FALSE(about.aboutWindow()->isVisible());
}

TEST(KLAboutController, TheLinkedWordAndTheButtonWriteToThePrivacyContact)
{
    RecordingWorkspace::Scope workspace;
    const QUrl mail = KLAboutController::getPrivacyURL();
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:") + kPrivacyMailId + QStringLiteral("?SUBJECT=Pixmosa:%20Privacy"));

    KLAboutController about;
    about.showAboutWindow();
    about.feedbackButton()->performClick();
    const auto links = about.privacyTextField()->hyperlinkInfos();
    ASSERT_TRUE(links.has_value());
    // The word is hit at the centre of the rectangle the label reports for its link, so the test
    // does not depend on font or layout.
    const QRectF link = links->first().rect;
    controltest::click(*about.privacyTextField(), { link.x() + link.width() / 2, link.y() + link.height() / 2 });
    // One entry comes from the button and one from the linked word.
    EXPECT_EQ(workspace.opened.urls, (QList<QUrl> { mail, mail }));
}

TEST(KLAboutController, ItsMenuItemFollowsTheValidator)
{
    KLAboutController about;
    QAction item;
    EXPECT_TRUE(about.validateMenuItem(item));
    KLAppStatus::appStatus().setTutorialMode(true);
    EXPECT_FALSE(about.validateMenuItem(item));
    // The status object is shared, so the tutorial mode is turned off again for the tests that
    // follow.
    KLAppStatus::appStatus().setTutorialMode(false);
}
