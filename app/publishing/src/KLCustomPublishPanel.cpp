/*
 * Hosts the publish form of one site in a window-modal dialog, with Publish and Cancel buttons and
 * a box for what happens to the link after publishing. loadForm swaps in a form, sets the box from
 * the account and makes the panel the form's delegate. From then on the form can disable Publish
 * while it prepares and can report errors through the panel. Changes of the box are stored in the
 * account at once, whether or not the user goes on to publish.
 */
#include "app/publishing/KLCustomPublishPanel.h"

#include "KLPublishingStrings.h"

#include "app/publishing/KLPublishUIController.h"
#include "app/publishing/KLSiteDescriptor.h"
#include "shared/accounts/KLAccount.h"
#include "shared/appservices/KLAlertPresenter.h"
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
    // Publishing ends the dialog with its own result code, which tells the caller apart from the
    // rejection that Cancel gives.
    connect(mPublishButton, &QPushButton::clicked, this, [this] { done(kPublish); });
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The clicked signal comes from the user only, so setting the box in code, as loadForm does,
    // neither asks the user nor stores anything.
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
    const KLSiteDescriptor *site = KLSiteDescriptor::forSite(siteId);
    // A site without a descriptor gets the key that default facts carry.
    return site ? site->facts().afterPublishingKey : KLSiteDescriptor::Facts().afterPublishingKey;
}

QString KLCustomPublishPanel::openSitePropertyKey(const QString &siteId)
{
    // The property follows from the label, so the box stores the very setting its text names. A
    // site labelled for copying uses the copy property, and every other site the open property.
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
    // The earlier form is destroyed here, after its view. The account must not be null, as it is
    // read from the next line on.
    mActiveShareUIController = std::move(form);
    const QString site = account->siteId();
    mOpenURLInBrowser->setText(publishingString(openSiteTitleKey(site)));
    mOpenURLInBrowser->setChecked(account->getPropertyforkey(openSitePropertyKey(site)).toInt() != 0);
    // Items and delegate are set before the view is built, so that the form has its items, and a
    // place to report errors, while it builds.
    mActiveShareUIController->setPublishItems(items);
    mActiveShareUIController->setDelegate(this);
    const KLSiteDescriptor *descriptor = KLSiteDescriptor::forSite(site);
    const bool formButtons = descriptor && descriptor->facts().formHasItsOwnButtons;
    // A form with its own buttons replaces this pair, and the dialog takes a smaller size for it.
    // The link box stays in both cases.
    mPublishButton->setVisible(!formButtons);
    mCancelButton->setVisible(!formButtons);
    resize(formButtons ? QSize(432, 408) : QSize(614, 476));
    if (QWidget *view = mActiveShareUIController->getViewLoadedWithAccount(account))
        mPublishViewLayout->addWidget(view);
    mActiveShareUIController->updateCustomPublishUI();
    // An earlier form may have gone while its preparation had the button disabled.
    mPublishButton->setEnabled(true);
}

void KLCustomPublishPanel::openURLInBrowserAction()
{
    const std::shared_ptr<KLAccount> account = mActiveShareUIController ? mActiveShareUIController->activeAccount() : nullptr;
    if (!account)
        return;
    // The question comes only when the box is switched on. A refusal takes the tick back, and the
    // lines below then store 0.
    if (mOpenURLInBrowser->isChecked() && !confirmLinkSwitch(*account))
        mOpenURLInBrowser->setChecked(false);
    account->updateProperty(openSitePropertyKey(account->siteId()), mOpenURLInBrowser->isChecked() ? 1 : 0);
    platform::NotificationCenter::defaultCenter().post(kPublishPropertyChangedNotification, account.get());
}

bool KLCustomPublishPanel::confirmLinkSwitch(const KLAccount &account)
{
    const KLSiteDescriptor *site = KLSiteDescriptor::forSite(account.siteId());
    // A site without a descriptor has nothing to ask, so the switch goes through.
    return !site || site->confirmLinkSwitch(account);
}

bool KLCustomPublishPanel::askBeforeCopyingLinks()
{
    // Only the answer 0 counts as consent.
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
    // Without a display function the message is dropped.
    if (mErrorDisplay)
        mErrorDisplay(message, title);
}
