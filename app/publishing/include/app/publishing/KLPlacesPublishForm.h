#pragma once

#include "app/publishing/KLPublishUIController.h"

#include <QPointer>

class QComboBox;

// The publish panel's form of a site without one of its own: the account's
// places (getCategories()) to choose from, the first one chosen; a site
// without places publishes to the account itself. The places are listed
// once the publish panel's check of the site passed.
class KLPlacesPublishForm : public KLPublishUIController
{
public:
    void setPublishItems(const QVariantList &items) override { mItems = items; }
    QWidget *getViewLoadedWithAccount(const std::shared_ptr<KLAccount> &account) override;
    std::shared_ptr<KLAccount> activeAccount() const override { return mAccount; }
    QVariantList getPublishImageList() const override { return mItems; }
    QVariantMap getAlbumDetails() const override;
    void fetchAlbum() override;

    QComboBox *placesMenu() const { return mPlaces; }

private:
    std::shared_ptr<KLAccount> mAccount;
    QVariantList mItems;
    QPointer<QComboBox> mPlaces;
};
