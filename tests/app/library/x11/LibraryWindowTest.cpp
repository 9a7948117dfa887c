/*
 * Fills a library with 200 numbered captures and drives the source list and thumbnail browser with
 * X input: wheel, clicks and keys sent through the server. The fixture saves and sorts the
 * captures before a window exists; the test then shows the window, loads the library and works
 * through scrolling, searching and renaming. These steps form one chain, each starting from the
 * selection, filter and focus the last one left. Since input and painting arrive asynchronously,
 * the test waits for a visible state before it sends the next input.
 */
#include "app/library/KLBrowserTextField.h"
#include "app/library/KLLibraryViewController.h"
#include "app/library/KLThumbnailCollectionView.h"
#include "app/library/KLThumbnailListModel.h"
#include "app/library/KLThumbnailLoader.h"
#include "app/library/KLThumbnailViewController.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/NotificationCenter.h"

#include "LibraryTestSupport.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <xcb/xtest.h>

// Declared outside the unnamed namespace because it is defined elsewhere; inside, the name would
// refer to a different function local to this file.
QByteArray ownDisplayName();

namespace {

// The search for "150" below has to match exactly one name. With names from 001 to 200 it does; a
// count of 1150 or more would add a second match.
constexpr int kCaptures = 200;
// Renaming moves the bundle and writes the database, which a busy disk delays.
constexpr int kDiskWaitMs = 30000;

// The library window as the main window lays it out: the source list beside
// the thumbnail browser.
class LibraryWindow
{
public:
    // The layout makes both views children of window. Members are destroyed in reverse order, so
    // the two controllers go before the window does.
    explicit LibraryWindow(KLOrganizerHandler &organizer) : browser(organizer), sourceList(organizer)
    {
        window.setWindowFlag(Qt::FramelessWindowHint);
        auto *layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        sourceList.view()->setFixedWidth(220);
        layout->addWidget(sourceList.view());
        // Only the browser stretches: of the 1100 pixels the source list keeps 220 and, without
        // margins or spacing, the browser gets 880.
        layout->addWidget(browser.view(), 1);
        QObject::connect(&sourceList, &KLLibraryViewController::collectionSelected, &browser,
                         &KLBrowserViewController::loadInputCollection);
        window.setGeometry(40, 40, 1100, 720);
    }

    QWidget window;
    KLThumbnailViewController browser;
    KLLibraryViewController sourceList;
};

class LibraryWindowTest : public testing::Test
{
protected:
    LibraryWindowTest()
    {
        int savesLanded = 0;
        // Registered before the first save, so that no notification is missed by the count the
        // constructor waits for.
        const platform::ObserverToken saves = platform::NotificationCenter::defaultCenter().addObserver(
            kKLDocumentUpdateContentNotification, [&](const platform::Notification &) { ++savesLanded; });
        KLEngine &engine = KLEngine::sharedEngine();
        for (int i = 1; i <= kCaptures; ++i) {
            std::shared_ptr<KLImageDocument> document = engine.createDocumentWithCanvasRect(
                QRectF(), librarytests::testPicture(i), kHelperScreenCapture,
                QStringLiteral("Capture %1").arg(i, 3, 10, QLatin1Char('0')));
            EXPECT_TRUE(isLibraryResultSuccess(library.organizer().addDocument(document)));
            EXPECT_TRUE(document->saveDocument());
        }
        // Each save tells the main thread when it is through.
        EXPECT_TRUE(QTest::qWaitFor([&] { return savesLanded >= kCaptures; }, kDiskWaitMs));
        library.organizer().collectionsManager().updateFieldInfoForTag(1); // by name
        library.organizer().collectionsManager().updateOrderInfoForTag(kSortOrderAscending);
    }

    // Scrolls with the wheel (buttons 4 and 5) at the point.
    void wheel(const QPoint &at, bool down, int steps)
    {
        // The fake button events carry no position of their own and act where the pointer is, so
        // it has to be moved first. Each wheel step is one press and one release.
        desktop.movePointer(at);
        for (int i = 0; i < steps; ++i) {
            const quint8 button = down ? 5 : 4;
            xcb_test_fake_input(desktop.connection(), XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, desktop.root(), 0, 0,
                                0);
            xcb_test_fake_input(desktop.connection(), XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, desktop.root(), 0,
                                0, 0);
        }
        desktop.sync();
    }

    void typeText(const QString &text)
    {
        // For Latin-1 characters the X keysym equals the character code, so these digits and
        // letters can be passed on unchanged. Characters outside that range would need a mapping.
        for (const QChar character : text)
            desktop.pressKey(character.unicode());
    }

    // Meant for polling. An empty set counts as not ready, since a grid that has not been laid out
    // yet would otherwise pass at once.
    static bool thumbnailsInViewReady(KLThumbnailViewController &browser)
    {
        const QSet<QString> visible = browser.collectionView()->visibleDocumentKeys();
        if (visible.isEmpty())
            return false;
        for (const QString &key : visible) {
            const int row = browser.model().rowOfDocument(key);
            if (!browser.model().index(row).data(KLThumbnailListModel::ThumbnailReadyRole).toBool())
                return false;
        }
        return true;
    }

