#include "KLShareAccountDetailView.h"

#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "KLShareAccountsModel.h"
#include "shared/accounts/KLAccount.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/appservices/KLAppInfo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

KLShareAccountDetailView::KLShareAccountDetailView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountDetails"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *heading = new QHBoxLayout;
    mPicture = new QLabel;
    mSite = preferenceSectionTitle(QString());
    heading->addWidget(mPicture);
    heading->addWidget(mSite, 1);
    layout->addLayout(heading);

    auto *rows = new QFormLayout;
    rows->setLabelAlignment(Qt::AlignLeft);
    mAccount = preferenceLabel(QString());
    mState = preferenceLabel(QString());
    rows->addRow(preferenceLabel(localizedPreferenceString(QStringLiteral("Share_Account_Name"))), mAccount);
    rows->addRow(preferenceLabel(localizedPreferenceString(QStringLiteral("Share_Account_State"))), mState);
    layout->addLayout(rows);
    mNote = preferenceLabel(QString(), 11);
    layout->addWidget(mNote);
    layout->addStretch(1);
}

void KLShareAccountDetailView::showAccount(const KLAccount &account)
{
    const QString site = account.getAccountInfo().value(kSiteName).toString();
    const QString image = KLShareAccountsModel::rowImageForSite(account.siteId());
    mPicture->setPixmap(image.isEmpty() ? QPixmap() : preferenceIcon(image).pixmap(24, 24));
    mSite->setText(site);
    mAccount->setText(account.accountName().isEmpty() ? KLShareAccountsModel::defaultNameForSite(account.siteId())
                                                      : account.accountName());
    mState->setText(localizedPreferenceString(account.isValidated() ? QStringLiteral("Share_Account_Signed_In")
                                                                    : QStringLiteral("Share_Account_Not_Signed_In")));
    mNote->setText(formattedPreferenceString(QStringLiteral("Share_Account_Publishing_Later"), { site, KLAppInfo::appName() }));
}

QString KLShareAccountDetailView::siteTitle() const
{
    return mSite->text();
}

QString KLShareAccountDetailView::accountTitle() const
{
    return mAccount->text();
}

QString KLShareAccountDetailView::stateText() const
{
    return mState->text();
}
