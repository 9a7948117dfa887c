// The thumbnail browser as the main window holds it: what the window asks
// of it on a first start, when it changes layouts, and in the trash.
#include "app/library/KLThumbnailBrowserPart.h"

#include "app/library/KLBrowserTextField.h"
#include "app/library/KLThumbnailCollectionView.h"
#include "app/library/KLThumbnailListModel.h"
#include "app/library/KLThumbnailViewController.h"

#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/library/KLOrganizerHandler.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/ActionItem.h"
#include "platform/ui/ResponderChain.h"

#include "LibraryTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using librarytests::settle;

// Holds a library of six captures and a browser part showing them. The tests address documents by
// keys[i], and in the default collection row i shows keys[i] until something is deleted, added or
// searched.
class KLThumbnailBrowserPartTest : public testing::Test
{
protected:
    KLThumbnailBrowserPartTest()
    {
        for (int i = 0; i < 6; ++i)
            keys.append(library.addCapture(QStringLiteral("Shot %1").arg(i))->documentKey());
        // Fixes the sort field and direction before the collection is loaded. Tests that compare
        // row numbers or whole key lists depend on this order.
        collections().updateFieldInfoForTag(1);
        collections().updateOrderInfoForTag(kSortOrderAscending);
        // The view gets a real size and is shown so that cell rectangles, clicks and scroll
        // positions mean something; the events processed below let pending layout work run.
        part.thumbnailView()->resize(900, 600);
        part.thumbnailView()->show();
        part.loadInputCollection(collections().defaultCollectionKey(), false);
        QCoreApplication::processEvents();
    }

    // The active document is static state that outlives a test. This body runs before the members
    // are destroyed, so it is reset while the library still exists.
    ~KLThumbnailBrowserPartTest() override { KLDocumentActiveAction::setActiveDocument(nullptr); }

    KLCollectionsManager &collections() { return library.organizer().collectionsManager(); }
    KLThumbnailViewController &browser() const { return part.controller(); }
    KLThumbnailCollectionView *grid() const { return browser().collectionView(); }

    // createCollectionWithInfo() writes the new key into the map it is given, which is why info is
    // a named, changeable variable that is read again after the call.
    QString makeUserCollection(const QString &name = QStringLiteral("Mine"))
    {
        QVariantMap info { { kCollectionTypeKey, kUserCollectionType }, { kCollectionNameKey, name } };
        collections().createCollectionWithInfo(info);
        return info.value(kCollectionKey).toString();
    }

    void doubleClick(int row)
    {
        // visualRect() is in viewport coordinates, so the click has to go to the viewport and not
        // to the grid itself.
        const QPoint centre = grid()->visualRect(browser().model().index(row)).center();
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, centre);
        QCoreApplication::processEvents();
    }

    // True only when the whole cell is visible; a cell cut off at an edge counts as out of view.
    bool rowInView(int row) const
    {
        return grid()->viewport()->rect().contains(grid()->visualRect(browser().model().index(row)));
    }

    // Members are built in this order and destroyed in reverse. The part is constructed with the
    // library's organizer, so the library must come first and go last.
    librarytests::TestLibrary library;
    QStringList keys;
    KLThumbnailBrowserPart part { library.organizer() };
};

