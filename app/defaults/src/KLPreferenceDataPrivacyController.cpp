#include "app/defaults/KLPreferenceDataPrivacyController.h"

#include "KLPreferenceAlert.h"
#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "shared/analytics/GDPRVM.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QColor kSecondaryButtonColor(58, 58, 58);
const QColor kPrimaryButtonColor(12, 164, 235);
const QColor kDisabledTextColor(124, 124, 124);

QPushButton *privacyButton(const QString &titleKey, const QColor &colour)
{
    auto *button = new QPushButton(localizedPreferenceString(titleKey));
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 4px;"
                                         " padding: 5px 16px; font-size: 13px; }"
                                         " QPushButton:disabled { background: %2; color: %3; }")
                              .arg(colour.name(), kSecondaryButtonColor.name(), kDisabledTextColor.name()));
    return button;
}

QLabel *privacyText(const QString &key, int pointSize, Qt::Alignment alignment = Qt::AlignLeft)
{
    QLabel *label = preferenceLabel(localizedPreferenceString(key), pointSize);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

void setTextColour(QLabel *label, const QColor &colour, int pointSize)
{
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(colour.name()).arg(pointSize));
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}

// An address the request may go to: an "@" and something beside it.
bool isContactAddress(const QString &text)
{
    return text.contains(QLatin1Char('@')) && text.size() >= 2;
}

} // namespace

KLPreferenceDataPrivacyController::KLPreferenceDataPrivacyController(QObject *parent)
    : KLPreferenceDataPrivacyController([](const KLAlertRequest &request) { return askPreferenceQuestion(request); }, parent)
{
}

KLPreferenceDataPrivacyController::KLPreferenceDataPrivacyController(Question ask, QObject *parent)
    : KLPreferenceDataPrivacyController(std::move(ask), GDPRVM::forOurServer(), parent)
{
}

KLPreferenceDataPrivacyController::KLPreferenceDataPrivacyController(Question ask, std::unique_ptr<GDPRVM> model, QObject *parent)
    : KLPreferenceDataPrivacyController(std::move(ask), *model, parent)
{
    mOwnedModel = std::move(model);
}

KLPreferenceDataPrivacyController::KLPreferenceDataPrivacyController(Question ask, GDPRVM &model, QObject *parent)
    : QObject(parent), mAsk(std::move(ask)), mModel(model)
{
    buildView();
    loadHomePage();
    mModel.addObserver(this);
}

KLPreferenceDataPrivacyController::~KLPreferenceDataPrivacyController()
{
    mModel.removeObserver(this);
    delete mDataPrivacyView.data();
}

void KLPreferenceDataPrivacyController::buildView()
{
    mDataPrivacyView = new QWidget;
    mDataPrivacyView->setObjectName(QStringLiteral("SecurityToolbarItem"));
    mDataPrivacyView->setMinimumWidth(640);
    auto *layout = new QVBoxLayout(mDataPrivacyView);
    layout->setContentsMargins(32, 24, 32, 24);
    mContainerview = new QStackedWidget;
    layout->addWidget(mContainerview);
    mHomePage = buildHomePage();
    mManagePrivacyPage = buildManagePage();
    mOptOut = buildServicePage(false);
    mDownload = buildRequestPage(true);
    mErase = buildRequestPage(false);
    mOptIn = buildServicePage(true);
    for (QWidget *page : { mHomePage, mManagePrivacyPage, mOptOut.page, mDownload.page, mErase.page, mOptIn.page })
        mContainerview->addWidget(page);
}

QWidget *KLPreferenceDataPrivacyController::buildHomePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(privacyText(QStringLiteral("We respect your privacy"), 28, Qt::AlignHCenter));
    layout->addWidget(privacyText(QStringLiteral("Policy Contents"), 16, Qt::AlignHCenter));
    layout->addStretch();
    QPushButton *manage = privacyButton(QStringLiteral("Manage your policy"), kSecondaryButtonColor);
    QPushButton *close = privacyButton(QStringLiteral("Privacy_Close"), kPrimaryButtonColor);
    connect(manage, &QPushButton::clicked, this, &KLPreferenceDataPrivacyController::gotToManagePrivacy);
    connect(close, &QPushButton::clicked, this, [this] { mDataPrivacyView->window()->close(); });
    layout->addLayout(buttonRow({ manage, close }));
    return page;
}

