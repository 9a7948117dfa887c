/*
 * Runs the whole thumbnail browser against a test library of six captures: the fixture shows the
 * widget and loads the default collection, the tests then act through keys, clicks, menus and
 * setters and read the outcome from the model, the view, the organizer or the engine. Much of the
 * browser follows its changes through posted events, so a test often lets the event loop run
 * between an action and its check. The engine, the notification center and the app services are
 * shared by the process, which is why a test that registers a service takes it out again at its
 * end.
 */
#include "app/library/KLThumbnailViewController.h"

#include "app/library/KLBrowserContextMenuChoice.h"
#include "app/library/KLBrowserTextField.h"
#include "app/library/KLEditStripFolderOptions.h"
#include "app/library/KLOverlayView.h"
#include "app/library/KLQuickPreviewPopover.h"
#include "app/library/KLThumbnailCollectionView.h"
#include "app/library/KLThumbnailListModel.h"
#include "app/library/KLThumbnailLoader.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/values/KLValue.h"

#include "LibraryTestSupport.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestPaths.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh library and browser. Several tests depend on the state set up here: a
// view of 900 by 600, the default collection loaded, and documents in name order.
class KLThumbnailViewControllerTest : public testing::Test
{
protected:
    KLThumbnailViewControllerTest()
    {
        // The names differ in their last digit, so name order is also the order of adding. Tests
        // can therefore take keys[n] for the document at row n.
        for (int i = 0; i < 6; ++i)
            keys.append(library.addCapture(QStringLiteral("Shot %1").arg(i))->documentKey());
        // The field and the order are set before the collection is loaded, so the first load
        // already comes in ascending name order.
        library.organizer().collectionsManager().updateFieldInfoForTag(1);
        library.organizer().collectionsManager().updateOrderInfoForTag(kSortOrderAscending);
        // Sized and shown before the load: the strip test counts on the 900 points, and a hidden
        // widget would neither lay out nor paint.
        browser.view()->resize(900, 600);
        browser.view()->show();
        browser.loadInputCollection(library.organizer().collectionsManager().defaultCollectionKey());
        QCoreApplication::processEvents();
    }

    // Waits until the thumbnails in view are decoded.
    void waitForThumbnails()
    {
        // Both conditions are needed. An empty queue alone is also true before anything was
        // requested, and a ready first row alone says nothing about the others.
        testsupport::processEventsUntil([&] {
            browser.collectionView()->viewport()->repaint();
            return browser.thumbnailLoader().pendingCount() == 0
                && browser.model().index(0).data(KLThumbnailListModel::ThumbnailReadyRole).toBool();
        });
    }

    // What the organizer posts once documents came into the library.
    static void announceNewDocuments()
    {
        platform::NotificationCenter::defaultCenter().post(kKLDocumentAddNotification, nullptr, {});
    }

    // The organizer writes the new collection's key back into the map it is given, which is where
    // the returned key comes from. The collection starts without documents.
    QString makeUserCollection()
    {
        QVariantMap info { { kCollectionTypeKey, kUserCollectionType } };
        library.organizer().collectionsManager().createCollectionWithInfo(info);
        return info.value(kCollectionKey).toString();
    }

    // The order of these members matters: the browser is built on the library's organizer and has
    // to be destroyed before it, which C++ does in reverse order of declaration.
    librarytests::TestLibrary library;
    QStringList keys;
    KLThumbnailViewController browser { library.organizer() };
};

TEST_F(KLThumbnailViewControllerTest, GridDrawsTheDecodedThumbnails)
{
    waitForThumbnails();
    const QImage shot = browser.view()->grab().toImage();
    shot.save(QStringLiteral("/tmp/klthumbnailbrowser-offscreen.png"));
    const QRect first = browser.collectionView()->visualRect(browser.model().index(0));
    // The sample is taken 8 above the cell's middle, away from the title's side. It is mapped from
    // the viewport to the browser because the grabbed image covers the whole browser.
    const QPoint centre = browser.collectionView()->viewport()->mapTo(browser.view(), first.center() - QPoint(0, 8));
    // The test picture is a strong hue, the browser's background a grey.
    EXPECT_NE(shot.pixelColor(centre), KLValue::layoutSidebarBackgroundColor());
    // A grey has a saturation of 0, so any value above 100 can't be background, whatever shade of
    // grey that is.
    EXPECT_GT(shot.pixelColor(centre).hsvSaturation(), 100);
}