TEST_F(KLThumbnailBrowserPartTest, TheTrashIsNeitherRenamedNorOpened)
{
    browser().selectDocuments({ keys[1] });
    browser().deleteItems(false);
    settle();
    part.loadInputCollection(collections().trashKey(), false);
    ASSERT_EQ(browser().model().documentKeys(), QStringList { keys[1] });
    QSignalSpy opened(&browser(), &KLThumbnailViewController::documentOpenRequested);

    const QModelIndex trashed = browser().model().index(0);
    EXPECT_FALSE(browser().model().flags(trashed) & Qt::ItemIsEditable);
    // The flags only keep a view from starting an edit. Calling setData() directly checks that the
    // model itself refuses the new name too.
    EXPECT_FALSE(browser().model().setData(trashed, QStringLiteral("Renamed"), Qt::EditRole));
    browser().selectDocuments({ keys[1] });
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    // An open rename would show as a text field inside the viewport.
    EXPECT_EQ(grid()->viewport()->findChild<KLBrowserTextField *>(), nullptr) << "no rename opens";
    doubleClick(0);
    EXPECT_TRUE(opened.isEmpty()) << "the trashed document is not opened";
    EXPECT_EQ(library.organizer().documentForKey(keys[1])->documentName(), QStringLiteral("Shot 1"));
    const auto *emptyTrash = part.thumbnailView()->findChild<QToolButton *>(QStringLiteral("KLEmptyTrashButton"));
    ASSERT_NE(emptyTrash, nullptr);
    EXPECT_TRUE(emptyTrash->isVisible());
    EXPECT_TRUE(emptyTrash->isEnabled());

    // Out of the trash the documents are renamed and opened again.
    part.loadInputCollection(collections().defaultCollectionKey(), false);
    // The button found earlier is used again here, so leaving the trash must hide it and not
    // delete it.
    EXPECT_FALSE(emptyTrash->isVisible());
    EXPECT_TRUE(browser().model().flags(browser().model().index(0)) & Qt::ItemIsEditable);
    doubleClick(2);
    ASSERT_EQ(opened.size(), 1);
    // keys[1] is still in the trash, so the rows are keys 0, 2, 3, 4, 5 and row 2 is keys[3].
    EXPECT_EQ(opened.first().first().toString(), keys[3]);
}

// The search field shows what is searched: a collection loaded anew
// (another one chosen, a layout left) starts without a search.
TEST_F(KLThumbnailBrowserPartTest, ACollectionShownAnewEmptiesTheSearchField)
{
    QLineEdit *search = browser().searchField();
    QTest::keyClicks(search, QStringLiteral("Shot 4"));
    ASSERT_TRUE(browser().isSearching());

    part.loadInputCollection(makeUserCollection(), false);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_FALSE(browser().isSearching());
    part.loadInputCollection(collections().defaultCollectionKey(), false);
    EXPECT_EQ(browser().model().documentCount(), 6);
    QTest::keyClicks(search, QStringLiteral("Shot 2"));
    EXPECT_EQ(browser().model().documentKeys(), QStringList { keys[2] });

    // Leaving the layout ends the search and shows the collection searched.
    part.unload();
    EXPECT_FALSE(browser().isSearching());
    EXPECT_TRUE(search->text().isEmpty());
    // All six documents are back, although the search had narrowed the model to one.
    EXPECT_EQ(browser().model().documentCount(), 6);
}

