/*
 * Exercises the privacy pane: opting in and out of services, and asking for personal data to be
 * sent or erased. One fixture drives the pane with stored consent flags and a scripted
 * confirmation. The other gives it a view model aimed at a loopback server, so a click travels out
 * as an HTTP request and returns as an alert once the event loop runs. Consent flags and request
 * dates sit in the shared user defaults, so tests that depend on them set or clear them first.
 */
#include "app/defaults/KLPreferenceDataPrivacyController.h"

#include "shared/analytics/GDPRServices.h"
#include "shared/analytics/GDPRVM.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/network/LoopbackHttpServer.h"

#include "testsupport/EventLoopWait.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The requests go to a server of the test's own whether or not this machine
// has a network: the test back-end says there is one.
[[maybe_unused]] const bool kNetworkOfTheTests = qputenv("PIXMOSA_BACKEND_REACHABILITY", "test");

// The order matters in the brace lists below: { false, true } means no consent for analytics but
// consent for notifications.
struct Consent
{
    bool analytics;
    bool notification;
};

// A service of a consent list, as the analytics manager is one.
class ConsentMember : public KLService, public GDPRServices
{
public:
    void optIn() override { calls.append(QStringLiteral("in")); }
    void optOut() override { calls.append(QStringLiteral("out")); }
    // Keeps the order of the calls, so a test can tell an opt-out followed by an opt-in from the
    // reverse.
    QStringList calls;
};

class KLPreferenceDataPrivacyControllerTest : public ::testing::Test
{
protected:
    void store(Consent consent)
    {
        KLUserDefaults::setAnalyticsServiceOptState(consent.analytics);
        KLUserDefaults::setNotificationServiceOptState(consent.notification);
    }
    // The callback reads questions and answer, which are declared after the pane and so do not
    // exist yet while it is constructed. It may run only once the fixture is complete.
    KLPreferenceDataPrivacyController pane { [this](const KLAlertRequest &request) {
                                                questions.append(request);
                                                return answer;
                                            },
                                             nullptr };
    QList<KLAlertRequest> questions;
    bool answer = true;
};

TEST_F(KLPreferenceDataPrivacyControllerTest, ThePagesOfferOnlyTheChangesTheStoredConsentAllows)
{
    struct Case
    {
        Consent stored;
        bool optInOffered, optOutOffered;
        bool optInAnalyticsRow, optInNotificationRow, optOutAnalyticsRow, optOutNotificationRow;
    };
    // With mixed consent both buttons are offered, but each page lists only what it can change:
    // for { false, true } the opt-in page shows the analytics row and the opt-out page the
    // notification row.
    const QList<Case> cases = {
        { { true, true }, false, true, false, false, true, true },
        { { false, false }, true, false, true, true, false, false },
        { { false, true }, true, true, true, false, false, true },
    };
    for (const Case &c : cases) {
        store(c.stored);
        // One pane serves all three cases, so entering a page has to read the stored consent again
        // rather than keep what the previous case showed.
        pane.gotToManagePrivacy();
        EXPECT_EQ(pane.currentPage(), pane.managePrivacyPage());
        EXPECT_EQ(pane.optInButton()->isEnabled(), c.optInOffered);
        EXPECT_EQ(pane.optOutButton()->isEnabled(), c.optOutOffered);
        pane.gotToOptInScreen();
        // The argument picks the page: true for the opt-in controls, false for the opt-out ones.
        // The row is the check box's parent, and isVisibleTo works although the pane is never
        // shown.
        EXPECT_EQ(pane.analyticsCheckBox(true)->parentWidget()->isVisibleTo(pane.optInPage()), c.optInAnalyticsRow);
        EXPECT_EQ(pane.notificationCheckBox(true)->parentWidget()->isVisibleTo(pane.optInPage()),
                  c.optInNotificationRow);
        pane.gotToOptOutScreen();
        EXPECT_EQ(pane.analyticsCheckBox(false)->parentWidget()->isVisibleTo(pane.optOutPage()), c.optOutAnalyticsRow);
        EXPECT_EQ(pane.notificationCheckBox(false)->parentWidget()->isVisibleTo(pane.optOutPage()),
                  c.optOutNotificationRow);
    }
}

