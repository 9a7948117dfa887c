/*
 * Drives the source list against a real test library and reads the results back from its tree
 * model, the organizer and the browser. The fixture's source list and browser share one organizer,
 * so a change made through one can be seen through the others. Rows are addressed by group: 0 is
 * Library, 1 is Smart Collections and 2 is Collections. The tests of the sliding part and of the
 * tree builder stand outside the fixture and set up their own data. Where an effect may arrive
 * late, a test runs the event loop before it checks.
 */
#include "app/library/KLLibraryViewController.h"

#include "app/library/KLBrowserViewController.h"
#include "app/library/KLLibraryDrag.h"
#include "app/library/KLSourceListAddButtons.h"
#include "app/library/KLSourceListPart.h"
#include "app/library/KLSourceListTree.h"
#include "app/library/KLThumbnailListModel.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/library/KLOrganizerHandler.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActionItem.h"
#include "platform/ui/ResponderChain.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualAnimations.h"

#include "LibraryTestSupport.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Reads column 0 under the given parent; the default invalid index stands for the top level, so
// the same helper lists the groups and the rows inside one.
QStringList rowNames(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names.append(model.index(row, 0, parent).data().toString());
    return names;
}

// The member order matters: browser and sourceList are constructed from library's organizer, so
// library has to be declared first, which also makes it the last of them to be destroyed.
class KLLibraryViewControllerTest : public testing::Test
{
protected:
    KLLibraryViewControllerTest()
    {
        // The capture is added before didLoadLibrary(), so the source list loads a library that
        // already holds one document. Tests use its key, and its name "Kept" is what the smart
        // rules below match.
        document = library.addCapture(QStringLiteral("Kept"))->documentKey();
        sourceList.didLoadLibrary();
    }

    QAbstractItemModel &model() { return *sourceList.libraryView()->model(); }
    QModelIndex group(int row) { return model().index(row, 0); }
    // Looks the row up anew on each call, because a plain QModelIndex must not be kept across
    // changes to the model. Gives an invalid index when the Library group has no row named Trash.
    QModelIndex trashRow()
    {
        for (int row = 0; row < model().rowCount(group(0)); ++row) {
            if (model().index(row, 0, group(0)).data().toString() == QStringLiteral("Trash"))
                return model().index(row, 0, group(0));
        }
        return {};
    }
    // Coloured pixels in the picture at the row's start: the full trash's
    // papers are coloured, the empty trash is grey.
    int colouredPicturePixels(const QModelIndex &row)
    {
        QTreeView *view = sourceList.libraryView();
        // Pending events are handled first so that a change just made to the model has reached the
        // view before it is grabbed. The viewport is grabbed, not the view, since visualRect()
        // gives viewport coordinates.
        QCoreApplication::processEvents();
        const QImage shot = view->viewport()->grab().toImage();
        const QRect rect = view->visualRect(row);
        int coloured = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // Looks at no more than the first 24 pixels of the row, which keeps the count to the
            // picture's end of it. A pixel counts as coloured when its saturation, on a scale of 0
            // to 255, is above 80, so greys and faint tints add nothing.
            for (int x = rect.left(); x < rect.left() + 24 && x <= rect.right(); ++x)
                coloured += shot.pixelColor(x, y).hsvSaturation() > 80 ? 1 : 0;
        }
        return coloured;
    }

    librarytests::TestLibrary library;
    QString document;
    KLBrowserViewController browser { library.organizer() };
    KLLibraryViewController sourceList { library.organizer() };
};

TEST_F(KLLibraryViewControllerTest, ThreeGroupsAndTheFirstCollectionSelected)
{
    ASSERT_EQ(model().rowCount(), 3);
    EXPECT_EQ(rowNames(model()), QStringList({ "Library", "Smart Collections", "Collections" }));
    // This local name hides the fixture's member, which is why the organizer is reached through
    // this->library further down. Other tests here do the same.
    const QStringList library = rowNames(model(), group(0));
    ASSERT_GE(library.size(), 3);
    EXPECT_EQ(library.first(), QStringLiteral("All Images"));
    EXPECT_TRUE(library.contains(QStringLiteral("Trash")));
    EXPECT_EQ(model().rowCount(group(2)), 0);
    // The selection is checked in two places: the source list must pick the manager's default
    // collection, and the shared engine must have been told of the same key.
    EXPECT_EQ(sourceList.selectedCollectionKey(), this->library.organizer().collectionsManager().defaultCollectionKey());
    EXPECT_EQ(KLEngine::sharedEngine().activeCollectionKey(), sourceList.selectedCollectionKey());
}

