#pragma once

#include <QWidget>

class KLAccount;
class QLabel;

// What the Sharing pane shows beside its list for the selected account: the
// site with its picture, the account's name as the list shows it, whether it
// is signed in, and that publishing to the site is not built yet.
class KLShareAccountDetailView : public QWidget
{
public:
    explicit KLShareAccountDetailView(QWidget *parent = nullptr);

    void showAccount(const KLAccount &account);

    QString siteTitle() const;
    QString accountTitle() const;
    QString stateText() const;

private:
    QLabel *mPicture = nullptr;
    QLabel *mSite = nullptr;
    QLabel *mAccount = nullptr;
    QLabel *mState = nullptr;
    QLabel *mNote = nullptr;
};