TEST_F(KLPreferenceDataPrivacyControllerTest, OptingOutOfStatisticsStoresOnlyTheCheckedServiceAfterTheConfirmation)
{
    store({ true, true });
    auto statistics = std::make_shared<ConsentMember>();
    auto notifications = std::make_shared<ConsentMember>();
    KLAppServices::appServices().registerAnalyticsService(statistics, kAnalyticsService);
    KLAppServices::appServices().registerNotificationService(notifications, kNotificationService);
    pane.gotToOptOutScreen();
    EXPECT_FALSE(pane.serviceButton(false)->isEnabled());
    pane.analyticsCheckBox(false)->click();
    EXPECT_TRUE(pane.serviceButton(false)->isEnabled());

    answer = false;
    pane.serviceButton(false)->click();
    EXPECT_TRUE(KLUserDefaults::isAnalyticsServiceOptSate()) << "a cancelled confirmation changes nothing";
    EXPECT_EQ(pane.currentPage(), pane.optOutPage());

    // The box is not clicked again, so the cancelled attempt must have left it checked for this
    // second click to work.
    answer = true;
    pane.serviceButton(false)->click();
    EXPECT_FALSE(KLUserDefaults::isAnalyticsServiceOptSate());
    EXPECT_TRUE(KLUserDefaults::isNotificationServiceOptSate());
    EXPECT_EQ(pane.currentPage(), pane.homePage());
    // One question from the cancelled attempt and one from the confirmed one.
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[1].defaultButton, QStringLiteral("Opt Out"));

    // The answer is still true here, so opting in goes through whether or not it asks.
    pane.gotToOptInScreen();
    pane.analyticsCheckBox(true)->click();
    pane.serviceButton(true)->click();
    EXPECT_TRUE(KLUserDefaults::isAnalyticsServiceOptSate());
    // The services of the list are switched with the flag; the others are left alone.
    EXPECT_EQ(statistics->calls, (QStringList { QStringLiteral("out"), QStringLiteral("in") }));
    EXPECT_TRUE(notifications->calls.isEmpty());
    // The registry is shared by the whole process; without this the two members would stay in its
    // lists for later tests.
    KLAppServices::appServices().unregisterAnalyticsService(statistics, kAnalyticsService);
    KLAppServices::appServices().unregisterNotificationService(notifications, kNotificationService);
}

TEST_F(KLPreferenceDataPrivacyControllerTest, ComingBackToAServicePageStartsWithNothingChecked)
{
    store({ true, true });
    pane.gotToOptOutScreen();
    // The box is ticked but the service button is not pressed, so this choice must be gone when
    // the page is opened again.
    pane.notificationCheckBox(false)->click();
    pane.gotToManagePrivacy();
    pane.gotToOptOutScreen();
    EXPECT_FALSE(pane.analyticsCheckBox(false)->isChecked());
    EXPECT_FALSE(pane.notificationCheckBox(false)->isChecked());
    EXPECT_FALSE(pane.serviceButton(false)->isEnabled());
}

TEST_F(KLPreferenceDataPrivacyControllerTest, ARequestTakesAnAddressWithAnAt)
{
    // An address needs at least one character before the at sign, and nothing has to follow it:
    // "a@" is accepted while "@" is refused.
    const QList<std::pair<QString, bool>> cases = {
        { "", false },
        { "@", false },
        { "someone", false },
        { "a@", true },
        { "user@example.com", true },
    };
    for (GDPRRequestKind kind : { kGDPRDownloadRequest, kGDPREraseRequest }) {
        kind == kGDPRDownloadRequest ? pane.goToDownloadPage() : pane.goToErasePage();
        EXPECT_EQ(pane.currentPage(), kind == kGDPRDownloadRequest ? pane.downloadPage() : pane.erasePage());
        for (const auto &[text, accepted] : cases) {
            pane.emailField(kind)->setText(text);
            EXPECT_EQ(pane.requestButton(kind)->isEnabled(), accepted) << kind << " " << qPrintable(text);
        }
        // Coming back starts with an empty address.
        pane.gotToManagePrivacy();
        // The field still held the last accepted address when the page was left, so an empty field
        // here proves it was reset.
        kind == kGDPRDownloadRequest ? pane.goToDownloadPage() : pane.goToErasePage();
        EXPECT_TRUE(pane.emailField(kind)->text().isEmpty());
        EXPECT_FALSE(pane.requestButton(kind)->isEnabled());
    }
}

