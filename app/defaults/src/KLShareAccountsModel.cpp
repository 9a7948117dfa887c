#include "KLShareAccountsModel.h"

#include "KLPreferenceStrings.h"
#include "app/defaults/KLPreferenceShareController.h"
#include "platform/foundation/NotificationCenter.h"
#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLPublishSites.h"

#include <QHash>

namespace {

std::shared_ptr<KLAccount> accountAt(int row)
{
    auto &accounts = KLAccountsManager::sharedAccountsManager().accountInformation();
    if (row < 0 || row >= static_cast<int>(accounts.size()))
        return nullptr;
    return accounts[static_cast<size_t>(row)];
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
    static const QHash<QString, QString> keys = {
        { kFTPSiteId, QStringLiteral("Default FTP Account Name") },
        { kSFTPSiteId, QStringLiteral("Default SFTP Account Name") },
        { kFlickrSiteId, QStringLiteral("My Flickr Account") },
        { kYouTubeSiteId, QStringLiteral("My YouTube Account") },
        { kEverNoteSiteid, QStringLiteral("My Evernote Account") },
        { kTumblrSiteId, QStringLiteral("My Tumblr Account") },
        { kDropboxSiteID, QStringLiteral("My Dropbox Account") },
        { kGoogleDriveSiteId, QStringLiteral("My Google Drive Account") },
    };
    const QString key = keys.value(siteId);
    return key.isEmpty() ? QString() : localizedPreferenceString(key);
}
