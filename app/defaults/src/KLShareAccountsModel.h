#pragma once

#include <QAbstractListModel>

class KLAccount;

// The rows of the Sharing pane's list: one per account of the accounts
// manager, asked afresh each time. A row shows its site's picture and the
// account's name, or the site's default name while the name is empty; editing a row renames its
// account and posts "kAccountNameChangedNotification".
class KLShareAccountsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The list changed in the accounts manager.
    void reload();

    // The localized default name of the site's accounts; empty for a site the pane does not know.
    static QString defaultNameForSite(const QString &siteId);
    // The default name for that account: the site's, numbered ("My FTP Server 2")
    // when another account of the site has it already.
    static QString defaultNameForAccount(const KLAccount &account);
    // The name of the picture of the site's rows; empty for a site the pane does not know.
    static QString rowImageForSite(const QString &siteId);
};