QWidget *KLPreferenceDataPrivacyController::buildManagePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(privacyText(QStringLiteral("Manage your policy"), 28));
    layout->addWidget(privacyText(QStringLiteral("Manage your policy Content"), 17));
    mActions[OptInAction] = buildActionRow(QStringLiteral("Opt In"), QStringLiteral("Opt In policy Content"),
                                           QStringLiteral("Opt In policy Content"));
    mActions[OptOutAction] = buildActionRow(QStringLiteral("Opt Out"), QStringLiteral("Opt Out policy Content"),
                                            QStringLiteral("Opt Out policy Content"));
    mActions[DownloadAction] = buildActionRow(QStringLiteral("Download data"), QStringLiteral("Download data policy Content"),
                                              QStringLiteral("Download Disable Content"));
    mActions[EraseAction] = buildActionRow(QStringLiteral("Erase data"), QStringLiteral("Erase data policy Content"),
                                           QStringLiteral("Erase Disable Content"));
    auto *actions = new QGridLayout;
    int row = 0;
    for (const ActionRow &action : mActions) {
        actions->addWidget(action.label, row, 0);
        actions->addWidget(action.content, row + 1, 0);
        actions->addWidget(action.button, row + 1, 1, Qt::AlignRight | Qt::AlignVCenter);
        row += 2;
    }
    actions->setColumnStretch(0, 1);
    connect(mActions[OptInAction].button, &QPushButton::clicked, this, &KLPreferenceDataPrivacyController::gotToOptInScreen);
    connect(mActions[OptOutAction].button, &QPushButton::clicked, this,
            &KLPreferenceDataPrivacyController::gotToOptOutScreen);
    connect(mActions[DownloadAction].button, &QPushButton::clicked, this,
            &KLPreferenceDataPrivacyController::goToDownloadPage);
    connect(mActions[EraseAction].button, &QPushButton::clicked, this, &KLPreferenceDataPrivacyController::goToErasePage);
    layout->addLayout(actions);
    layout->addStretch();
    QPushButton *home = privacyButton(QStringLiteral("Privacy_Back"), kSecondaryButtonColor);
    connect(home, &QPushButton::clicked, this, &KLPreferenceDataPrivacyController::loadHomePage);
    layout->addLayout(buttonRow({ home }));
    return page;
}

KLPreferenceDataPrivacyController::ActionRow KLPreferenceDataPrivacyController::buildActionRow(
    const QString &labelKey, const QString &enabledKey, const QString &disabledKey)
{
    ActionRow row;
    row.label = privacyText(labelKey, 28);
    row.enabledText = localizedPreferenceString(enabledKey);
    row.disabledText = localizedPreferenceString(disabledKey);
    row.content = privacyText(enabledKey, 17);
    row.content->setWordWrap(true);
    row.button = privacyButton(labelKey, kSecondaryButtonColor);
    return row;
}

KLPreferenceDataPrivacyController::ServicePage KLPreferenceDataPrivacyController::buildServicePage(bool optingIn)
{
    const QString prefix = optingIn ? QStringLiteral("Opt In") : QStringLiteral("Opt out");
    ServicePage page;
    page.page = new QWidget;
    auto *layout = new QVBoxLayout(page.page);
    layout->addWidget(privacyText(optingIn ? QStringLiteral("Opt In from services") : QStringLiteral("Opt out from services"), 26));
    layout->addWidget(privacyText(optingIn ? QStringLiteral("Opt In from services Content")
                                           : QStringLiteral("Opt out from services Content"),
                                  17));
    auto serviceRow = [&](const QString &titleKey, const QString &contentKey, QCheckBox *&box) {
        auto *row = new QWidget;
        auto *rowLayout = new QGridLayout(row);
        rowLayout->setContentsMargins(0, 8, 0, 8);
        box = new QCheckBox;
        rowLayout->addWidget(box, 0, 0, 2, 1, Qt::AlignTop);
        rowLayout->addWidget(privacyText(titleKey, 20), 0, 1);
        rowLayout->addWidget(privacyText(contentKey, 17), 1, 1);
        rowLayout->setColumnStretch(1, 1);
        layout->addWidget(row);
        return row;
    };
    page.analyticsRow = serviceRow(QStringLiteral("Analytics"), prefix + QStringLiteral(" Analytics Service Content"),
                                   page.analytics);
    page.notificationRow = serviceRow(QStringLiteral("Notification"),
                                      prefix + QStringLiteral(" Notification Service Content"), page.notification);
    layout->addStretch();
    QPushButton *cancel = privacyButton(QStringLiteral("CANCEL"), kSecondaryButtonColor);
    page.serviceButton = privacyButton(optingIn ? QStringLiteral("Opt In") : QStringLiteral("Opt Out"),
                                       kPrimaryButtonColor);
    connect(cancel, &QPushButton::clicked, this, &KLPreferenceDataPrivacyController::gotToManagePrivacy);
    connect(page.serviceButton, &QPushButton::clicked, this,
            optingIn ? &KLPreferenceDataPrivacyController::optIn : &KLPreferenceDataPrivacyController::optOut);
    layout->addLayout(buttonRow({ cancel, page.serviceButton }));
    QCheckBox *analytics = page.analytics;
    QCheckBox *notification = page.notification;
    QPushButton *serviceButton = page.serviceButton;
    for (QCheckBox *box : { analytics, notification }) {
        connect(box, &QCheckBox::toggled, this, [analytics, notification, serviceButton] {
            serviceButton->setEnabled(analytics->isChecked() || notification->isChecked());
        });
    }
    return page;
}

