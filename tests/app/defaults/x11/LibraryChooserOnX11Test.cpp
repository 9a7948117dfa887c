// The main menu's library chooser on an X server of the test's own: the
// menu item opens the choose sheet on the main window, which notes the
// migration while a library of the earlier product is selected.
#include "app/defaults/KLChooseLibraryAction.h"
#include "app/defaults/KLLibraryMenuActions.h"
#include "app/import/KLQueuedImports.h"
#include "app/shell/KLMainMenu.h"

#include "platform/ui/ActionItem.h"
#include "shared/appservices/KLAppServices.h"
#include "testsupport/EarlierLibraryFixture.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

TEST(LibraryChooserOnX11, TheMenuItemOpensTheChooseSheetWithTheMigrationNote)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString pictures = QDir::homePath() + QStringLiteral("/Pictures");
    ASSERT_TRUE(QDir().mkpath(pictures));
    const QString earlier = testsupport::makeEarlierLibrary(pictures);

    QMainWindow window;
    window.resize(900, 620);
    KLQueuedImports imports;
    KLMainMenu menu([&window] { return &window; }, imports);
    menu.fillMenuBar(*window.menuBar());
    const auto chooser = KLLibraryMenuActions::registerChooser([&window] { return &window; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QAction *item = nullptr;
    for (QAction *action : window.menuBar()->findChildren<QAction *>())
        if (platform::ActionItem::action(action) == QStringLiteral("chooseLibrary:"))
            item = action;
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto *panel = window.findChild<QFileDialog *>(QStringLiteral("ChooseLibraryPanel"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    EXPECT_EQ(QFileInfo(panel->directory().absolutePath()).canonicalFilePath(), QFileInfo(pictures).canonicalFilePath());
    panel->selectFile(earlier);
    Q_EMIT panel->currentChanged(earlier);
    ASSERT_NE(chooser->chooseLibraryAction(), nullptr);
    EXPECT_TRUE(chooser->chooseLibraryAction()->accessoryView()->isVisible());

    TestDesktop client { qgetenv("DISPLAY") };
    const QRect frame(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    client.shownScreen(frame).save(testsupport::buildPath(QStringLiteral("tests/app/defaults/x11/library-chooser.png")));

    panel->reject();
    ASSERT_TRUE(QTest::qWaitFor([&chooser] { return chooser->chooseLibraryAction() == nullptr; }, 5000))
        << "the action goes once the sheet has ended";
    KLAppServices::appServices().unregisterService(kLibraryChooserService);
}