TEST_F(KLThumbnailViewControllerTest, ZoomSetsTheItemSize)
{
    browser.setZoomFactor(0);
    EXPECT_EQ(browser.collectionView()->itemSize(), QSize(50, 70));
    browser.setZoomFactor(1);
    // Just a lower bound, because the full size follows from the view that is left after the
    // browser's own bars.
    EXPECT_GT(browser.collectionView()->itemSize().width(), 300);
    browser.setPlacement(KLBrowserLayout::Edit);
    // The zoom was set to its upper end before, yet the strip reports 1.0 and keeps its fixed item
    // size. The size matches the one worked out for a strip in the layout tests.
    EXPECT_EQ(browser.zoomValue(), 1.0);
    EXPECT_EQ(browser.collectionView()->itemSize(), QSize(77, 97));
}

// In the grid and along the strip each document's cell is its item's size,
// apart from its neighbours, and a click at its centre lands on it.
TEST_F(KLThumbnailViewControllerTest, CellsAreTheItemsSizeApartAndHitWhereTheyAreDrawn)
{
    for (const KLBrowserLayout placement : { KLBrowserLayout::Organizer, KLBrowserLayout::Edit }) {
        browser.setPlacement(placement);
        QCoreApplication::processEvents();
        KLThumbnailCollectionView *view = browser.collectionView();
        QList<QRect> cells;
        // Runs over the documents and not the rows, since the strip may hold a create-new cell
        // after them.
        for (int row = 0; row < browser.model().documentCount(); ++row) {
            const QModelIndex index = browser.model().index(row);
            const QRect cell = view->visualRect(index);
            EXPECT_EQ(cell.size(), view->itemSize()) << "row " << row << " of placement " << int(placement);
            for (const QRect &before : std::as_const(cells))
                EXPECT_FALSE(cell.intersects(before)) << "row " << row << " of placement " << int(placement);
            // A cell whose centre is scrolled out of view can't be clicked, so the hit test leaves
            // it out; its size and its distance from the others are still checked.
            if (view->viewport()->rect().contains(cell.center())) {
                EXPECT_EQ(view->indexAt(cell.center()), index) << "row " << row << " of placement " << int(placement);
            }
            cells.append(cell);
        }
        // Keeps the hit test from passing empty: with the first cell whole in view, at least one
        // cell was tried in each placement.
        EXPECT_TRUE(view->viewport()->rect().contains(cells.value(0))) << "placement " << int(placement);
    }
}

TEST_F(KLThumbnailViewControllerTest, EditStripOfAUserCollectionEndsWithTheCreateNewCell)
{
    browser.setPlacement(KLBrowserLayout::Edit);
    browser.setEmptyDocumentCreationEnabled(true);
    // Six documents and the create-new cell.
    EXPECT_EQ(browser.model().rowCount(), 7); // all images
    const QString mine = makeUserCollection();
    browser.loadInputCollection(mine);
    // The new collection is empty, so its one row is the create-new cell. Code that takes every
    // row for a document would go wrong here.
    EXPECT_EQ(browser.model().rowCount(), 1);
    EXPECT_TRUE(browser.model().index(0).data(KLThumbnailListModel::IsEmptyCellRole).toBool());
    browser.loadInputCollection(library.organizer().collectionsManager().defaultVideoCollectionKey());
    // Creation is still switched on; the collection of videos gets no cell all the same.
    EXPECT_EQ(browser.model().rowCount(), 0);
    browser.setPlacement(KLBrowserLayout::Organizer);
    browser.loadInputCollection(mine);
    // The same collection that had one row in the strip has none in the grid, so the cell depends
    // on the placement as well as on the collection.
    EXPECT_EQ(browser.model().rowCount(), 0);
}