TEST_F(KLThumbnailBrowserPartTest, TheFirstLaunchPlaceholderShowsOverTheEmptyGrid)
{
    const QString mine = makeUserCollection();
    part.loadInputCollection(mine, false);
    part.showPlaceholder(true);
    QCoreApplication::processEvents();
    // Looks the widget up afresh on each call, because the placeholder is expected to disappear
    // later and a kept pointer could then dangle.
    const auto placeholder = [this] {
        return part.thumbnailView()->findChild<QWidget *>(QStringLiteral("KLBrowserPlaceholder"));
    };
    ASSERT_NE(placeholder(), nullptr);
    EXPECT_TRUE(placeholder()->isVisible());
    const auto *text = placeholder()->findChild<QLabel *>(QStringLiteral("KLBrowserPlaceholderText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), platform::Bundle::mainBundle().localizedString(QStringLiteral("Place Holder text for First Launch"), {}, QStringLiteral("Library")));
    // A missing translation could give the key itself on both sides of the comparison above, and
    // that check would still pass. This one rules it out.
    EXPECT_NE(text->text(), QStringLiteral("Place Holder text for First Launch"));
    part.thumbnailView()->grab().save(QStringLiteral("klthumbnailbrowser-placeholder.png"));
    // Centred over the grid, also when the window changes its size.
    part.thumbnailView()->resize(700, 500);
    QCoreApplication::processEvents();
    // Centres are whole pixels, so rounding may shift them slightly; a distance of 2 allows for
    // that.
    EXPECT_LE((placeholder()->geometry().center() - grid()->rect().center()).manhattanLength(), 2);

    // The first capture takes its place.
    library.organizer().addDocumentForKeys({ keys[0] }, collections().defaultCollectionKey(), mine);
    part.refresh();
    // The placeholder is still switched on here; it goes because the collection is no longer
    // empty. The last check covers the other case, an empty collection with the placeholder
    // switched off.
    EXPECT_EQ(placeholder(), nullptr);
    part.showPlaceholder(false);
    part.loadInputCollection(makeUserCollection(QStringLiteral("Other")), false);
    EXPECT_EQ(placeholder(), nullptr);
}

TEST_F(KLThumbnailBrowserPartTest, TheSelectedDocumentIsScrolledIntoView)
{
    part.setZoomFactor(1); // two large cells a row: the grid scrolls
    QCoreApplication::processEvents();
    browser().selectDocuments({ keys[4], keys[5] });
    grid()->verticalScrollBar()->setValue(0);
    // Makes sure the scroll that follows has work to do. With two cells a row, documents 4 and 5
    // share the third line, which is out of view while the bar stands at 0.
    ASSERT_FALSE(rowInView(5));

    part.scrollToSelectedDocument();
    EXPECT_TRUE(rowInView(5));

    // A refresh keeps the selection and shows its first document.
    browser().selectDocuments({ keys[4] });
    // Scrolls back to the top once more; otherwise the cell would still be visible from the step
    // before and the refresh would prove nothing.
    grid()->verticalScrollBar()->setValue(0);
    ASSERT_FALSE(rowInView(4));
    part.refresh();
    EXPECT_EQ(browser().selectedDocumentKeys(), QStringList { keys[4] });
    EXPECT_TRUE(rowInView(4));
}

// The Edit menu's commands go along the window's responder chain: with the
// grid focused they act on the documents selected in it.
TEST_F(KLThumbnailBrowserPartTest, TheEditMenusCommandsReachTheFocusedGrid)
{
    QWidget *window = part.thumbnailView()->window();
    window->activateWindow();
    ASSERT_EQ(part.keyView(), grid());
    part.keyView()->setFocus(); // as the main window does when it becomes active
    // Asks the window for its focus widget, which Qt keeps per window, so the check does not
    // depend on the window really becoming the active one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->focusWidget() == grid(); }));
    ASSERT_NE(part.responder(), nullptr);
    const auto send = [window](const char *action) {
        return platform::ResponderChain::sendAction(QString::fromLatin1(action), nullptr, window);
    };
    // Asks the chain the way a menu would: a throwaway QAction carries the action name, and the
    // responder that is found decides whether it is enabled.
    const auto enabled = [window](const char *action) {
        QAction probe;
        platform::ActionItem::setAction(&probe, QString::fromLatin1(action));
        return platform::ResponderChain::validateItem(probe, window);
    };
    EXPECT_EQ(platform::ResponderChain::targetForAction(QStringLiteral("selectAll:"), window), part.responder());
    EXPECT_FALSE(enabled("undo:"));

    EXPECT_TRUE(send("selectAll:"));
    EXPECT_EQ(browser().selectedDocumentKeys(), keys);
    EXPECT_FALSE(enabled("selectAll:")) << "everything is selected";
    browser().selectDocuments({ keys[5] });
    EXPECT_TRUE(send("delete:"));
    // The delete and the undo are each given time to settle before the trash state is read.
    settle();
    EXPECT_TRUE(library.organizer().documentForKey(keys[5])->isDocumentInTrash());
    ASSERT_TRUE(enabled("undo:"));
    EXPECT_TRUE(send("undo:"));
    settle();
    EXPECT_FALSE(library.organizer().documentForKey(keys[5])->isDocumentInTrash());

    // Copies: duplicated, and pasted from the copied records.
    browser().selectDocuments({ keys[0] });
    ASSERT_TRUE(enabled("duplicate:"));
    EXPECT_TRUE(send("duplicate:"));
    // Duplicating finishes later, so the test waits up to 20 seconds for the count to go from 6 to
    // 7.
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser().model().documentCount() == 7; }, 20000));
    EXPECT_TRUE(send("copy:"));
    // Copying also runs on after send() returns. Pasting before both commands are enabled again
    // could find the copied records incomplete. One document is then pasted, which makes 8.
    ASSERT_TRUE(QTest::qWaitFor([&] { return enabled("copy:") && enabled("paste:"); }, 20000)) << "the copy is over";
    EXPECT_TRUE(send("paste:"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser().model().documentCount() == 8; }, 20000));
}