TEST_F(KLLibraryViewControllerTest, EveryCollectionShowsThePictureOfItsKind)
{
    // A new library has no user collections, so one is made here and a smart one below; without
    // them the loop would have no user collection's picture to check.
    sourceList.createCollection();
    const QVariantMap rules { { kSmartFilterSelectionKey, qint64(0) },
                              { kSmartFilterListKey, QVariantList { QVariantMap { { kSmartFilterKey, qint64(0) }, { kSmartOptionKey, qint64(0) }, { kSmartValueKey, QStringLiteral("Kept") } } } } };
    sourceList.createSmartCollection(
        { { kCollectionNameKey, QStringLiteral("Kept ones") }, { kCollectionTypeKey, kSmartCollectionType }, { kSmartRulesKey, rules } });
    QList<QModelIndex> rows;
    for (int groupRow = 0; groupRow < 3; ++groupRow) {
        // The groups themselves must have no picture; only the rows inside them are collected for
        // the check that follows.
        EXPECT_TRUE(group(groupRow).data(Qt::DecorationRole).isNull()) << groupRow;
        for (int row = 0; row < model().rowCount(group(groupRow)); ++row)
            rows.append(model().index(row, 0, group(groupRow)));
    }
    ASSERT_GE(rows.size(), 4);
    for (const QModelIndex &row : rows) {
        const QIcon picture = row.data(Qt::DecorationRole).value<QIcon>();
        EXPECT_FALSE(picture.pixmap(16, 16).isNull()) << row.data().toString().toStdString();
    }
}

TEST_F(KLLibraryViewControllerTest, TheTrashLooksFullWhileItHoldsDocuments)
{
    sourceList.libraryView()->resize(240, 400);
    // A row inside a collapsed group has an empty visualRect(), for which the pixel count would be
    // 0 whatever the picture, so the groups are opened before anything is counted.
    sourceList.libraryView()->expandAll();
    sourceList.libraryView()->show();
    ASSERT_TRUE(trashRow().isValid());
    EXPECT_EQ(colouredPicturePixels(trashRow()), 0);

    library.organizer().optionDeleteDocumentForKeys({ document }, library.organizer().collectionsManager().defaultCollectionKey());
    EXPECT_GT(colouredPicturePixels(trashRow()), 0);
    sourceList.libraryView()->grab().save(QStringLiteral("/tmp/klsourcelist-offscreen.png"));
    // Back in the library, and once more out to the trash and emptied from it.
    library.organizer().restoreSelectedDocumentsWithKeys({ document });
    EXPECT_EQ(colouredPicturePixels(trashRow()), 0);
    library.organizer().optionDeleteDocumentForKeys({ document }, library.organizer().collectionsManager().defaultCollectionKey());
    EXPECT_GT(colouredPicturePixels(trashRow()), 0);
    library.organizer().emptyTrash();
    // Polled instead of checked once, so the picture may change some time after emptyTrash()
    // returns. Each poll finds the row again and grabs a fresh image.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return colouredPicturePixels(trashRow()) == 0; }));
}

