#include "app/publishing/KLCustomPublishPanel.h"

#include "KLPublishingStrings.h"

#include "app/publishing/KLEmailVerification.h"
#include "app/publishing/KLPublishUIController.h"
#include "shared/accounts/KLAccount.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"

#include "platform/foundation/NotificationCenter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kPublishPropertyChangedNotification = QStringLiteral("PublishPropertyChangedNotification");

} // namespace

KLCustomPublishPanel::KLCustomPublishPanel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CustomPublishWindow"));
    setWindowTitle(publishingString(QStringLiteral("Publish")));
    setWindowModality(Qt::WindowModal);
    mPublishView = new QWidget(this);
    mPublishViewLayout = new QVBoxLayout(mPublishView);
    mPublishViewLayout->setContentsMargins(0, 0, 0, 0);
    mOpenURLInBrowser = new QCheckBox(this);
    mPublishButton = new QPushButton(publishingString(QStringLiteral("Publish")), this);
    mPublishButton->setDefault(true);
    mCancelButton = new QPushButton(publishingString(QStringLiteral("CANCEL")), this);
    connect(mPublishButton, &QPushButton::clicked, this, [this] { done(kPublish); });
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(mOpenURLInBrowser, &QCheckBox::clicked, this, [this] { openURLInBrowserAction(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mOpenURLInBrowser);
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mPublishButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mPublishView, 1);
    layout->addLayout(buttons);
}

KLCustomPublishPanel::~KLCustomPublishPanel() = default;

QString KLCustomPublishPanel::openSiteTitleKey(const QString &siteId)
{
    if (siteId == kFlickrSiteId)
        return QStringLiteral("AFTER_PUBLISHING_PHOTOS");
    if (siteId == kTumblrSiteId)
        return QStringLiteral("AFTER_PUBLISHING_VIDEOS/PHOTOS");
    if (siteId == kEverNoteSiteid || siteId == kDropboxSiteID || siteId == kGoogleDriveSiteId)
        return QStringLiteral("Copy URL to clipboard");
    return QStringLiteral("AFTER_PUBLISHING_VIDEOS");
}

QString KLCustomPublishPanel::openSitePropertyKey(const QString &siteId)
{
    return openSiteTitleKey(siteId) == QLatin1String("Copy URL to clipboard") ? kCopyURLToClipBoard : kOpenURLAfterPublishing;
}

void KLCustomPublishPanel::loadForm(std::unique_ptr<KLPublishUIController> form, const std::shared_ptr<KLAccount> &account,
                                    const QVariantList &items)
{
    // The view of the earlier form goes with it.
    while (QLayoutItem *item = mPublishViewLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    mActiveShareUIController = std::move(form);
    const QString site = account->siteId();
    mOpenURLInBrowser->setText(publishingString(openSiteTitleKey(site)));
    mOpenURLInBrowser->setChecked(account->getPropertyforkey(openSitePropertyKey(site)).toInt() != 0);
    mActiveShareUIController->setPublishItems(items);
    mActiveShareUIController->setDelegate(this);
    const bool videoSite = site == kYouTubeSiteId;
    // The video site's form brings its own buttons.
    mPublishButton->setVisible(!videoSite);
    mCancelButton->setVisible(!videoSite);
    resize(videoSite ? QSize(432, 408) : QSize(614, 476));
    if (QWidget *view = mActiveShareUIController->getViewLoadedWithAccount(account))
        mPublishViewLayout->addWidget(view);
    mActiveShareUIController->updateCustomPublishUI();
    mPublishButton->setEnabled(true);
}

void KLCustomPublishPanel::openURLInBrowserAction()
{
    const std::shared_ptr<KLAccount> account = mActiveShareUIController ? mActiveShareUIController->activeAccount() : nullptr;
    if (!account)
        return;
    if (mOpenURLInBrowser->isChecked() && !confirmLinkSwitch(*account))
        mOpenURLInBrowser->setChecked(false);
    account->updateProperty(openSitePropertyKey(account->siteId()), mOpenURLInBrowser->isChecked() ? 1 : 0);
    platform::NotificationCenter::defaultCenter().post(kPublishPropertyChangedNotification, account.get());
}

bool KLCustomPublishPanel::confirmLinkSwitch(const KLAccount &account)
{
    if (account.siteId() == kDropboxSiteID)
        return KLEmailVerification::confirmCopyingLinks(account);
    if (account.siteId() != kEverNoteSiteid)
        return true;
    // A note's link opens the note for whoever has it.
    return KLAlertPresenter::ask({ QString(),
                                   publishingString(QStringLiteral("copyURLAlert")),
                                   publishingString(QStringLiteral("copyURLAlertOk")),
                                   publishingString(QStringLiteral("CANCEL")),
                                   {},
                                   false })
        == 0;
}

void KLCustomPublishPanel::preprocessingStarted()
{
    mPublishButton->setEnabled(false);
}

void KLCustomPublishPanel::preprocessingTerminated()
{
    mPublishButton->setEnabled(true);
}

void KLCustomPublishPanel::displayErrorMessage(const QString &message, const QString &title)
{
    if (mErrorDisplay)
        mErrorDisplay(message, title);
}
