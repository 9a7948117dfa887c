/*
 * Checks the publish forms for sites that keep folders, inside the publish panel. The reordering
 * of dropped items is a static function and is tested alone, with letters in place of items. For
 * the rest, the fixture makes an account, loads a form into the panel, starts the fetch of the
 * folders and waits until the progress indicator is hidden. The tests then look at the folder
 * menu, at the destination the form hands out, and at how changes in the image grid reach the list
 * to be published.
 */
#include "app/publishing/KLDropboxCustomPublishUIController.h"
#include "app/publishing/KLGoogleDriveCustomPublishUIController.h"

#include "app/publishing/KLCustomPublishPanel.h"
#include "app/publishing/KLShareTableView.h"
#include "platform/system/MemorySecretStore.h"
#include "shared/accounts/KLDropboxAccount.h"
#include "shared/accounts/KLGoogleDriveAccount.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "testsupport/EventLoopWait.h"

#include "KLTestSiteAccounts.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One item for each letter, so that an order of items can be written and compared as a word.
QVariantList lettered(const QString &letters)
{
    QVariantList items;
    for (const QChar letter : letters)
        items.append(QString(letter));
    return items;
}

QString letters(const QVariantList &items)
{
    QString joined;
    for (const QVariant &item : items)
        joined += item.toString();
    return joined;
}

QVariantMap folderItem(int number)
{
    // The title is what the tests compare; the document key only tells the items apart.
    return { { kPublishDocumentKey, QStringLiteral("doc-%1").arg(number) }, { kPublishImageTitle, QStringLiteral("Capture %1").arg(number) } };
}

QStringList titlesOf(const QVariantList &items)
{
    QStringList titles;
    for (const QVariant &item : items)
        titles.append(item.toMap().value(kPublishImageTitle).toString());
    return titles;
}

} // namespace

// The destination is a gap in the list as it was before the move, so it shifts down by the number
// of moved items that stood before it. Moving 0 and 1 of abcde to gap 3 leaves cde, the gap
// becomes 3 - 2 = 1, and the result is cabde. The moved items keep their order in the list, not
// the order in which their indexes were given.
TEST(KLDropboxCustomPublishUIControllerItems, MovedItemsKeepTheirOrderAndLandWhereTheyWereDropped)
{
    const struct
    {
        const char *name;
        // May be unsorted, hold an index twice or name one past the end.
        QList<int> indexes;
        // From 0, before the first item, to 5, after the last of the five.
        int destination;
        QString expected;
    } cases[] = {
        { "the second and fourth to the front", { 1, 3 }, 0, QStringLiteral("bdace") },
        { "given in any order", { 3, 1 }, 0, QStringLiteral("bdace") },
        { "to the end", { 0, 2 }, 5, QStringLiteral("bdeac") },
        { "between the others", { 0, 1 }, 3, QStringLiteral("cabde") },
        { "onto their own place", { 1, 2 }, 2, QStringLiteral("abcde") },
        { "one twice and one not there", { 4, 4, 9 }, 1, QStringLiteral("aebcd") },
    };
    // In the last case e is moved once although 4 is given twice, and 9 is ignored: abcd with e
    // put into gap 1 gives aebcd.
    for (const auto &test : cases)
        EXPECT_EQ(letters(KLDropboxCustomPublishUIController::itemsMoved(lettered(QStringLiteral("abcde")), test.indexes, test.destination)), test.expected) << test.name;
}

namespace {

// The file-sharing site's and the cloud drive's panels in the publish panel,
// over accounts the test plug-in serves, with the folders they keep.
class KLDropboxCustomPublishUIControllerTest : public ::testing::Test
{
protected:
    // The shared store is replaced before a test makes its first account, and the destructor takes
    // the replacement away again so that it does not reach the next test.
    KLDropboxCustomPublishUIControllerTest() { platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>()); }
    ~KLDropboxCustomPublishUIControllerTest() override { platform::SecretStore::setShared(nullptr); }

    template<typename Account>
    std::shared_ptr<Account> account(const QVariantMap &extra)
    {
        QVariantMap info { { kAccountName, QStringLiteral("Files") }, { kIsValidated, true } };
        // Entries in extra replace the defaults above that have the same key.
        info.insert(extra);
        return makeTestSiteAccount<Account>(host, QStringLiteral("6"), info);
    }
    template<typename Form>
    Form *show(const std::shared_ptr<KLAccount> &to, const QVariantList &items)
    {
        panel.loadForm(std::make_unique<Form>(), to, items);
        panel.show();
        // The panel has taken over the form, so it is fetched back from there. The cast holds
        // because the active controller is the form loaded just above.
        auto *form = static_cast<Form *>(panel.activeShareUIController());
        form->fetchAlbum();
        // The list arrives through the event loop, and the hidden indicator marks the end of the
        // fetch. A function that returns a value cannot use ASSERT, so a timeout is reported and
        // the form is returned all the same.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return form->progressIndicator()->isHidden(); }));
        return form;
    }