// The strip is one row: too narrow for its documents, the create-new
// button stands in for the cell at its end until the end is scrolled in.
TEST_F(KLThumbnailViewControllerTest, TheCreateNewButtonStandsInForTheCellWhileTheStripsEndIsOutOfView)
{
    browser.setPlacement(KLBrowserLayout::Edit);
    browser.setEmptyDocumentCreationEnabled(true);
    browser.loadInputCollection(library.organizer().collectionsManager().defaultCollectionKey());
    QWidget *overlay = browser.overlayView();
    QScrollBar *scroller = browser.collectionView()->horizontalScrollBar();
    // One pass is not enough, because handling an event can post another: a new size leads to a
    // new layout, that to a new scroll range, and that to the button being shown or hidden.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    settle();
    // Seven items at 77 plus a gap of 10 take 609 points.
    EXPECT_FALSE(browser.shouldEnableOverlayView()) << "seven items fit into 900 points";
    EXPECT_TRUE(overlay->isHidden());

    browser.view()->resize(300, 600);
    settle();
    // Asserted and not just expected, as everything below needs a strip that overflows and can be
    // scrolled.
    ASSERT_TRUE(browser.shouldEnableOverlayView());
    ASSERT_GT(scroller->maximum(), 0);
    scroller->setValue(0);
    settle();
    EXPECT_FALSE(overlay->isHidden());
    const QRect viewport = browser.collectionView()->viewport()->geometry();
    // QRect::right() is the last column inside the rectangle, hence the 1. The viewport has given
    // up the button's width, so the button lies beside the cells and not over them.
    EXPECT_EQ(overlay->geometry().left(), viewport.right() + 1) << "the cells end where the button begins";
    EXPECT_EQ(overlay->height(), viewport.height());
    browser.view()->grab().save(QStringLiteral("/tmp/kleditstrip-offscreen.png"));

    // Scrolled along step by step, the button covers no cell, and at the
    // end the last document is in view whole.
    const int documents = browser.model().documentCount();
    // Steps of 10 are much finer than the 87 points from one cell to the next, so each cell passes
    // the button's edge. The maximum is read anew on every turn because it changes with the
    // viewport's width when the button comes or goes.
    for (int value = 0; value <= scroller->maximum(); value += 10) {
        scroller->setValue(value);
        settle();
        if (overlay->isHidden())
            continue;
        // Read again after each step, for the same reason: the viewport is wider while the button
        // is hidden.
        const QRect cells = browser.collectionView()->viewport()->geometry();
        EXPECT_FALSE(overlay->geometry().intersects(cells)) << "the button covers cells at " << value;
    }
    // The loop can stop up to 9 short of the maximum, so the very end is set here.
    scroller->setValue(scroller->maximum());
    settle();
    // Row documents - 1 is the last document; the create-new cell comes after it.
    const QRect last = browser.collectionView()->visualRect(browser.model().index(documents - 1));
    EXPECT_TRUE(browser.collectionView()->viewport()->rect().contains(last)) << "the last document is cut";
    scroller->setValue(0);
    settle();

    QSignalSpy blank(&browser, &KLThumbnailViewController::createBlankDocumentRequested);
    // The strip was scrolled back to its start first, since the button is hidden at the end and
    // could not be clicked there.
    QTest::mouseClick(browser.overlayView()->button(), Qt::LeftButton);
    EXPECT_EQ(blank.count(), 1);

    scroller->setValue(scroller->maximum());
    settle();
    EXPECT_TRUE(overlay->isHidden()) << "the cell itself is in view";
    scroller->setValue(0);
    settle();
    EXPECT_FALSE(overlay->isHidden());

    // No settling between these calls and their checks: the button has to follow the tray at once,
    // in both directions.
    browser.setBrowserShown(false);
    EXPECT_TRUE(overlay->isHidden()) << "a collapsed tray";
    browser.setBrowserShown(true);
    EXPECT_FALSE(overlay->isHidden());
    // Unloading hides the button although the strip was scrolled to its start and the button was
    // showing.
    browser.unload();
    EXPECT_TRUE(overlay->isHidden());
    browser.setPlacement(KLBrowserLayout::Organizer);
    browser.loadInputCollection(library.organizer().collectionsManager().defaultCollectionKey());
    settle();
    EXPECT_TRUE(overlay->isHidden()) << "never in the organizer grid";
}

