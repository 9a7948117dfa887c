#pragma once

#include "app/defaults/KLSitePrefCommonController.h"
#include "app/publishing/KLSiteDescriptor.h"

#include <QPointer>

class KLYoutubeAccount;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The Sharing pane's view of a video-site account: its name (the default
// name shows as the placeholder), Sign in / Sign out with a busy indicator,
// the privacy of new uploads (Public 1, Private 0), and whether the link is
// copied and the site opened after publishing (both on for a new account).
// A sign-in first checks the site's address through the system's proxy; a
// user who closes or refuses the site's sign-in gets no alert, any other
// failure one. After the pane is unloaded a late answer changes nothing.
class KLYouTubePrefUIController : public KLSitePrefCommonController
{
public:
    KLYouTubePrefUIController(const KLSiteDescriptor::Facts &site, KLPreferenceShareController *shareDelegate);
    ~KLYouTubePrefUIController() override;

    // Shows the account; nothing for an account of another kind.
    void loadAccount(const std::shared_ptr<KLAccount> &account, QWidget *container) override;
    void unloadAccount(bool cancel) override;
    void readValuesFromFields() override;
    void resetAuthenticationAndProgressButton() override;
    void continueAuthentication() override;
    void didEndWithInfo(const QVariantMap &info, KLAccount &sender) override;
    void didErrorOccured(const platform::Error &error, KLAccount &sender) override;

    QWidget *view() const { return mAccountInfoView; }
    QLineEdit *accountNameField() const { return mAccountNameField; }
    QPushButton *authorizeButton() const { return mAuthorizeButton; }
    QProgressBar *progressIndicator() const { return mProgressIndicator; }
    // The privacy buttons by their values (1 Public, 0 Private).
    QButtonGroup *privacyButtons() const { return mPrivacy; }
    QCheckBox *copyToClipBoardBox() const { return mCopyToClipBoard; }

private:
    // The localized default name of the site's accounts.
    QString defaultName() const;
    void buildView();
    void initializeAccountInfoView();
    void accountNameEdited();
    void updateDefaultAccountNameField(const platform::Notification &notification);
    void updateUIForAccountStatus() override;
    // False shows the indicator and holds the button; true the reverse.
    void enableAuthenticationControls(bool enable);
    void signIn() override;
    void signOut() override;

    const KLSiteDescriptor::Facts mSite;
    QPointer<QWidget> mAccountInfoView;
    QLineEdit *mAccountNameField = nullptr;
    QPushButton *mAuthorizeButton = nullptr;
    QProgressBar *mProgressIndicator = nullptr;
    QButtonGroup *mPrivacy = nullptr;
    QCheckBox *mCopyToClipBoard = nullptr;
    QCheckBox *mOpenAfterPublishing = nullptr;
    platform::ObserverToken mNameObserver;
};
