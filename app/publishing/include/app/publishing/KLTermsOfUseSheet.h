#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The sheet that asks the user to accept a site's terms of use before the
// first publish to it, with the switch that stops asking. After a publish
// from the publish panel it offers Back (to the panel) in place of Cancel.
class KLTermsOfUseSheet : public QDialog
{
    Q_OBJECT

public:
    // The result of Back.
    static constexpr int kBack = 2;

    explicit KLTermsOfUseSheet(QWidget *parent = nullptr);

    // Readies the sheet for the site's terms; withBack offers Back.
    void prepareForSite(const QString &siteId, bool withBack);

    QLabel *termsView() const { return mTermsView; }
    QCheckBox *doNotShowAgain() const { return mDoNotShowAgain; }
    QPushButton *acceptButton() const { return mAcceptButton; }
    QPushButton *cancelButton() const { return mCancelButton; }
    QPushButton *backButton() const { return mBackButton; }

private:
    QLabel *mTermsView = nullptr;
    QCheckBox *mDoNotShowAgain = nullptr;
    QPushButton *mAcceptButton = nullptr;
    QPushButton *mCancelButton = nullptr;
    QPushButton *mBackButton = nullptr;
};