TEST(KLSourceListPart, SlidesIntoTheSideBarFromTheLeftThenStaysPinned)
{
    librarytests::TestLibrary library;
    // The animation runs on a clock the test moves by hand, so the states before, during and after
    // the slide can be checked without real waiting.
    testsupport::ManualClock clock;
    testsupport::ManualAnimations animations(clock);
    // The side bars outlive the part, as the main window's do.
    QWidget sideBar;
    QWidget other;
    KLSourceListPart part(library.organizer());
    sideBar.resize(222, 500);
    sideBar.show();
    bool done = false;
    part.addToContainerView(
        &sideBar, true, [&done] { done = true; }, true);
    QWidget *list = part.contentView();
    EXPECT_EQ(list->parentWidget(), &sideBar);
    // At the start the list is already a child of the side bar but lies beyond its left edge, and
    // the completion callback has not run.
    EXPECT_LT(list->x(), 0);
    EXPECT_FALSE(done);
    // 120 ms must fall short of the whole slide: the callback is still due after it, and only the
    // further advance brings it.
    animations.advance(std::chrono::milliseconds(120));
    EXPECT_FALSE(done);
    EXPECT_TRUE(animations.advanceUntil([&done] { return done; }));
    EXPECT_GE(list->x(), 0);
    // Pinned: it follows the side bar's size.
    const int height = list->height();
    // Growing the side bar from 500 to 600 must add the same 100 to the list's height. Comparing
    // with the height measured before leaves room for a list that doesn't fill the whole bar.
    sideBar.resize(222, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->height(), height + 100);

    // Not animated: in place at once.
    other.resize(222, 300);
    other.show();
    // Cleared because the first move left it true. The callback has to run before
    // addToContainerView() returns, as no time is advanced here.
    done = false;
    part.addToContainerView(
        &other, false, [&done] { done = true; }, true);
    EXPECT_TRUE(done);
    EXPECT_EQ(list->parentWidget(), &other);
}

TEST_F(KLLibraryViewControllerTest, CreateRenameDuplicateAndDeleteUserCollections)
{
    const QString created = sourceList.createCollection();
    ASSERT_FALSE(created.isEmpty());
    EXPECT_EQ(sourceList.selectedCollectionKey(), created);
    EXPECT_EQ(model().rowCount(group(2)), 1);
    EXPECT_TRUE(sourceList.renameCollection(created, QStringLiteral("Travel")));
    // Two refusals: an empty name, even for a collection that can be renamed, and any name for the
    // library's default collection.
    EXPECT_FALSE(sourceList.renameCollection(created, QString()));
    const QString library = this->library.organizer().collectionsManager().defaultCollectionKey();
    EXPECT_FALSE(sourceList.renameCollection(library, QStringLiteral("Mine now")));

    const QString copy = sourceList.duplicateCollection(created);
    ASSERT_FALSE(copy.isEmpty());
    // The name with " copy" added also shows that the refused empty name left "Travel" in place,
    // and that the copy is listed after its source.
    EXPECT_EQ(rowNames(model(), group(2)), QStringList({ "Travel", "Travel copy" }));
    sourceList.deleteCollection(copy); // empty: no question
    EXPECT_EQ(model().rowCount(group(2)), 1);
    // Checked apart from the row count, since a row could vanish from the tree while the manager
    // still held the collection.
    EXPECT_EQ(this->library.organizer().collectionsManager().collectionForKey(copy), nullptr);
}

TEST_F(KLLibraryViewControllerTest, DocumentsDropOntoCollectionsAndTheTrash)
{
    const QString travel = sourceList.createCollection();
    const QString library = this->library.organizer().collectionsManager().defaultCollectionKey();
    QMimeData drag;
    // The first key names the collection the drag comes from; the document keys follow it.
    // dropDocuments() further down takes its list in the same order.
    KLLibraryDrag::write(drag, KLLibraryDrag::kDocumentsType, { library, document });
    const QModelIndex travelRow = model().index(0, 0, group(2));
    // Row -1 with a valid parent is Qt's way of saying "onto this item", while a row of 0 or more
    // means "between the children". The refusal below for row 0 under group 2 therefore concerns a
    // gap, not the group itself.
    ASSERT_TRUE(model().canDropMimeData(&drag, Qt::CopyAction, -1, 0, travelRow));
    ASSERT_TRUE(model().dropMimeData(&drag, Qt::CopyAction, -1, 0, travelRow));
    EXPECT_EQ(this->library.organizer().documentKeysOfCollection(travel), QStringList { document });
    // Not between rows, nor onto the Library group.
    EXPECT_FALSE(model().canDropMimeData(&drag, Qt::CopyAction, 0, 0, group(2)));
    EXPECT_FALSE(model().canDropMimeData(&drag, Qt::CopyAction, -1, 0, group(0)));

    int trashRow = 0;
    // Searches by name, as the trash's position among the library rows is not fixed here. The loop
    // ends only on a match, so it relies on the Library group having a Trash row.
    while (model().index(trashRow, 0, group(0)).data().toString() != QStringLiteral("Trash"))
        ++trashRow;
    ASSERT_TRUE(model().dropMimeData(&drag, Qt::MoveAction, -1, 0, model().index(trashRow, 0, group(0))));
    EXPECT_TRUE(this->library.organizer().documentForKey(document)->isDocumentInTrash());
    // Back from the trash into all images.
    const QString trash = this->library.organizer().collectionsManager().trashKey();
    // The trash is given as the source collection, so this drop onto the library has to restore
    // the document and not merely add it to a collection.
    EXPECT_TRUE(browser.dropDocuments({ trash, document }, library));
    EXPECT_FALSE(this->library.organizer().documentForKey(document)->isDocumentInTrash());
}

