/*
 * Adds a grid of the items' thumbnails below the destination form it inherits, where items can be
 * removed and reordered. The panel is the grid's data source and answers from the same item list
 * that the table and the fields use. Each removal or move starts from the list with the pending
 * edits written in, builds a new list and passes it to showItems, which brings the table and the
 * fields back in step.
 */
#include "app/publishing/KLDropboxCustomPublishUIController.h"

#include "KLPublishingStrings.h"

#include "app/publishing/KLShareTableView.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"
#include "shared/sitecontract/KLSiteConstants.h"

#include <QImage>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kBrowserCellSide = 157;

} // namespace

KLDropboxCustomPublishUIController::KLDropboxCustomPublishUIController() = default;

KLDropboxCustomPublishUIController::~KLDropboxCustomPublishUIController()
{
    // The view may outlive the panel in its window: it must not ask a panel that is gone.
    if (mBrowserView)
        mBrowserView->setDataSource(nullptr);
}

QString KLDropboxCustomPublishUIController::albumKey() const
{
    return kDropboxFileName;
}

QString KLDropboxCustomPublishUIController::existingDestinationTitle() const
{
    return publishingString(QStringLiteral("Publish panel existing folder"));
}

QString KLDropboxCustomPublishUIController::newDestinationTitle() const
{
    return publishingString(QStringLiteral("Publish panel new folder"));
}

QWidget *KLDropboxCustomPublishUIController::getViewLoadedWithAccount(const std::shared_ptr<KLAccount> &account)
{
    QWidget *form = KLEvernoteCustomPublishUIController::getViewLoadedWithAccount(account);
    // A grid that exists already means the combined view was built earlier. It is the grid's
    // parent and is returned again, so no second grid is made.
    if (mBrowserView)
        return mBrowserView->parentWidget();
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form, 1);
    mBrowserView = new KLImageBrowserView(view);
    mBrowserView->setObjectName(QStringLiteral("PublishItemsBrowser"));
    mBrowserView->setDataSource(this);
    // The height is 157 + 24 = 181, enough for one row of cells but not for two.
    mBrowserView->setFixedHeight(kBrowserCellSide + 24);
    layout->addWidget(mBrowserView);
    // The grid comes on top of the room the site's form takes.
    view->setMinimumHeight(form->sizeHint().height() + mBrowserView->height() + layout->spacing());
    // The grid exists only from here on, so this call is the one that gives it its cell size and
    // first items.
    loadAccountDetails();
    return view;
}

void KLDropboxCustomPublishUIController::loadAccountDetails()
{
    KLEvernoteCustomPublishUIController::loadAccountDetails();
    // Before the grid is built, only the inherited part applies.
    if (!mBrowserView)
        return;
    mBrowserView->setCellSize(QSize(kBrowserCellSide, kBrowserCellSide));
    mBrowserView->reloadData();
}

int KLDropboxCustomPublishUIController::numberOfItemsInImageBrowser(const KLImageBrowserView &) const
{
    return int(publishItems().size());
}

KLImageBrowserDataSource::Item KLDropboxCustomPublishUIController::imageBrowserItemAtIndex(const KLImageBrowserView &, int index) const
{
    const QVariantMap item = publishItems().value(index).toMap();
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    const KLOrganizerDocuments::Document document = organizer ? organizer->documentForKey(item.value(kPublishDocumentKey).toString()) : nullptr;
    // The library's name and thumbnail come first, so a title edited in the form does not show in
    // the grid for such an item.
    if (document)
        return { document->documentName(), document->getThumbnailFromThumbnailManager(false) };
    // An item the library does not hold (yet) shows what the publish knows of it.
    return { item.value(kPublishImageTitle).toString(), item.value(kPublishThumbnailImage).value<QImage>() };
}

void KLDropboxCustomPublishUIController::imageBrowserRemoveItemsAtIndexes(KLImageBrowserView &, const QList<int> &indexes)
{
    // This list includes what is still in the fields, so an edit not yet stored survives the
    // removal.
    QVariantList items = getPublishImageList();
    QList<int> gone = indexes;
    // Removal runs from the highest index down, so the lower ones stay valid. Taking 1 and 3 out
    // of A B C D removes D, then B, and leaves A C.
    std::sort(gone.begin(), gone.end(), std::greater<>());
    for (int index : gone) {
        if (index >= 0 && index < items.size())
            items.removeAt(index);
    }
    showItems(items);
}

bool KLDropboxCustomPublishUIController::imageBrowserMoveItemsAtIndexes(KLImageBrowserView &, const QList<int> &indexes, int destination)
{
    showItems(itemsMoved(getPublishImageList(), indexes, destination));
    return true;
}

void KLDropboxCustomPublishUIController::showItems(const QVariantList &items)
{
    // The items hold the edits that were in the fields; the fields now show
    // the items that are in the selected rows, and write nothing back first.
    setPublishItems(items);
    // With no row selected, the first one is selected so that the fields have an item to show.
    if (itemTable()->selectedRowList().isEmpty())
        updateCustomPublishUI();
    // The fields are loaded explicitly because a selected row can keep its number while its item
    // changes. Otherwise the old item's text would stay in the fields and be written to the new
    // item at the next change of selection.
    if (isMultipleSelection())
        loadMultipleSelectionView();
    else
        loadSingleItemInfoView();
}

QVariantList KLDropboxCustomPublishUIController::itemsMoved(const QVariantList &items, const QList<int> &indexes, int destination)
{
    QList<int> taken = indexes;
    // Sorting makes the moved items keep their order in the list, whatever order they were picked
    // in. Duplicates and indexes outside the list are dropped.
    std::sort(taken.begin(), taken.end());
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    taken.removeIf([&](int index) { return index < 0 || index >= items.size(); });
    QVariantList moved;
    for (int index : taken)
        moved.append(items[index]);
    QVariantList rest = items;
    // From the last down, so that the positions still to go stay true.
    for (auto index = taken.crbegin(); index != taken.crend(); ++index) {
        rest.removeAt(*index);
        // The destination counts positions in the list before the move, so each item taken from in
        // front of it shifts it down by one. Moving 1 and 3 of A B C D E to 4 lowers it to 2 and
        // gives A C B D E.
        if (*index < destination)
            --destination;
    }
    // A destination before the start or past the end puts the items first or last.
    destination = std::clamp(destination, 0, int(rest.size()));
    for (qsizetype at = 0; at < moved.size(); ++at)
        rest.insert(destination + at, moved[at]);
    return rest;
}