    librarytests::TestLibrary library;
    TestDesktop desktop { ownDisplayName() };
};

TEST_F(LibraryWindowTest, ShowsScrollsSearchesAndRenamesThroughRealInput)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(desktop.isConnected());
    // This local hides the fixture's member of the same name, which is why the fixture is reached
    // through this->library from here on.
    LibraryWindow library(this->library.organizer());
    library.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&library.window));
    // The count below is checked without a wait, so the model has to be filled by the time this
    // call returns.
    library.sourceList.didLoadLibrary();
    KLThumbnailViewController &browser = library.browser;
    ASSERT_EQ(browser.model().documentCount(), kCaptures);
    ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnailsInViewReady(browser); }, 10000));

    // What the X server shows: decoded thumbnails in the grid, once painted.
    const QRect area(library.window.mapToGlobal(QPoint(0, 0)), library.window.size());
    KLThumbnailCollectionView *grid = browser.collectionView();
    const QRect second = grid->visualRect(browser.model().index(1));
    // The screenshot covers just the window, so the point is taken in window coordinates and can
    // index the image directly. It lies 10 pixels above the centre of the second cell.
    const QPoint inPicture = grid->viewport()->mapTo(&library.window, second.center() - QPoint(0, 10));
    QImage screen;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            screen = desktop.screen(area);
            // Saturation runs from 0 to 255 and is 0 for white, grey and black, so a value above
            // 100 means that something coloured has been painted there.
            return screen.pixelColor(inPicture).hsvSaturation() > 100;
        },
        5000));
    screen.save(testsupport::buildPath(QStringLiteral("tests/app/library/x11/library-window.png")));

    // Scrolling with the wheel brings later captures into view and their thumbnails in.
    const QPoint gridCentre = grid->viewport()->mapToGlobal(grid->viewport()->rect().center());
    wheel(gridCentre, true, 12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->verticalScrollBar()->value() > 0; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnailsInViewReady(browser); }, 10000));
    EXPECT_FALSE(grid->visibleDocumentKeys().contains(browser.model().documentKeyAt(0)));

    // Searching: a click into the search field and typed digits.
    QLineEdit *search = browser.searchField();
    desktop.click(search->mapToGlobal(search->rect().center()));
    // Keys go to whatever has the focus, so typing before the click has taken effect would lose
    // digits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->hasFocus(); }, 5000));
    typeText(QStringLiteral("150"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.model().documentCount() == 1; }, 5000));
    // The key identifies the document from here on, as its name is about to change.
    const QString found = browser.model().documentKeyAt(0);
    EXPECT_EQ(browser.model().index(0).data().toString(), QStringLiteral("Capture 150"));

    // Renaming in place: a click on the thumbnail, Return, a new name, Return.
    desktop.click(grid->viewport()->mapToGlobal(grid->visualRect(browser.model().index(0)).center()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return browser.selectedDocumentKeys() == QStringList { found } && QApplication::focusWidget() == grid; },
        5000));
    // The parent check separates the editor inside the grid from any other text field that may
    // hold the focus.
    const auto editorOpen = [&] {
        const QWidget *focus = QApplication::focusWidget();
        return qobject_cast<const KLBrowserTextField *>(focus) && focus->parentWidget() == grid->viewport();
    };
    desktop.pressKey(kXkReturn);
    ASSERT_TRUE(QTest::qWaitFor(editorOpen, 5000));
    // Control+A selects the old name so that the typed text replaces it instead of being added to
    // it.
    desktop.pressKey(kXkA, { kXkControlL });
    typeText(QStringLiteral("harbour"));
    desktop.pressKey(kXkReturn);
    KLOrganizerHandler &organizer = this->library.organizer();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return organizer.documentForKey(found)->documentName() == QStringLiteral("harbour"); },
        kDiskWaitMs))
        << organizer.documentForKey(found)->documentName().toStdString();

    // A name with a slash is refused and the old one stays.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == grid; }, 5000));
    desktop.pressKey(kXkReturn);
    ASSERT_TRUE(QTest::qWaitFor(editorOpen, 5000));
    desktop.pressKey(kXkA, { kXkControlL });
    typeText(QStringLiteral("a"));
    desktop.pressKey(kXkSlash);
    typeText(QStringLiteral("b"));
    desktop.pressKey(kXkReturn);
    // Waiting for the editor to close matters: while it is still open the old name would be found
    // simply because nothing had been committed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editorOpen(); }, kDiskWaitMs));
    EXPECT_EQ(organizer.documentForKey(found)->documentName(), QStringLiteral("harbour"));
    // The filter text is still "150", yet the renamed document is expected to remain in row 0.
    EXPECT_EQ(browser.model().index(0).data().toString(), QStringLiteral("harbour"));
}

} // namespace