// Notes the name of each callback the test cares about, in the order they arrive. Selection
// changes and the hide request are ignored, so they cannot disturb the compared lists.
class RecordingDelegate : public KLBrowserViewControllerDelegate
{
public:
    void didChangeDocumentSelection(const QStringList &, const QVariantMap &) override {}
    void editTitleOfDocument(const std::shared_ptr<KLDocument> &, const QString &) override { calls << "title"; }
    void hideThumbnailViewBrowserAnimated(bool) override {}
    bool isThumbnailBrowserHidden() const override { return false; }
    void willStartDragAndDrop() override { calls << "drag"; }
    void willExecuteExport() override { calls << "export"; }
    void didPerformUndo() override { calls << "undo"; }
    void didPerformRedo() override { calls << "redo"; }
    QStringList calls;
};

// The main window hears of the library's undos (its editor's panels follow
// them) and of a drag before the dragged pictures are written (its editor
// finishes the edit first).
TEST_F(KLThumbnailBrowserPartTest, TheDelegateHearsOfUndoRedoAndDrags)
{
    RecordingDelegate delegate;
    part.setDelegate(&delegate);
    browser().selectDocuments({ keys[2] });
    browser().deleteItems(false);
    settle();
    // Drops whatever the deletion reported, so that the list holds only the undo and the redo.
    // Nothing is awaited before the comparison, so both must be reported before the calls return.
    delegate.calls.clear();
    browser().performUndo();
    browser().performRedo();
    EXPECT_EQ(delegate.calls, QStringList({ "undo", "redo" }));

    delegate.calls.clear();
    // A view calls mimeData() when a drag starts, so calling it directly stands for a drag without
    // mouse moves. The caller owns the returned object.
    const std::unique_ptr<QMimeData> drag(browser().model().mimeData({ browser().model().index(0) }));
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(delegate.calls, QStringList { "drag" });
    // The delegate is a local variable and dies before the fixture's part, which must not keep a
    // pointer to it.
    part.setDelegate(nullptr);
}

} // namespace

// The edit strip's create-new cell, and the button that stands in for it,
// ask for a blank canvas in the sheet of the window.
TEST_F(KLThumbnailBrowserPartTest, TheCreateNewCellAsksForABlankCanvas)
{
    // Counts only visible sheets, because a closed one may remain among the top-level widgets for
    // a while.
    const auto sheets = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += widget->objectName() == QStringLiteral("KLEmptyCanvas") && widget->isVisible() ? 1 : 0;
        return count;
    };
    part.setVerticalScrollBar(false);
    part.setEnableEmptyDocumentCreation(true);
    part.loadInputCollection(makeUserCollection(), false);
    settle();
    // The collection has no documents, so the single row is the create-new cell.
    ASSERT_EQ(browser().model().rowCount(), 1);
    ASSERT_EQ(sheets(), 0);
    const auto closeSheets = [] {
        // topLevelWidgets() returns a list of its own, so closing a sheet does not disturb the
        // loop.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("KLEmptyCanvas"))
                widget->close();
        }
    };
    const QPoint cell = grid()->visualRect(browser().model().index(0)).center();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell);
    settle();
    EXPECT_EQ(sheets(), 1);
    closeSheets();
    // The second click of a double click asks no more.
    QSignalSpy asked(&browser(), &KLThumbnailViewController::createBlankDocumentRequested);
    // Calls the handler directly. A simulated double click begins with an ordinary click, and that
    // alone opens a sheet, as seen above.
    browser().didDoubleClick(0);
    settle();
    // The spy counts the requests themselves, so a request that opened no sheet would be noticed
    // as well.
    EXPECT_EQ(asked.count(), 0);
    EXPECT_EQ(sheets(), 0);
}
