#include "KLShareAccountsModel.h"

#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "app/defaults/KLPreferenceShareController.h"
#include "app/publishing/KLSiteDescriptor.h"
#include "platform/foundation/NotificationCenter.h"
#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLPublishSites.h"

#include <QHash>
#include <QIcon>
#include <QSet>

namespace {

std::shared_ptr<KLAccount> accountAt(int row)
{
    auto &accounts = KLAccountsManager::sharedAccountsManager().accountInformation();
    if (row < 0 || row >= static_cast<int>(accounts.size()))
        return nullptr;
    return accounts[static_cast<size_t>(row)];
}

// What a site's rows show: the default name of its accounts and its picture.
struct SiteLook
{
    QString defaultNameKey;
    QString rowImage;
};

SiteLook siteLook(const QString &siteId)
{
    const KLSiteDescriptor *site = KLSiteDescriptor::forSite(siteId);
    return site ? SiteLook { site->facts().defaultAccountNameKey, site->facts().accountIcon } : SiteLook();
}

} // namespace

int KLShareAccountsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(KLAccountsManager::sharedAccountsManager().accountInformation().size());
}

QVariant KLShareAccountsModel::data(const QModelIndex &index, int role) const
{
    const auto account = accountAt(index.row());
    if (!account)
        return {};
    switch (role) {
    case Qt::EditRole: return account->accountName();
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        if (account->accountName().isEmpty())
            return defaultNameForSite(account->siteId());
        return account->accountName();
    case Qt::DecorationRole: {
        const QString image = rowImageForSite(account->siteId());
        return image.isEmpty() ? QVariant() : QVariant(preferenceIcon(image));
    }
    default: return {};
    }
}

bool KLShareAccountsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const auto account = accountAt(index.row());
    if (!account || role != Qt::EditRole)
        return false;
    account->setAccountName(value.toString().trimmed());
    Q_EMIT dataChanged(index, index);
    platform::NotificationCenter::defaultCenter().post(kAccountNameChangedNotification);
    return true;
}

Qt::ItemFlags KLShareAccountsModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

void KLShareAccountsModel::reload()
{
    beginResetModel();
    endResetModel();
}

QString KLShareAccountsModel::defaultNameForSite(const QString &siteId)
{
    const QString key = siteLook(siteId).defaultNameKey;
    return key.isEmpty() ? QString() : localizedPreferenceString(key);
}

QString KLShareAccountsModel::defaultNameForAccount(const KLAccount &account)
{
    const QString base = defaultNameForSite(account.siteId());
    QSet<QString> taken;
    for (const std::shared_ptr<KLAccount> &other : KLAccountsManager::sharedAccountsManager().accountInformation())
        if (other.get() != &account && other->siteId() == account.siteId())
            taken.insert(other->accountName());
    QString name = base;
    for (int number = 2; taken.contains(name); ++number)
        name = QStringLiteral("%1 %2").arg(base).arg(number);
    return name;
}

QString KLShareAccountsModel::rowImageForSite(const QString &siteId)
{
    return siteLook(siteId).rowImage;
}