TEST_F(KLLibraryViewControllerTest, SmartCollectionsFromTheSheetAndHeldBackWhenEmpty)
{
    const QVariantMap rules { { kSmartFilterSelectionKey, qint64(0) },
                              { kSmartFilterListKey,
                                QVariantList { QVariantMap { { kSmartFilterKey, qint64(0) },
                                                             { kSmartOptionKey, qint64(0) },
                                                             { kSmartValueKey, QStringLiteral("Kept") } } } } };
    const QString smart = sourceList.createSmartCollection(
        { { kCollectionNameKey, QStringLiteral("Kept ones") }, { kCollectionTypeKey, kSmartCollectionType }, { kSmartRulesKey, rules } });
    ASSERT_FALSE(smart.isEmpty());
    EXPECT_TRUE(rowNames(model(), group(1)).contains(QStringLiteral("Kept ones")));
    // Filter 0 with option 0 and the value "Kept" picks out the fixture's one capture by its name.
    EXPECT_EQ(this->library.organizer().documentKeysOfCollection(smart), QStringList { document });

    QVariantMap edited = rules;
    // insert() replaces the whole filter list under the key, so the rule for "Kept" is gone and
    // only filter 8 remains. The capture doesn't meet it, yet the edited collection must keep its
    // row under the new name.
    edited.insert(kSmartFilterListKey, QVariantList { QVariantMap { { kSmartFilterKey, qint64(8) } } });
    sourceList.editSmartCollection(smart, { { kCollectionNameKey, QStringLiteral("Annotated") }, { kCollectionTypeKey, kSmartCollectionType }, { kSmartRulesKey, edited } });
    EXPECT_TRUE(rowNames(model(), group(1)).contains(QStringLiteral("Annotated")));
    EXPECT_TRUE(this->library.organizer().documentKeysOfCollection(smart).isEmpty());
}

// An empty smart collection is held back until documents fill it; an
// annotation or a share can fill it as well as a new capture.
TEST_F(KLLibraryViewControllerTest, AHeldBackSmartCollectionShowsOnceAnEditFillsIt)
{
    QVariantMap info { { kCollectionNameKey, QStringLiteral("Later ones") },
                       { kCollectionTypeKey, kSmartCollectionType },
                       { kSmartRulesKey,
                         QVariantMap { { kSmartFilterSelectionKey, qint64(0) },
                                       { kSmartFilterListKey,
                                         QVariantList { QVariantMap { { kSmartFilterKey, qint64(0) },
                                                                      { kSmartOptionKey, qint64(0) },
                                                                      { kSmartValueKey, QStringLiteral("Later") } } } } } } };
    // Made through the manager and not through the source list, whose own createSmartCollection()
    // shows the new row. didLoadLibrary() then loads the tree again, and as no document is named
    // "Later" the collection is held back.
    this->library.organizer().collectionsManager().createCollectionWithInfo(info);
    sourceList.didLoadLibrary();
    ASSERT_FALSE(rowNames(model(), group(1)).contains(QStringLiteral("Later ones")));

    const KLOrganizerHandler::Document kept = this->library.organizer().documentForKey(document);
    ASSERT_EQ(this->library.organizer().renameDocument(kept, QStringLiteral("Later")), KLOrganizerHandler::Renamed);
    // The rename makes the document match the rule; this notification, with the document as its
    // sender, is what tells listeners that its content changed. The row is looked for only after
    // settle().
    platform::NotificationCenter::defaultCenter().post(kKLDocumentUpdateContentNotification, kept.get());
    librarytests::settle();
    EXPECT_TRUE(rowNames(model(), group(1)).contains(QStringLiteral("Later ones")));
}

