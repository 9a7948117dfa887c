#pragma once

#include "app/publishing/KLEvernoteCustomPublishUIController.h"
#include "app/publishing/KLImageBrowserView.h"

#include <QPointer>

// The publish panel of the file-sharing site, and the base of the cloud
// drive's: the notes site's panel over the site's folders, with the items
// also shown as a grid of their library documents, where the user takes
// items out of the publish or puts them in another order.
class KLDropboxCustomPublishUIController : public KLEvernoteCustomPublishUIController, public KLImageBrowserDataSource
{
public:
    KLDropboxCustomPublishUIController();
    ~KLDropboxCustomPublishUIController() override;

    QString albumKey() const override;
    QWidget *getViewLoadedWithAccount(const std::shared_ptr<KLAccount> &account) override;
    KLImageBrowserView *browserView() const { return mBrowserView; }

    int numberOfItemsInImageBrowser(const KLImageBrowserView &browser) const override;
    Item imageBrowserItemAtIndex(const KLImageBrowserView &browser, int index) const override;
    void imageBrowserRemoveItemsAtIndexes(KLImageBrowserView &browser, const QList<int> &indexes) override;
    bool imageBrowserMoveItemsAtIndexes(KLImageBrowserView &browser, const QList<int> &indexes, int destination) override;

    // The items with those at the positions taken out and put, in their
    // order, at destination, a place counted before they were taken out.
    static QVariantList itemsMoved(const QVariantList &items, const QList<int> &indexes, int destination);

protected:
    QString existingDestinationTitle() const override;
    QString newDestinationTitle() const override;
    void loadAccountDetails() override;

private:
    // Publishes these items in place of those shown.
    void showItems(const QVariantList &items);

    QPointer<KLImageBrowserView> mBrowserView;
};
