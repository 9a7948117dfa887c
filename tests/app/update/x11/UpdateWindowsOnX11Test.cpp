// The update windows on an X server of the test's own, in the program's
// look, photographed.
#include "app/update/KLUpdateAvailableWindow.h"
#include "app/update/KLUpdateProgressWindow.h"
#include "shared/ui/KLProgramSetup.h"

#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

QImage photographed(TestDesktop &client, QWidget &window, const QString &name)
{
    // Takes the picture from the screen at the window's place rather than from the widget, so it
    // holds what the X server really shows there.
    const QImage shot = client.shownScreen(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));
    shot.save(testsupport::buildPath(QStringLiteral("tests/app/update/x11/%1.png").arg(name)));
    return shot;
}

} // namespace

TEST(UpdateWindowsOnX11, ShowTheOfferAndTheDownloadAsTheUserSeesThem)
{
    // On another Qt platform there would be no X screen to photograph, so the test stops at once.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TestDesktop client { qgetenv("DISPLAY") };
    ASSERT_TRUE(client.isConnected());
    // Made before the windows and kept until they are gone, so that they are built in the
    // program's look.
    const KLProgramSetup setup;

    KLUpdateAvailableWindow offer;
    offer.prepare(QStringLiteral("Pixmosa 3.0 is now available. Would you like to download it now?"),
                  QStringLiteral("What's new in 3.0:\n\n• Scrolling captures of long pages\n• Faster export of "
                                 "recordings\n• <b>Markup</b> in these notes is shown as it is typed"));
    offer.show();
    // A window that isn't exposed yet may have nothing painted, so the photograph has to wait for
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&offer));
    EXPECT_FALSE(photographed(client, offer, QStringLiteral("update-available")).isNull());
    // Had the notes been read as HTML, the tags would be missing from the plain text.
    EXPECT_TRUE(offer.releaseNotesView()->toPlainText().contains(QStringLiteral("<b>Markup</b>")));

    KLUpdateProgressWindow progress(QStringLiteral("Updating Pixmosa"));
    progress.showForDownload();
    progress.setProgress(0.42);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    // The bar counts in thousandths: 0.42 of the download is 420.
    EXPECT_EQ(progress.progressBar()->value(), 420);
    EXPECT_FALSE(photographed(client, progress, QStringLiteral("update-progress")).isNull());
}