// Documents dropped onto the Collections group make a new collection of
// them, selected and ready for its name.
TEST_F(KLLibraryViewControllerTest, DocumentsDroppedOnTheCollectionsGroupMakeACollectionOfThem)
{
    const QString library = this->library.organizer().collectionsManager().defaultCollectionKey();
    const QString second = this->library.addCapture(QStringLiteral("Second"))->documentKey();
    sourceList.libraryView()->show();
    QMimeData drag;
    KLLibraryDrag::write(drag, KLLibraryDrag::kDocumentsType, { library, document, second });
    ASSERT_TRUE(model().canDropMimeData(&drag, Qt::CopyAction, -1, 0, group(2)));
    // The same drag is refused by the Smart Collections group, whose members come from rules and
    // can't be put there by hand.
    EXPECT_FALSE(model().canDropMimeData(&drag, Qt::CopyAction, -1, 0, group(1)));
    ASSERT_TRUE(model().dropMimeData(&drag, Qt::CopyAction, -1, 0, group(2)));
    librarytests::settle();

    ASSERT_EQ(model().rowCount(group(2)), 1);
    const QString made = sourceList.selectedCollectionKey();
    EXPECT_EQ(this->library.organizer().collectionTypeForKey(made), kUserCollectionType);
    QStringList members = this->library.organizer().documentKeysOfCollection(made);
    // Both lists are sorted because the test is about which documents were taken in, not about
    // their order.
    members.sort();
    QStringList expected { document, second };
    expected.sort();
    EXPECT_EQ(members, expected);
    // indexWidget() also returns an item's open editor, so a widget at the current index means
    // that the new name is being typed.
    EXPECT_NE(sourceList.libraryView()->indexWidget(sourceList.libraryView()->currentIndex()), nullptr)
        << "its name is being edited";
}

// The menus' collection actions reach the source list while its outline has
// the focus, and each is enabled only where it applies.
TEST_F(KLLibraryViewControllerTest, PerformsAndValidatesTheCollectionActionsOfTheMenus)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(sourceList.view());
    window.show();
    sourceList.libraryView()->setFocus();
    // With the focus in the outline, a search from the window must end at the controller itself,
    // though it is no widget in that window's layout.
    ASSERT_EQ(platform::ResponderChain::targetForAction(QStringLiteral("createCollection:"), &window), &sourceList);

    QAction newCollection;
    platform::ActionItem::setAction(&newCollection, QStringLiteral("createCollection:"));
    // The tag tells which kind of collection createCollection: is asked for, as the action's name
    // is the same for user and smart collections.
    platform::ActionItem::setTag(&newCollection, KLSourceListValidation::kUserCollectionTag);
    QAction remove;
    platform::ActionItem::setAction(&remove, QStringLiteral("deleteCollection:"));
    EXPECT_TRUE(platform::ResponderChain::validateItem(newCollection, &window));
    EXPECT_FALSE(platform::ResponderChain::validateItem(remove, &window)) << "All Images cannot be deleted";

    ASSERT_TRUE(platform::ResponderChain::sendAction(QStringLiteral("createCollection:"), &newCollection, &window));
    EXPECT_EQ(model().rowCount(group(2)), 1);
    // The new collection is selected and could be deleted, but its open editor blocks that. Escape
    // closes the editor, and the same item then validates, which shows that the editing alone was
    // the reason.
    EXPECT_FALSE(platform::ResponderChain::validateItem(remove, &window)) << "not while its name is edited";
    QWidget *editor = sourceList.libraryView()->indexWidget(sourceList.libraryView()->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(platform::ResponderChain::validateItem(remove, &window));
    // The layout made the window the view's parent, and a QWidget deletes its children when
    // destroyed. The window goes at the end of this test, before the fixture's sourceList, so the
    // view has to be taken out first.
    sourceList.view()->setParent(nullptr); // the outline stays its controller's
}