    // Accounts are made on this host; being declared first, it is destroyed after the panel.
    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
    KLCustomPublishPanel panel;
};

} // namespace

TEST_F(KLDropboxCustomPublishUIControllerTest, EachSitesFoldersAreListedAndNamedByItsOwnKey)
{
    // The identifier is the name in lower case, so each folder has its own and the test can tell
    // which one was picked.
    const auto folder = [](const QString &nameKey, const QString &name) { return QVariantMap { { nameKey, name }, { kNotebookGUID, name.toLower() } }; };
    const struct
    {
        const char *name;
        // Chooses the form and account types, which are template arguments and cannot be taken
        // from a table at run time.
        bool drive;
        QString listKey;
        QString nameKey;
    } cases[] = {
        { "dropbox", false, kDropboxFolderList, kDropboxFileName },
        { "drive", true, kGoogleDriveFolderList, kGoogleDriveObjectName },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const QVariantList folders { folder(test.nameKey, QStringLiteral("Trips")), folder(test.nameKey, QStringLiteral("Work")) };
        KLDropboxCustomPublishUIController *form = nullptr;
        if (test.drive)
            form = show<KLGoogleDriveCustomPublishUIController>(account<KLGoogleDriveAccount>({ { test.listKey, folders } }), { folderItem(1) });
        else
            form = show<KLDropboxCustomPublishUIController>(account<KLDropboxAccount>({ { test.listKey, folders } }), { folderItem(1) });
        ASSERT_EQ(form->notebookPopUp()->count(), 2);
        EXPECT_EQ(form->notebookPopUp()->itemText(1), QStringLiteral("Work"));
        form->notebookPopUp()->setCurrentIndex(1);
        QVariantMap existing = folders[1].toMap();
        existing.insert(kAlbumFetchType, 1);
        // An existing folder is handed out as the whole entry kept with the account, identifier
        // included, with the fetch type 1 added.
        EXPECT_EQ(form->getAlbumDetails(), existing);

        form->uploadChoice()->button(KLEvernoteCustomPublishUIController::kNewNotebook)->click();
        form->newNotebookField()->setText(QStringLiteral("Harbour"));
        // A new folder has only the typed name, under the site's own key, and the fetch type 0.
        // Comparing whole maps shows that no identifier of the folder chosen before is left in it.
        EXPECT_EQ(form->getAlbumDetails(), (QVariantMap { { test.nameKey, QStringLiteral("Harbour") }, { kAlbumFetchType, 0 } }));
    }
}

// The grid shows the items; taking one out or moving one there changes what
// is published, edits in the fields included.
TEST_F(KLDropboxCustomPublishUIControllerTest, TheGridTakesItemsOutAndPutsThemInAnotherOrder)
{
    auto *form = show<KLGoogleDriveCustomPublishUIController>(account<KLGoogleDriveAccount>({}), { folderItem(1), folderItem(2), folderItem(3) });
    KLImageBrowserView *grid = form->browserView();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisibleTo(&panel));
    EXPECT_EQ(grid->cellSize(), QSize(157, 157));
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // The library holds none of these documents: the item's own title shows.
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), QStringLiteral("Capture 2"));

    grid->setFocus();
    // Making an item current also selects it, and the key acts on the selection.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(titlesOf(form->getPublishImageList()), (QStringList { QStringLiteral("Capture 1"), QStringLiteral("Capture 3") }));
    // The table and the grid show the same items, so both must follow the removal.
    EXPECT_EQ(form->itemTable()->rowCount(), 2);
    EXPECT_EQ(grid->model()->rowCount(), 2);

    // This edit of the first item is only in the field so far. The move has to write it to the
    // item first, or it would be lost or land on the item that takes over the row.
    form->titleField()->setText(QStringLiteral("Harbour"));
    // Gap 2 is the end of the two items left, so Capture 1, now called Harbour, goes behind
    // Capture 3.
    EXPECT_TRUE(form->imageBrowserMoveItemsAtIndexes(*grid, { 0 }, 2));
    EXPECT_EQ(titlesOf(form->getPublishImageList()), (QStringList { QStringLiteral("Capture 3"), QStringLiteral("Harbour") }));
    EXPECT_EQ(form->itemTable()->rowCount(), 2);
    EXPECT_EQ(form->titleField()->text(), QStringLiteral("Capture 3")) << "the fields show the item now in the selected row";
}