KLPreferenceDataPrivacyController::RequestPage KLPreferenceDataPrivacyController::buildRequestPage(bool download)
{
    RequestPage page;
    page.page = new QWidget;
    auto *layout = new QVBoxLayout(page.page);
    layout->addWidget(privacyText(download ? QStringLiteral("Download data") : QStringLiteral("Erase Data"), 28,
                                  Qt::AlignHCenter));
    QLabel *content = privacyText(download ? QStringLiteral("Download data content") : QStringLiteral("Erase data content"),
                                  16, Qt::AlignHCenter);
    content->setWordWrap(true);
    layout->addWidget(content);
    layout->addSpacing(16);
    page.email = preferenceTextField();
    page.email->setPlaceholderText(QStringLiteral("name@example.com"));
    page.email->setAlignment(Qt::AlignHCenter);
    page.email->setMinimumWidth(320);
    auto *emailRow = new QHBoxLayout;
    emailRow->addStretch();
    emailRow->addWidget(page.email);
    emailRow->addStretch();
    layout->addLayout(emailRow);
    page.progress = new QProgressBar;
    page.progress->setRange(0, 0);
    page.progress->setTextVisible(false);
    page.progress->setMaximumHeight(6);
    page.progress->hide();
    layout->addWidget(page.progress);
    layout->addStretch();
    QPushButton *cancel = privacyButton(QStringLiteral("CANCEL"), kSecondaryButtonColor);
    page.requestButton = privacyButton(download ? QStringLiteral("Request Download") : QStringLiteral("Request Erase"),
                                       kPrimaryButtonColor);
    page.requestButton->setEnabled(false);
    connect(cancel, &QPushButton::clicked, this, &KLPreferenceDataPrivacyController::gotToManagePrivacy);
    connect(page.requestButton, &QPushButton::clicked, this,
            download ? &KLPreferenceDataPrivacyController::requestDownload : &KLPreferenceDataPrivacyController::requestErase);
    QPushButton *requestButton = page.requestButton;
    connect(page.email, &QLineEdit::textChanged, this,
            [requestButton](const QString &text) { requestButton->setEnabled(isContactAddress(text)); });
    layout->addLayout(buttonRow({ cancel, page.requestButton }));
    return page;
}

QWidget *KLPreferenceDataPrivacyController::currentPage() const
{
    return mContainerview->currentWidget();
}

void KLPreferenceDataPrivacyController::loadView(QWidget *page)
{
    mContainerview->setCurrentWidget(page);
}

void KLPreferenceDataPrivacyController::loadHomePage()
{
    loadView(mHomePage);
}

void KLPreferenceDataPrivacyController::gotToManagePrivacy()
{
    mActions[OptInAction].button->setEnabled(mModel.shouldEnableOptIn());
    mActions[OptOutAction].button->setEnabled(mModel.shouldEnableOptOut());
    mActions[DownloadAction].button->setEnabled(mModel.shouldEnableDownload());
    mActions[EraseAction].button->setEnabled(mModel.shouldEnableErase());
    setEnableDisableTextColor();
    loadView(mManagePrivacyPage);
}

void KLPreferenceDataPrivacyController::setEnableDisableTextColor()
{
    for (const ActionRow &action : mActions) {
        const bool enabled = action.button->isEnabled();
        const QColor colour = enabled ? KLValue::preferenceTextColor() : kDisabledTextColor;
        action.content->setText(enabled ? action.enabledText : action.disabledText);
        setTextColour(action.label, colour, 28);
        setTextColour(action.content, colour, 17);
    }
}