TEST_F(KLLibraryViewControllerTest, TheGroupsOfferANewCollectionFromTheirContextMenus)
{
    QMenu *menu = sourceList.menuForRow(group(2));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("New Collection"));
    menu->actions().first()->trigger();
    EXPECT_EQ(model().rowCount(group(2)), 1);

    menu = sourceList.menuForRow(group(1));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("New Smart Collection…"));
    // The smart entry is checked by its tag and not triggered, unlike the entry for user
    // collections above. The Library group has no menu at all, so null is a normal result of
    // menuForRow().
    EXPECT_EQ(platform::ActionItem::tag(menu->actions().first()), KLSourceListValidation::kSmartCollectionTag);
    EXPECT_EQ(sourceList.menuForRow(group(0)), nullptr);
}

TEST_F(KLLibraryViewControllerTest, TheGroupsPlusButtonsAskForACollectionOfTheirKind)
{
    QTreeView *view = sourceList.libraryView();
    view->resize(240, 400);
    view->show();
    QCoreApplication::processEvents();
    // 0 means that a group has no plus button; otherwise the result is the type of collection its
    // button makes.
    EXPECT_EQ(KLSourceListAddButtons::buttonGroupType(group(0)), 0);
    EXPECT_EQ(KLSourceListAddButtons::buttonGroupType(group(1)), kSmartCollectionType);
    // The rectangle is worked out from the row's place in the viewport, so the view needs its size
    // and layout before this line.
    const QRect button = KLSourceListAddButtons::buttonRect(view->visualRect(group(2)));
    // The button a click there meets: a control of its own, named for a screen reader.
    auto *plus = qobject_cast<QAbstractButton *>(view->viewport()->childAt(button.center()));
    ASSERT_NE(plus, nullptr) << "a button over the collection group's row";
    EXPECT_EQ(plus->accessibleName(), QStringLiteral("New collection"));
    EXPECT_TRUE(plus->focusPolicy() & Qt::TabFocus);
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_EQ(model().rowCount(group(2)), 1);
    // A click beside the button makes nothing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button.center() - QPoint(60, 0));
    EXPECT_EQ(model().rowCount(group(2)), 1);
    // Space on the focused button does what a click does.
    plus->setFocus();
    QTest::keyClick(plus, Qt::Key_Space);
    EXPECT_EQ(model().rowCount(group(2)), 2);
}

// A duplicate is named apart from the collection it copies; an edit of the
// rules shows at once in the browser showing the collection.
TEST_F(KLLibraryViewControllerTest, SmartCollectionsDuplicateUnderTheirOwnNamesAndEditsShowAtOnce)
{
    // Builds rules that differ only in the name to match, so an edit from "Kept" to "Other"
    // changes which document is found and nothing else.
    const auto rulesFor = [](const char *name) {
        return QVariantMap { { kSmartFilterSelectionKey, qint64(0) },
                             { kSmartFilterListKey,
                               QVariantList { QVariantMap { { kSmartFilterKey, qint64(0) },
                                                            { kSmartOptionKey, qint64(0) },
                                                            { kSmartValueKey, QString::fromLatin1(name) } } } } };
    };
    // Gives the edited rules a document to find; with the fixture's capture alone, the browser
    // would end up empty instead of showing a different document.
    this->library.addCapture(QStringLiteral("Other"));
    const QString smart = sourceList.createSmartCollection(
        { { kCollectionNameKey, QStringLiteral("Kept ones") }, { kCollectionTypeKey, kSmartCollectionType }, { kSmartRulesKey, rulesFor("Kept") } });
    const QString copy = sourceList.duplicateCollection(smart);
    // The first copy has already taken "Kept ones copy", so the second has to get a number,
    // starting at 2.
    const QString secondCopy = sourceList.duplicateCollection(smart);
    const KLCollectionsManager &collections = this->library.organizer().collectionsManager();
    EXPECT_EQ(collections.collectionForKey(copy)->collectionName(), QStringLiteral("Kept ones copy"));
    EXPECT_EQ(collections.collectionForKey(secondCopy)->collectionName(), QStringLiteral("Kept ones copy 2"));

    browser.loadInputCollection(smart);
    ASSERT_EQ(browser.model().documentCount(), 1);
    sourceList.selectCollection(smart);
    sourceList.editSmartCollection(smart, { { kCollectionNameKey, QStringLiteral("Others") }, { kCollectionTypeKey, kSmartCollectionType }, { kSmartRulesKey, rulesFor("Other") } });
    librarytests::settle();
    ASSERT_EQ(browser.model().documentCount(), 1);
    // The count is 1 both before and after the edit, so only the key shows that the browser really
    // loaded the new result.
    EXPECT_NE(browser.model().documentKeyAt(0), document);
    EXPECT_TRUE(rowNames(model(), group(1)).contains(QStringLiteral("Others")));
}