// The pane over a view model whose requests go to a privacy server of the
// test's own, which answers with the status given.
class PrivacyRequestPaneTest : public ::testing::TestWithParam<int>
{
protected:
    PrivacyRequestPaneTest()
    {
        // An EXPECT, because GoogleTest's ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(serverStarted);
        // A date left by an earlier successful request would keep its action disabled and fail the
        // check before the first click. This runs after the pane is built, so the test enters the
        // manage page again before relying on it.
        KLUserDefaults::removeObjectForKey(kDownloadDataDate);
        KLUserDefaults::removeObjectForKey(kEraseDataDate);
    }
    QUrl url(const char *path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(path)); }

    // Declared before the server so that it outlives the handler that appends to it.
    QList<platform::HttpRequest> requests;
    // Port 0 lets the system pick a free port, so the real number is known only after the start.
    platform::LoopbackHttpServer server { 0, platform::HttpRequestParser::Limits(), [this](const platform::HttpRequest &request) {
                                             requests.append(request);
                                             // The body is the same for each status, so the status
                                             // alone tells the pane whether the request went
                                             // through.
                                             return platform::HttpResponse::json(GetParam(), { { "status", "done" } });
                                         } };
    // Starting the server from a member initialiser fixes the order: members are built in
    // declaration order, and the model below needs the bound port for its URLs.
    const bool serverStarted = server.start().isNull();
    GDPRVM model { url("/gdpr/query/"), url("/gdpr/delete/") };
    QList<KLAlertRequest> alerts;
    KLPreferenceDataPrivacyController pane { [this](const KLAlertRequest &request) {
                                                alerts.append(request);
                                                return true;
                                            },
                                             model, nullptr };
};

TEST_P(PrivacyRequestPaneTest, ShowsTheRequestRunningAndItsResult)
{
    const bool succeeds = GetParam() == 200;
    struct Case
    {
        GDPRRequestKind kind;
        KLPreferenceDataPrivacyController::Action action;
        const char *path;
        QString dateKey;
        const char *disabledText;
    };
    // Each request kind has its own path and its own date key, so a mix-up between the two shows
    // up as a wrong target or a missing date.
    const Case cases[] = {
        { kGDPRDownloadRequest, KLPreferenceDataPrivacyController::DownloadAction, "/gdpr/query/", kDownloadDataDate,
          "You asked for your data less than 30 days ago." },
        { kGDPREraseRequest, KLPreferenceDataPrivacyController::EraseAction, "/gdpr/delete/", kEraseDataDate,
          "You asked for your data to be erased less than 30 days ago." },
    };
    for (const Case &c : cases) {
        // Emptied for each case so that index 0 below belongs to the request just made.
        alerts.clear();
        requests.clear();
        pane.gotToManagePrivacy();
        // In the 200 run the download action is already held back when the erase case starts, so
        // this also checks that one request does not block the other.
        ASSERT_TRUE(pane.actionButton(c.action)->isEnabled());
        pane.actionButton(c.action)->click();
        pane.emailField(c.kind)->setText(QStringLiteral("user@example.com"));
        pane.requestButton(c.kind)->click();
        // Checked before the event loop runs again: the reply cannot have been handled yet, so the
        // pane must still show the request in progress and refuse a second click.
        EXPECT_TRUE(pane.progressIndicator(c.kind)->isVisibleTo(pane.contentView())) << c.path;
        EXPECT_FALSE(pane.requestButton(c.kind)->isEnabled()) << c.path;
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !alerts.isEmpty(); })) << c.path;

        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].target, c.path);
        EXPECT_EQ(QJsonDocument::fromJson(requests[0].body).toVariant().toMap().value("contact_email"), "user@example.com");
        EXPECT_EQ(alerts[0].messageText, succeeds ? "Request sent" : "The request could not be sent") << c.path;
        EXPECT_FALSE(pane.progressIndicator(c.kind)->isVisibleTo(pane.contentView())) << c.path;
        EXPECT_EQ(pane.currentPage(), pane.managePrivacyPage()) << c.path;
        // After a 500 no date may be stored; otherwise a failed request would block the user from
        // trying again.
        EXPECT_EQ(KLUserDefaults::objectForKey(c.dateKey).toDateTime().isValid(), succeeds) << c.path;
        // A request that went through holds the action back for 30 days.
        EXPECT_EQ(pane.actionButton(c.action)->isEnabled(), !succeeds) << c.path;
        // The explanatory text is compared only when the action is held back; after a failure it
        // stays enabled.
        if (succeeds) {
            EXPECT_EQ(pane.actionContent(c.action)->text(), c.disabledText);
        }
    }
}

// Runs the whole test once with an accepted request and once with a server error.
INSTANTIATE_TEST_SUITE_P(ServerAnswers, PrivacyRequestPaneTest, ::testing::Values(200, 500));

} // namespace
