#pragma once

#include "shared/analytics/GDPRObserver.h"
#include "shared/appservices/KLAlertPresenter.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class GDPRVM;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

// The Security pane: a home page that states the privacy policy, a page to
// manage it, and the pages on which the user opts in to or out of the usage
// statistics ("AnalyticsServiceOptState") and the notification service
// ("NotificationServiceOptState"), and the pages that ask the maker for the
// data collected about the user or for its erasure, at the contact address
// the user types. A page offers only the changes the stored consent and the
// requests' 30-day rule allow; a change of consent is confirmed first and is
// mirrored into the helper at once. A request's page shows it running; its
// result comes in an alert.
class KLPreferenceDataPrivacyController : public QObject, public GDPRObserver
{
    Q_OBJECT
public:
    // Asks the user; true when the first button (the one that goes on) was chosen.
    using Question = std::function<bool(const KLAlertRequest &)>;

    // The actions of the manage page, in its order.
    enum Action { OptInAction,
                  OptOutAction,
                  DownloadAction,
                  EraseAction };

    // The program's modal alerts and privacy requests.
    explicit KLPreferenceDataPrivacyController(QObject *parent = nullptr);
    KLPreferenceDataPrivacyController(Question ask, QObject *parent);
    KLPreferenceDataPrivacyController(Question ask, GDPRVM &model, QObject *parent);
    ~KLPreferenceDataPrivacyController() override;

    QWidget *contentView() const { return mDataPrivacyView; }
    // The page shown now.
    QWidget *currentPage() const;

    void loadHomePage();
    void gotToManagePrivacy();
    void gotToOptInScreen();
    void gotToOptOutScreen();
    // Each starts with an empty contact address.
    void goToDownloadPage();
    void goToErasePage();
    // Confirms, then switches the consent of the checked rows on or off.
    void optIn();
    void optOut();
    // Sends the request for the address typed on its page.
    void requestDownload();
    void requestErase();

    void startProgress(GDPRRequestKind kind) override;
    void stopProgress(GDPRRequestKind kind) override;
    void didCompleteWithError(const platform::Error &error, GDPRRequestKind kind) override;

    QWidget *homePage() const { return mHomePage; }
    QWidget *managePrivacyPage() const { return mManagePrivacyPage; }
    QWidget *optInPage() const { return mOptIn.page; }
    QWidget *optOutPage() const { return mOptOut.page; }
    QWidget *downloadPage() const { return mDownload.page; }
    QWidget *erasePage() const { return mErase.page; }
    QPushButton *actionButton(Action action) const { return mActions[action].button; }
    QLabel *actionContent(Action action) const { return mActions[action].content; }
    QPushButton *optInButton() const { return actionButton(OptInAction); }
    QPushButton *optOutButton() const { return actionButton(OptOutAction); }
    // The contact address, request button and progress of the download (0) or erase (1) page.
    QLineEdit *emailField(GDPRRequestKind kind) const { return requestPage(kind).email; }
    QPushButton *requestButton(GDPRRequestKind kind) const { return requestPage(kind).requestButton; }
    QProgressBar *progressIndicator(GDPRRequestKind kind) const { return requestPage(kind).progress; }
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

    // The download or the erase page.
    struct RequestPage
    {
        QWidget *page = nullptr;
        QLineEdit *email = nullptr;
        QPushButton *requestButton = nullptr;
        QProgressBar *progress = nullptr;
    };
    // A row of the manage page: its label, its text and its button.
    struct ActionRow
    {
        QLabel *label = nullptr;
        QLabel *content = nullptr;
        QPushButton *button = nullptr;
        QString enabledText;
        QString disabledText;
    };

    void buildView();
    QWidget *buildHomePage();
    QWidget *buildManagePage();
    ActionRow buildActionRow(const QString &labelKey, const QString &enabledKey, const QString &disabledKey);
    ServicePage buildServicePage(bool optingIn);
    RequestPage buildRequestPage(bool download);
    const RequestPage &requestPage(GDPRRequestKind kind) const { return kind == kGDPREraseRequest ? mErase : mDownload; }
    void goToRequestPage(RequestPage &page);
    void removeProgress(GDPRRequestKind kind);
    void prepareServicePage(ServicePage &page, bool showAnalytics, bool showNotification);
    void setEnableDisableTextColor();
    void switchConsent(const ServicePage &page, bool optedIn, const QString &defaultButton,
                       const QString &question);
    void loadView(QWidget *page);

    // The pane's own model, unless it was handed one.
    KLPreferenceDataPrivacyController(Question ask, std::unique_ptr<GDPRVM> model, QObject *parent);

    Question mAsk;
    std::unique_ptr<GDPRVM> mOwnedModel;
    GDPRVM &mModel;
    QPointer<QWidget> mDataPrivacyView;
    QStackedWidget *mContainerview = nullptr;
    QWidget *mHomePage = nullptr;
    QWidget *mManagePrivacyPage = nullptr;
    std::array<ActionRow, 4> mActions;
    ServicePage mOptIn;
    ServicePage mOptOut;
    RequestPage mDownload;
    RequestPage mErase;
};