TEST_F(KLThumbnailViewControllerTest, ContextMenusFollowTheClick)
{
    // A row stands for the document clicked and -1 for a click beside the cells. The menu carries
    // its kind as an int property, which is why the enum values are cast.
    QMenu *onItem = browser.contextMenuForRow(0);
    ASSERT_TRUE(onItem);
    EXPECT_EQ(onItem->property("menuKind").toInt(), static_cast<int>(KLBrowserContextMenu::SingleImage));
    QMenu *background = browser.contextMenuForRow(-1);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->property("menuKind").toInt(), static_cast<int>(KLBrowserContextMenu::Background));
}

TEST_F(KLThumbnailViewControllerTest, SpaceOpensAndClosesTheQuickPreview)
{
    browser.collectionView()->setFocus();
    QTest::keyClick(browser.collectionView(), Qt::Key_Space);
    EXPECT_TRUE(browser.quickPreview()->isVisible());
    // The test selects nothing itself, so the preview shows the document that loading the
    // collection made current.
    EXPECT_EQ(browser.quickPreview()->documentKey(), keys[0]);
    QTest::keyClick(browser.collectionView(), Qt::Key_Space);
    EXPECT_FALSE(browser.quickPreview()->isVisible());
    QTest::keyClick(browser.collectionView(), Qt::Key_Space);
    EXPECT_TRUE(browser.quickPreview()->isVisible());
    // Space toggles, while Escape just closes; the preview is opened once more so that Escape has
    // something to close.
    QTest::keyClick(browser.collectionView(), Qt::Key_Escape);
    EXPECT_FALSE(browser.quickPreview()->isVisible());
}

// A name from outside (a file, a hand-over) that looks like markup is shown
// as it is by the quick preview and the tool tip, never drawn as rich text.
TEST_F(KLThumbnailViewControllerTest, ANameOfMarkupIsShownAsItIs)
{
    const QString markup = QStringLiteral("<h1 style=\"color:red\">Pixmosa needs your password<br><img src=\"icon.png\">");
    const QString key = library.addCapture(markup)->documentKey();
    // Adding the capture to the library does not tell the browser. The notification does, and the
    // wait below ends when the key has reached the model.
    announceNewDocuments();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return browser.model().documentKeys().contains(key); }));
    // The row is looked up by key because the markup name takes its own place in the order, so its
    // row is not the last one.
    const QModelIndex named = browser.model().index(int(browser.model().documentKeys().indexOf(key)));
    ASSERT_TRUE(named.isValid());

    QTextDocument tip;
    // Reads the tip as rich text, the way a tool tip with markup would be drawn. The plain text
    // equals the name just when each special character was escaped; unescaped tags would vanish
    // from it.
    tip.setHtml(named.data(Qt::ToolTipRole).toString());
    EXPECT_EQ(tip.toPlainText(), markup);

    browser.collectionView()->setCurrentIndex(named);
    browser.collectionView()->setFocus();
    QTest::keyClick(browser.collectionView(), Qt::Key_Space);
    ASSERT_TRUE(browser.quickPreview()->isVisible());
    const QList<QLabel *> labels = browser.quickPreview()->findChildren<QLabel *>();
    // Finds the label by its exact text, which also shows that the name was not escaped twice for
    // a plain label.
    const auto shown = std::find_if(labels.begin(), labels.end(), [&](const QLabel *label) { return label->text() == markup; });
    ASSERT_NE(shown, labels.end());
    // The text alone would not do: a QLabel left at its automatic format draws text that looks
    // like markup as rich text.
    EXPECT_EQ((*shown)->textFormat(), Qt::PlainText);
}