void KLPreferenceDataPrivacyController::prepareServicePage(ServicePage &page, bool showAnalytics, bool showNotification)
{
    page.analytics->setChecked(false);
    page.notification->setChecked(false);
    page.serviceButton->setEnabled(false);
    page.analyticsRow->setVisible(showAnalytics);
    page.notificationRow->setVisible(showNotification);
}

void KLPreferenceDataPrivacyController::gotToOptInScreen()
{
    prepareServicePage(mOptIn, !KLUserDefaults::isAnalyticsServiceOptSate(),
                       !KLUserDefaults::isNotificationServiceOptSate());
    loadView(mOptIn.page);
}

void KLPreferenceDataPrivacyController::gotToOptOutScreen()
{
    prepareServicePage(mOptOut, KLUserDefaults::isAnalyticsServiceOptSate(),
                       KLUserDefaults::isNotificationServiceOptSate());
    loadView(mOptOut.page);
}

void KLPreferenceDataPrivacyController::optIn()
{
    switchConsent(mOptIn, true, QStringLiteral("Opt In"), QStringLiteral("Are you sure of Opting In in services"));
}

void KLPreferenceDataPrivacyController::optOut()
{
    switchConsent(mOptOut, false, QStringLiteral("Opt Out"), QStringLiteral("Are you sure of Opting out services"));
}

void KLPreferenceDataPrivacyController::switchConsent(const ServicePage &page, bool optedIn,
                                                      const QString &defaultButton, const QString &question)
{
    const KLAlertRequest confirmation = preferenceQuestion(localizedPreferenceString(QStringLiteral("Opt In Confirmation")), question,
                                                           localizedPreferenceString(defaultButton), localizedPreferenceString(QStringLiteral("CANCEL")));
    if (!mAsk(confirmation))
        return;
    // Both flags are mirrored into the helper, whose services read them at
    // every event; the services of this program are switched at once.
    const KLAppServices &services = KLAppServices::appServices();
    if (page.analytics->isChecked()) {
        KLUserDefaults::setAnalyticsServiceOptState(optedIn);
        GDPRVM::optServices(services.serviceListForKey(kAnalyticsService), optedIn);
    }
    if (page.notification->isChecked()) {
        KLUserDefaults::setNotificationServiceOptState(optedIn);
        GDPRVM::optServices(services.serviceListForKey(kNotificationService), optedIn);
    }
    loadHomePage();
}

void KLPreferenceDataPrivacyController::goToDownloadPage() { goToRequestPage(mDownload); }

void KLPreferenceDataPrivacyController::goToErasePage() { goToRequestPage(mErase); }

void KLPreferenceDataPrivacyController::goToRequestPage(RequestPage &page)
{
    page.email->clear();
    loadView(page.page);
    page.email->setFocus();
}

void KLPreferenceDataPrivacyController::requestDownload()
{
    mModel.handleDownloadRequest(GDPRVM::requestParameters(mDownload.email->text().trimmed()));
}

void KLPreferenceDataPrivacyController::requestErase()
{
    mModel.handleEraseRequest(GDPRVM::requestParameters(mErase.email->text().trimmed()));
}

void KLPreferenceDataPrivacyController::startProgress(GDPRRequestKind kind)
{
    if (kind != kGDPRDownloadRequest && kind != kGDPREraseRequest)
        return;
    requestPage(kind).progress->show();
    requestPage(kind).requestButton->setEnabled(false);
}

void KLPreferenceDataPrivacyController::stopProgress(GDPRRequestKind kind)
{
    removeProgress(kind);
    mAsk(preferenceAlert(localizedPreferenceString(QStringLiteral("Sucess")),
                         localizedPreferenceString(QStringLiteral("Request Sucess"))));
}

void KLPreferenceDataPrivacyController::didCompleteWithError(const platform::Error &error, GDPRRequestKind kind)
{
    mAsk(preferenceAlert(localizedPreferenceString(QStringLiteral("Encountered Error")),
                         QStringLiteral("Requested action could not be completed %1").arg(error.localizedDescription())));
    removeProgress(kind);
}

void KLPreferenceDataPrivacyController::removeProgress(GDPRRequestKind kind)
{
    if (kind == kGDPRDownloadRequest || kind == kGDPREraseRequest) {
        const RequestPage &page = requestPage(kind);
        page.progress->hide();
        page.requestButton->setEnabled(isContactAddress(page.email->text()));
    }
    gotToManagePrivacy();
}
