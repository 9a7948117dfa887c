// The context menu of a picture in the library, opened with a right click
// through XTest in the program's dark look: its Send To submenu lists the
// program of the send-to list, and choosing it there hands that program the
// exported picture. The open menu is photographed into the build folder.
#include "app/export/KLSendToCommands.h"
#include "app/library/KLThumbnailCollectionView.h"
#include "app/library/KLThumbnailListModel.h"
#include "app/library/KLThumbnailViewController.h"
#include "app/publishing/KLSendToAppList.h"

#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/ui/ProgramStyle.h"
#include "platform/ui/SystemColors.h"

#include "LibraryTestSupport.h"
#include "testsupport/ArgumentRecorder.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xtest.h>

// Drives the library's browser with real pointer events on an X display and checks what a separate
// program receives at the end. The fixture installs the dark style and two desktop entries whose
// programs record their arguments, then registers the send-to commands on the browser's view. The
// test selects one of two captures, right-clicks it, hovers to open the submenu, checks the drawn
// pixels and clicks the program's item. Pointer events come back through the X server, so the
// steps that depend on them wait for a visible result first.
QByteArray ownDisplayName();

namespace {

// An upper limit for a single wait; qWaitFor returns as soon as its condition holds.
constexpr int kWaitMs = 10000;

// The active popup is the topmost one, so once a submenu is open this no longer gives the context
// menu. The test therefore keeps the pointer it got before hovering. Null when no popup is open or
// it is not a menu.
QMenu *shownMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Matches the object name of the item or of the submenu it opens, without descending into
// submenus; null when nothing matches.
QAction *itemOfMenu(const QMenu &menu, const QString &name)
{
    for (QAction *item : menu.actions()) {
        if (item->objectName() == name || (item->menu() && item->menu()->objectName() == name))
            return item;
    }
    return nullptr;
}

class ContextMenuOnX11 : public testing::Test
{
protected:
    void SetUp() override
    {
        // Kept by name because setStyle deletes the application's previous style object; TearDown
        // builds a new one from the name.
        mStyle = QApplication::style()->name();
        mPalette = QApplication::palette();
        QApplication::setStyle(new platform::ProgramStyle);
        QApplication::setPalette(platform::SystemColors::darkPalette());
        // The title here has to equal the one added to the send-to list below, and %F is the
        // placeholder for a list of files.
        mViewer.writeDesktopEntry(QStringLiteral("pixmosa-test-viewer.desktop"), QStringLiteral("Test Viewer"),
                                  QStringLiteral("%F"), { QStringLiteral("image/png") });
        mMailer.writeDesktopEntry(QStringLiteral("pixmosa-test-mailer.desktop"), QStringLiteral("Test Mail"),
                                  QStringLiteral("%u"), { QStringLiteral("x-scheme-handler/mailto") });
        KLImageSendToAppList::sendToAppList()->addApplication(QStringLiteral("Test Viewer"));
        KLUserDefaults::setInteger(0, QStringLiteral("MailClient"));
        // Only the last part of this path shows in the menu, as Save to “Desktop”.
        KLUserDefaults::setObject(QStringLiteral("/home/someone/Desktop"), QStringLiteral("SendToLocation"));
        KLSendToCommands::registerCommands([this] { return mBrowser.view(); });
    }
    void TearDown() override
    {
        // The registered command source captures the fixture, so it is withdrawn before the
        // fixture is destroyed.
        KLSendToCommands::unregisterCommands();
        QApplication::setStyle(QStyleFactory::create(mStyle));
        QApplication::setPalette(mPalette);
    }

    // XTest button events carry no position of their own, so the pointer is moved first. Button 3
    // is the right one, and the sync follows both requests because xcb queues them.
    void rightClick(const QPoint &root)
    {
        mDesktop.movePointer(root);
        xcb_test_fake_input(mDesktop.connection(), XCB_BUTTON_PRESS, 3, XCB_CURRENT_TIME, mDesktop.root(), 0, 0, 0);
        xcb_test_fake_input(mDesktop.connection(), XCB_BUTTON_RELEASE, 3, XCB_CURRENT_TIME, mDesktop.root(), 0, 0, 0);
        mDesktop.sync();
    }
    QPoint centreOf(const QMenu &menu, QAction *item) const { return menu.mapToGlobal(menu.actionGeometry(item).center()); }

