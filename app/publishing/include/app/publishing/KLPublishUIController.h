#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class KLAccount;
class KLPublishControllerDelegate;
class QWidget;

// A site's form in the publish panel: where the captures go on the account
// (an album, folder, blog or notebook) and what the site asks per item.
// A site's descriptor makes its own form; a site without one gets the form
// of the account's places (KLPlacesPublishForm).
class KLPublishUIController
{
public:
    virtual ~KLPublishUIController() = default;

    virtual void setPublishItems(const QVariantList &items) = 0;
    // The form's view for the account; the panel holds it from then on.
    virtual QWidget *getViewLoadedWithAccount(const std::shared_ptr<KLAccount> &account) = 0;
    virtual void updateCustomPublishUI() {}
    virtual std::shared_ptr<KLAccount> activeAccount() const = 0;
    virtual QVariantList getPublishImageList() const = 0;
    // Where and how to publish: handed to the account as the publish's details.
    virtual QVariantMap getAlbumDetails() const = 0;
    // Loads the account's places, once the way to the site was checked.
    virtual void fetchAlbum() {}
    // Whom the form tells of its fetches and errors: the publish panel.
    virtual void setDelegate(KLPublishControllerDelegate *) {}

    // The form of the site: its descriptor's, else the places form.
    static std::unique_ptr<KLPublishUIController> formForSite(const QString &siteId);
};
