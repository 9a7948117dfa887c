#pragma once

#include "shared/appservices/KLAlertPresenter.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

// The Security pane: a home page that states the privacy policy, a page to
// manage it, and the pages on which the user opts in to or out of the usage
// statistics ("AnalyticsServiceOptState") and the notification service
// ("NotificationServiceOptState"). A page offers only the changes the stored
// consent allows; a change is confirmed first and is mirrored into the helper
// at once.
class KLPreferenceDataPrivacyController : public QObject
{
    Q_OBJECT
public:
    // Asks the user; true when the first button (the one that goes on) was chosen.
    using Question = std::function<bool(const KLAlertRequest &)>;

    // The program's modal alerts.
    explicit KLPreferenceDataPrivacyController(QObject *parent = nullptr);
    KLPreferenceDataPrivacyController(Question ask, QObject *parent);
    ~KLPreferenceDataPrivacyController() override;

    QWidget *contentView() const { return mDataPrivacyView; }
    // The page shown now.
    QWidget *currentPage() const;

    void loadHomePage();
    void gotToManagePrivacy();
    void gotToOptInScreen();
    void gotToOptOutScreen();
    // Confirms, then switches the consent of the checked rows on or off.
    void optIn();
    void optOut();

    QWidget *homePage() const { return mHomePage; }
    QWidget *managePrivacyPage() const { return mManagePrivacyPage; }
    QWidget *optInPage() const { return mOptIn.page; }
    QWidget *optOutPage() const { return mOptOut.page; }
    QPushButton *optInButton() const { return mOptInButton; }
    QPushButton *optOutButton() const { return mOptOutButton; }
    QCheckBox *analyticsCheckBox(bool optInPage) const { return (optInPage ? mOptIn : mOptOut).analytics; }
    QCheckBox *notificationCheckBox(bool optInPage) const { return (optInPage ? mOptIn : mOptOut).notification; }
    QPushButton *serviceButton(bool optInPage) const { return (optInPage ? mOptIn : mOptOut).serviceButton; }

private:
    // The opt-in or the opt-out page: one row per service, and the button that goes on.
    struct ServicePage
    {
        QWidget *page = nullptr;
        QWidget *analyticsRow = nullptr;
        QWidget *notificationRow = nullptr;
        QCheckBox *analytics = nullptr;
        QCheckBox *notification = nullptr;
        QPushButton *serviceButton = nullptr;
    };

    void buildView();
    QWidget *buildHomePage();
    QWidget *buildManagePage();
    ServicePage buildServicePage(bool optingIn);
    void prepareServicePage(ServicePage &page, bool showAnalytics, bool showNotification);
    void setEnableDisableTextColor();
    void switchConsent(const ServicePage &page, bool optedIn, const QString &defaultButton,
                       const QString &question);
    void loadView(QWidget *page);

    Question mAsk;
    QPointer<QWidget> mDataPrivacyView;
    QStackedWidget *mContainerview = nullptr;
    QWidget *mHomePage = nullptr;
    QWidget *mManagePrivacyPage = nullptr;
    QPushButton *mOptInButton = nullptr;
    QPushButton *mOptOutButton = nullptr;
    QLabel *mOptInLabel = nullptr;
    QLabel *mOptInContent = nullptr;
    QLabel *mOptOutLabel = nullptr;
    QLabel *mOptOutContent = nullptr;
    ServicePage mOptIn;
    ServicePage mOptOut;
};