    QString mStyle;
    QPalette mPalette;
    librarytests::TestLibrary mLibrary;
    testsupport::ArgumentRecorder mViewer { QStringLiteral("viewer") };
    testsupport::ArgumentRecorder mMailer { QStringLiteral("mailer") };
    // Declared after the library whose organizer it uses, so it is destroyed before it.
    KLThumbnailViewController mBrowser { mLibrary.organizer() };
    TestDesktop mDesktop { ownDisplayName() };
};

} // namespace

TEST_F(ContextMenuOnX11, APictureIsSentToTheProgramChosenInItsSendToSubmenu)
{
    ASSERT_TRUE(mDesktop.isConnected());
    const std::shared_ptr<KLImageDocument> capture = mLibrary.addCapture(QStringLiteral("Screenshot"));
    const QString key = capture->documentKey();
    mLibrary.addCapture(QStringLiteral("Another"));
    QWidget *view = mBrowser.view();
    view->setGeometry(40, 40, 900, 600);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    mBrowser.loadInputCollection(mLibrary.organizer().collectionsManager().defaultCollectionKey());
    mBrowser.selectDocuments({ key });
    KLThumbnailCollectionView *grid = mBrowser.collectionView();
    const int row = mBrowser.model().rowOfDocument(key);
    ASSERT_GE(row, 0);
    // visualRect is in viewport coordinates, so the point is mapped from the viewport and not from
    // the grid, whose frame would shift it.
    rightClick(grid->viewport()->mapToGlobal(grid->visualRect(mBrowser.model().index(row)).center()));
    ASSERT_TRUE(QTest::qWaitFor([] { return shownMenu() && shownMenu()->isVisible(); }, kWaitMs));
    QMenu *menu = shownMenu();
    QAction *sendTo = itemOfMenu(*menu, QStringLiteral("sendTo"));
    ASSERT_TRUE(sendTo && sendTo->isEnabled());
    EXPECT_TRUE(itemOfMenu(*menu, QStringLiteral("share"))->isEnabled());
    EXPECT_EQ(itemOfMenu(*menu, QStringLiteral("saveToLocation"))->text(), QStringLiteral("Save to “Desktop”"));

    mDesktop.movePointer(centreOf(*menu, sendTo));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sendTo->menu()->isVisible(); }, kWaitMs));
    QMenu *programs = sendTo->menu();
    // The grabbed image starts at this rectangle's corner, so screen points are shifted by it
    // before a pixel is read: with the leftmost menu at x 300, the rectangle starts at 292 and
    // that menu's edge lies at 8 in the image.
    const QRect shown = menu->geometry().united(programs->geometry()).adjusted(-8, -8, 8, 8);
    QImage screen;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Grabbed anew at each poll, since a visible menu may not be painted yet; the last
            // grab is the one saved below.
            screen = mDesktop.screen(shown);
            // Both menus drawn, dark, with the program's title in the submenu.
            const QRect title = programs->actionGeometry(programs->actions().value(0)).translated(programs->pos() - shown.topLeft());
            // Counts light pixels as a sign of text on the dark menu. QRect's bottom and right are
            // inside the rectangle, hence <= in the loops.
            const auto lightPixels = [&screen](const QRect &rect) {
                int light = 0;
                for (int y = rect.top(); y <= rect.bottom(); ++y)
                    for (int x = rect.left(); x <= rect.right(); ++x)
                        light += screen.pixelColor(x, y).lightness() > 180 ? 1 : 0;
                return light;
            };
            return screen.pixelColor(menu->geometry().center() - shown.topLeft()).lightness() < 100 && lightPixels(title) > 20;
        },
        kWaitMs));
    screen.save(testsupport::buildPath(QStringLiteral("tests/app/library/x11/library-context-menu.png")));

    QAction *viewer = programs->actions().value(0);
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->text(), QStringLiteral("Test Viewer"));
    mDesktop.movePointer(centreOf(*programs, viewer));
    // The click waits until the menu has marked the item under the pointer as active.
    ASSERT_TRUE(QTest::qWaitFor([&] { return programs->activeAction() == viewer; }, kWaitMs));
    mDesktop.click(centreOf(*programs, viewer));
    ASSERT_TRUE(mViewer.waitForStart());
    // One argument, though the library holds two captures: only the selected one is sent.
    ASSERT_EQ(mViewer.arguments().size(), 1);
    EXPECT_EQ(QFileInfo(mViewer.arguments().first()).fileName(), QStringLiteral("Screenshot.png"));
    EXPECT_EQ(QImage(mViewer.arguments().first()).size(), capture->getbaseImage()->image().size());
}