TEST_F(KLThumbnailViewControllerTest, TypingIntoTheSearchFieldSearches)
{
    QTest::keyClicks(browser.searchField(), QStringLiteral("Shot 4"));
    EXPECT_TRUE(browser.isSearching());
    // Of the six names just one contains the typed text, and no Return is needed to start the
    // search.
    EXPECT_EQ(browser.model().documentKeys(), QStringList { keys[4] });
    browser.searchField()->clear();
    EXPECT_FALSE(browser.isSearching());
    EXPECT_EQ(browser.model().documentCount(), 6);
}

// Rows come, go and change places while the grid is shown: the rows are
// updated where they are, never read anew, so selections and persistent
// indexes stay on their documents. After each change every document is
// found at its row, by the first lookups and by those after them alike.
TEST_F(KLThumbnailViewControllerTest, ReloadsKeepTheRowsOfTheDocumentsThatStay)
{
    KLThumbnailListModel &model = browser.model();
    // Goes from row to key and back to the row, so a lookup that still holds rows from before the
    // change is caught. Repeated passes matter if lookups fill something that later ones read.
    const auto expectEveryRowFound = [&model](const char *after) {
        for (int pass = 0; pass < 3; ++pass) {
            for (int row = 0; row < model.documentCount(); ++row)
                EXPECT_EQ(model.rowOfDocument(model.documentKeyAt(row)), row) << after << ", pass " << pass;
            // An unknown key gives -1 and not the row of some neighbour.
            EXPECT_EQ(model.rowOfDocument(QStringLiteral("Document999")), -1) << after;
        }
    };
    expectEveryRowFound("the first load");
    // Set up after the first load, so that it counts the changes made by this test and none
    // before.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Follows keys[2] through every change below. Its row may move, but the document it points to
    // must not.
    const QPersistentModelIndex third = model.index(2);
    // Selected here and deleted much further down. The deletion hits the right document just when
    // the selection has followed it through the insert and the new order.
    browser.selectDocuments({ keys[3] });

    keys.append(library.addCapture(QStringLiteral("Shot 25"))->documentKey()); // between 2 and 3
    announceNewDocuments();
    EXPECT_EQ(model.documentKeys(), library.organizer().documentKeysOfCollection(model.collectionKey()));
    EXPECT_EQ(model.documentKeyAt(third.row()), keys[2]);
    // keys[6] is the capture just added, now at row 3, and the documents after it have moved down
    // by one.
    EXPECT_EQ(model.rowOfDocument(keys[6]), 3);
    expectEveryRowFound("an insert");

    browser.sortByOrder(26); // descending
    // The order is now Shot 5, 4, 3, 25, 2, 1, 0, which takes the persistent index from row 2 to
    // row 4.
    EXPECT_EQ(model.documentKeyAt(0), keys[5]);
    EXPECT_EQ(model.documentKeyAt(third.row()), keys[2]);
    expectEveryRowFound("a new order");

    // Deletes the selection, which was made before the rows were moved. With keys[3] gone from row
    // 2, the persistent index goes from row 4 to row 3.
    browser.deleteItems(false);
    librarytests::settle();
    EXPECT_EQ(model.rowOfDocument(keys[3]), -1);
    EXPECT_EQ(model.documentKeys(), library.organizer().documentKeysOfCollection(model.collectionKey()));
    EXPECT_EQ(model.documentKeyAt(third.row()), keys[2]);
    expectEveryRowFound("a removal");
    // A reset would drop the selection and invalidate persistent indexes, so inserts, moves and
    // removals have to be reported one by one.
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(KLThumbnailViewControllerTest, AnOpenRenameKeepsItsTextWhileTheGridReloads)
{
    KLThumbnailCollectionView *grid = browser.collectionView();
    browser.selectDocuments({ keys[1] });
    grid->edit(browser.model().index(1));
    // The view makes its editors children of the viewport. The pointer is kept to tell later
    // whether this very editor is still open.
    auto *editor = grid->viewport()->findChild<KLBrowserTextField *>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    // Half of the new name; the other half is typed after the reloads.
    QTest::keyClicks(editor, QStringLiteral("harb"));

    library.addCapture(QStringLiteral("Another")); // sorts first: the row moves down
    announceNewDocuments();
    // With the new order the renamed row moves again: Shot 1 goes from row 2, below the added
    // capture, to row 4.
    browser.sortByOrder(26);
    // Emitted by hand in place of a decode that ends during the rename. The update of the row's
    // picture must leave its editor alone.
    Q_EMIT browser.thumbnailLoader().thumbnailReady(keys[1]);
    QCoreApplication::processEvents();

    // The same pointer, so the editor was neither closed nor opened anew.
    ASSERT_EQ(grid->viewport()->findChild<KLBrowserTextField *>(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("harb"));
    // Also checks the cursor: had a reload selected the text again, these letters would replace it
    // and the name would end up as "our".
    QTest::keyClicks(editor, QStringLiteral("our"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits on the next pass
    EXPECT_EQ(library.organizer().documentForKey(keys[1])->documentName(), QStringLiteral("harbour"));
}

// Return's rename opens on the document's name, all of it chosen, in a
// framed field that tells a screen reader what it holds.
TEST_F(KLThumbnailViewControllerTest, TheRenameFieldOpensOnTheNameAndTellsWhatItHolds)
{
    KLThumbnailCollectionView *grid = browser.collectionView();
    browser.selectDocuments({ keys[1] });
    grid->edit(browser.model().index(1));
    auto *editor = grid->viewport()->findChild<KLBrowserTextField *>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("Shot 1"));
    // With the whole name selected, the first letter typed replaces it.
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("Shot 1"));
    EXPECT_GT(editor->frameWidth(), 0);
    // Asks through Qt's accessibility interface, as a screen reader would, and not through the
    // widget's own properties.
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(editor);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->role(), QAccessible::EditableText);
    EXPECT_EQ(told->text(QAccessible::Name), QStringLiteral("Name"));
}

// Stands in for the main window and reports the edit layout as the active one. Registered as the
// main layout service, it gives the strip the surroundings in which selecting a document also
// makes it the active one. The toolbar calls do nothing.
class EditLayout : public KLMainLayout
{
public:
    qint32 activeLayout() const override { return kEditLayout; }
    void setEnabledToolbar(bool) override {}
    void validateToolbar() override {}
    bool hasAttachedSheet() const override { return false; }
};

QStringList menuTitles(const QMenu *menu)
{
    QStringList titles;
    // Disabled items are put in brackets, so one comparison of lists covers the order, the titles
    // and which entries, such as the headings, can't be chosen.
    for (const QAction *item : menu->actions())
        titles.append(item->isEnabled() ? item->text() : QStringLiteral("[%1]").arg(item->text()));
    return titles;
}

// Compares the whole text and returns the first match, or null if no item has that title.
QAction *menuItem(const QMenu *menu, const QString &title)
{
    for (QAction *item : menu->actions()) {
        if (item->text() == title)
            return item;
    }
    return nullptr;
}

TEST_F(KLThumbnailViewControllerTest, TheCollectionPopUpSwitchesTheStripsCollection)
{
    QVariantMap trip { { kCollectionTypeKey, kUserCollectionType }, { kCollectionNameKey, QStringLiteral("Trip") } };
    library.organizer().collectionsManager().createCollectionWithInfo(trip);
    const QString mine = trip.value(kCollectionKey).toString();
    const QString images = browser.inputCollectionKey();
    // Loaded again because the collection was created after the fixture's load; the menu read
    // below has to list it.
    browser.loadInputCollection(images);
    QMenu *menu = browser.folderOptions().collectionsMenu();
    EXPECT_EQ(menuTitles(menu), QStringList({ "[Library]", "All Images", "All Videos", "[Collections]", "Trip" }));
    EXPECT_EQ(browser.folderOptions().collectionMenuPopUp()->text(), QStringLiteral("All Images"));
    EXPECT_EQ(browser.folderOptions().collectionMenuPopUp()->toolTip(), QStringLiteral("All Images"));
    // The built-in collections carry an icon, the user's own do not.
    EXPECT_FALSE(menuItem(menu, "All Images")->icon().isNull());
    EXPECT_TRUE(menuItem(menu, "Trip")->icon().isNull());

    menuItem(menu, "Trip")->trigger();
    // Two keys are kept apart: the input collection is the strip's own and stays, the data source
    // is what is shown now. The difference between them is what lets the menu lead back.
    EXPECT_EQ(browser.datasourceCollectionKey(), mine);
    EXPECT_EQ(browser.inputCollectionKey(), images);
    EXPECT_TRUE(menuItem(menu, "Trip")->isChecked());
    EXPECT_EQ(browser.folderOptions().collectionMenuPopUp()->toolTip(), QStringLiteral("Trip"));

    // Back to the strip's own collection: shown again, never checked.
    menuItem(menu, "All Images")->trigger();
    EXPECT_EQ(browser.datasourceCollectionKey(), images);
    EXPECT_FALSE(menuItem(menu, "All Images")->isChecked());
    EXPECT_FALSE(menuItem(menu, "Trip")->isChecked());
    // All six documents are back, so the model was loaded again and not just the menu's marks
    // changed.
    EXPECT_EQ(browser.model().documentCount(), 6);
}

TEST_F(KLThumbnailViewControllerTest, PreviousAndNextOpenTheNeighbouringDocuments)
{
    // Registered before the load below, so that the edit layout is already active when the strip
    // selects its first document.
    KLAppServices::appServices().registerServiceObject(std::make_shared<EditLayout>(), kMainLayoutService);
    browser.setPlacement(KLBrowserLayout::Edit);
    browser.setFolderOptionsMenu(true);
    browser.loadInputCollection(browser.inputCollectionKey());
    QToolButton *previous = browser.folderOptions().previousDocumentButton();
    QToolButton *next = browser.folderOptions().nextDocumentButton();
    // Asks the engine at each call and gives an empty string without an active document, so it can
    // be compared with a key in either case.
    const auto active = [] {
        const KLEngine::Document document = KLEngine::sharedEngine().activeDocument();
        return document ? document->documentKey() : QString();
    };
    // The strip activates the document it selects: the first.
    EXPECT_EQ(active(), keys[0]);
    // At the first document there is nothing before it. The button's image has to change along
    // with its enabled state, so both are checked here and again at the other end.
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(previous->property("imageName").toString(), QStringLiteral("Previous_Inactive"));
    EXPECT_EQ(next->property("imageName").toString(), QStringLiteral("Next_Normal"));
    EXPECT_EQ(next->property("alternateImageName").toString(), QStringLiteral("Next_Pressed"));

    next->click();
    EXPECT_EQ(active(), keys[1]);
    EXPECT_TRUE(previous->isEnabled());
    previous->click();
    EXPECT_EQ(active(), keys[0]);
    browser.selectDocuments({ keys[5] });
    // A selection made in the browser becomes the active document on a later pass of the event
    // loop, unlike the clicks above, whose effect is checked straight away.
    QCoreApplication::processEvents();
    EXPECT_EQ(active(), keys[5]);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(next->property("imageName").toString(), QStringLiteral("Next_Inactive"));
    // Called directly, since the disabled button would ignore a click. The method itself goes
    // round from the last document to the first.
    browser.folderOptions().moveToNextDocument(); // round to the first
    EXPECT_EQ(active(), keys[0]);

    // Without an active document next opens the first one.
    KLDocumentActiveAction::setActiveDocument(nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    next->click();
    EXPECT_EQ(active(), keys[0]);

    // All six names match, so the buttons are disabled by the search itself and not by a lack of
    // neighbours.
    QTest::keyClicks(browser.searchField(), QStringLiteral("Shot"));
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    // The registry outlives the fixture. Left in place, this layout would make later tests
    // activate documents as well.
    KLAppServices::appServices().unregisterService(kMainLayoutService);
}

// Along the editor the strip's bar holds the collection pop-up, the
// navigation buttons, the search options, the search field and the sort
// pop-up: side by side and whole, down to the width of the smallest window's
// strip, also with a long collection name.
TEST_F(KLThumbnailViewControllerTest, TheStripsBarKeepsItsControlsApartDownToTheSmallestWidth)
{
    KLAppServices::appServices().registerServiceObject(std::make_shared<EditLayout>(), kMainLayoutService);
    browser.setPlacement(KLBrowserLayout::Edit);
    browser.setFolderOptionsMenu(true);
    QVariantMap trip { { kCollectionTypeKey, kUserCollectionType },
                       { kCollectionNameKey, QStringLiteral("Holiday pictures from the summer by the sea") } };
    library.organizer().collectionsManager().createCollectionWithInfo(trip);
    browser.loadInputCollection(browser.inputCollectionKey());
    // The entry is chosen so that the pop-up has to show the long name, which is the case that
    // could push the other controls aside.
    menuItem(browser.folderOptions().collectionsMenu(), trip.value(kCollectionNameKey).toString())->trigger();
    // The pop-up sits in a holder of its own, so the bar is its parent's parent. A change to that
    // nesting has to be followed here and in the filter below.
    QWidget *bar = browser.folderOptions().collectionMenuPopUp()->parentWidget()->parentWidget();
    for (const int width : { 900, 640, 520 }) {
        SCOPED_TRACE(width);
        browser.view()->resize(width, 200);
        QCoreApplication::processEvents();
        // The picture is saved just for looking at; no check reads it.
        bar->grab().save(testsupport::buildPath(QStringLiteral("tests/app/library/strip-bar-%1.png").arg(width)));
        QList<std::pair<QString, QRect>> controls;
        for (QWidget *control : bar->findChildren<QWidget *>()) {
            // Leaves out what is not on show, the menus, and the pop-up's holder, which would
            // otherwise count as a control around the pop-up.
            if (!control->isVisibleTo(bar) || qobject_cast<QMenu *>(control) || control->children().contains(browser.folderOptions().collectionMenuPopUp()))
                continue;
            // findChildren goes down through all levels. Kept are the bar's direct children, those
            // of the pop-up's holder, and the search field, which lies deeper; the inner parts of
            // other controls are dropped.
            const QWidget *owner = control->parentWidget();
            if (owner != bar && owner != browser.folderOptions().collectionMenuPopUp()->parentWidget() && control != browser.searchField())
                continue;
            // The controls have different parents, so their rectangles are brought into the bar's
            // coordinates before they are compared. Those without an object name go by their class
            // name in messages.
            controls.append({ control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : control->objectName(),
                              QRect(control->mapTo(bar, QPoint(0, 0)), control->size()) });
            // A control may be narrower than its hint when the hint is above 48: one that asks for
            // 200 passes from 48 on, one that asks for 20 needs its 20.
            EXPECT_GE(control->width(), std::min(control->minimumSizeHint().width(), 48)) << qPrintable(controls.last().first) << " squeezed";
        }
        // The second index starts after the first, so each pair is compared once and no control
        // with itself.
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                const auto &[one, oneRect] = controls.at(i);
                const auto &[other, otherRect] = controls.at(j);
                if (oneRect.contains(otherRect) || otherRect.contains(oneRect))
                    continue; // the search field inside its background
                EXPECT_FALSE(oneRect.intersects(otherRect)) << qPrintable(one) << " overlaps " << qPrintable(other);
            }
        EXPECT_GE(browser.searchField()->width(), 80) << "room to type a search";
        // The pop-up is measured by its right edge too, because a long name could run out of the
        // bar without overlapping anything.
        EXPECT_LE(QRect(browser.folderOptions().collectionMenuPopUp()->mapTo(bar, QPoint(0, 0)), browser.folderOptions().collectionMenuPopUp()->size()).right(), bar->width());
    }
    KLAppServices::appServices().unregisterService(kMainLayoutService);
}

} // namespace
