/*
 * Builds the publish panel's form for an account whose items go to a place.
 * getViewLoadedWithAccount comes first and shows a disabled placeholder, fetchAlbum then fills in
 * the places, and getAlbumDetails returns the chosen one. The combo box being enabled is the sign
 * that real places are listed.
 */
#include "app/publishing/KLPlacesPublishForm.h"

#include "KLPublishingStrings.h"

#include "app/publishing/KLPublishUtility.h"
#include "shared/accounts/KLAccount.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QWidget>

QWidget *KLPlacesPublishForm::getViewLoadedWithAccount(const std::shared_ptr<KLAccount> &account)
{
    mAccount = account;
    // The view has no parent, so the caller has to take it over; the widgets inside go with it.
    auto *view = new QWidget;
    auto *layout = new QFormLayout(view);
    QString name = account ? account->accountName() : QString();
    if (name.isEmpty() && account)
        name = KLPublishUtility::defaultAccountNameForSite(account->siteId());
    // The last resort is the bare site id, so an account shows some text even if its site has no
    // name.
    if (name.isEmpty() && account)
        name = KLPublishUtility::siteNameForSite(account->siteId()).isEmpty() ? account->siteId() : KLPublishUtility::siteNameForSite(account->siteId());
    layout->addRow(new QLabel(publishingString(QStringLiteral("Publish panel account")), view), new QLabel(name, view));
    // The places follow once the way to the site was checked (fetchAlbum).
    mPlaces = new QComboBox(view);
    mPlaces->addItem(publishingString(QStringLiteral("Publish panel checking")));
    mPlaces->setEnabled(false);
    layout->addRow(publishingString(QStringLiteral("Publish panel place")), mPlaces);
    auto *count = new QLabel(publishingString(QStringLiteral("Publish panel items")).arg(mItems.size()), view);
    layout->addRow(QString(), count);
    return view;
}

void KLPlacesPublishForm::fetchAlbum()
{
    if (!mPlaces || !mAccount)
        return;
    mPlaces->clear();
    const QVariantList places = mAccount->getCategories();
    for (qsizetype index = 0; index < places.size(); ++index)
        mPlaces->addItem(mAccount->getCategoryNameAtIndex(index));
    // The box stays disabled with this row, so that getAlbumDetails cannot take the message for a
    // place.
    if (places.isEmpty())
        mPlaces->addItem(publishingString(QStringLiteral("Publish panel no places")));
    mPlaces->setEnabled(!places.isEmpty());
}

QVariantMap KLPlacesPublishForm::getAlbumDetails() const
{
    if (!mAccount || !mPlaces || !mPlaces->isEnabled() || mPlaces->currentIndex() < 0)
        return {};
    // Rows were added in the order of getCategories, so the row number finds the place. Past the
    // end value() gives an empty map.
    return mAccount->getCategories().value(mPlaces->currentIndex()).toMap();
}