TEST(KLSourceListTree, HeldBackEmptySmartCollectionsAndSavedOrder)
{
    const auto info = [](const char *key, const char *name, qint64 type, qint64 count = 0) {
        return QVariantMap { { kCollectionKey, QString::fromLatin1(key) },
                             { kCollectionNameKey, QString::fromLatin1(name) },
                             { kCollectionTypeKey, type },
                             { kDocumentCountKey, count } };
    };
    // Types 1 and 2 go to the first group, 4 to the second and 8 to the third. The order is mixed
    // on purpose to be sorted out: the trash stands before All Images here but comes after it in
    // the tree.
    const QList<QVariantMap> collections { info("u1", "One", 8), info("s1", "Empty", 4),
                                           info("s2", "Recent", 4), info("s3", "Full", 4, 3),
                                           info("t", "Trash", 2), info("u2", "Two", 8),
                                           info("s4", "Seen before", 4), info("a", "All Images", 1) };
    KLSourceListSettings settings;
    settings.displayedSmartCollections = { QStringLiteral("s4") };
    settings.newCollectionOrder = { QStringLiteral("u2") };
    QList<QVariantMap> heldBack;
    const std::unique_ptr<KLOutlineNode> root = KLSourceListTree::build(collections, {}, settings, &heldBack);
    ASSERT_EQ(root->numberOfChildren(), 3);
    EXPECT_EQ(root->childAtIndex(0)->collectionType(), kLibraryGroupType);
    EXPECT_EQ(KLSourceListTree::childKeys(*root->childAtIndex(0)), QStringList({ "a", "t" }));
    // s3 has 3 documents, and s4 is empty but listed in displayedSmartCollections, so both stay.
    // s1 and s2 both have a count of 0 and are not listed, yet only s1 is held back.
    EXPECT_EQ(KLSourceListTree::childKeys(*root->childAtIndex(1)), QStringList({ "s2", "s3", "s4" }));
    // The saved order names only u2, which therefore comes first; u1, unknown to that order,
    // follows it.
    EXPECT_EQ(KLSourceListTree::childKeys(*root->childAtIndex(2)), QStringList({ "u2", "u1" }));
    ASSERT_EQ(heldBack.size(), 1);
    EXPECT_EQ(heldBack.first().value(kCollectionKey).toString(), QStringLiteral("s1"));

    // With isUpdate set nothing is held back, so s1 joins s2, s3 and s4 to make 4 rows. The list
    // of those held back may be null when the caller doesn't want it.
    settings.isUpdate = true;
    const std::unique_ptr<KLOutlineNode> updated = KLSourceListTree::build(collections, {}, settings, nullptr);
    EXPECT_EQ(updated->childAtIndex(1)->numberOfChildren(), 4);
    // No user collections: the group is there all the same.
    const std::unique_ptr<KLOutlineNode> bare = KLSourceListTree::build({ info("a", "All Images", 1) }, {}, {}, nullptr);
    EXPECT_EQ(bare->numberOfChildren(), 3);
    EXPECT_EQ(bare->childAtIndex(2)->numberOfChildren(), 0);
}

} // namespace
