// The survey's window over pages of a loopback server: the thank-you page
// ends it as completed, and no cookie of one showing reaches the next;
// closing it early, or over a page that cannot be reached, ends it as not
// completed; the survey server's completion addresses count; links to
// other sites go to the user's browser.
#include "RecordingWorkspace.h"
#include "SurveyTestSupport.h"

#include "app/survey/KLSurveyViewController.h"

#include "platform/web/ui/WebEngine.h"
#include "platform/web/ui/WebView.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestPaths.h"
#include "testsupport/TestWebPages.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using namespace surveytest;

namespace {

using namespace std::chrono_literals;

// Each test gets its own server and runs a showing in the same order: show(), then a wait for the
// page, then something that ends the survey, then ended(). The waits run the event loop and return
// false after 60 s, so the tests wrap them in ASSERT_TRUE and stop before reading a missing
// result.
class SurveyWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::WebEngine::shared().isAvailable())
            << platform::WebEngine::shared().unavailableReason().toStdString();
    }

    // Shows the survey at the address; false when its page did not show.
    bool show(const QUrl &address)
    {
        // Without the reset, ended() would return at once in a second showing, on the answer left
        // by the first.
        result.reset();
        // Each showing has a new controller, and the assignment destroys the one before it. The
        // cookie test depends on this to compare two separate showings.
        controller = std::make_unique<KLSurveyViewController>(site.settings());
        controller->setSurveyURL(address.toString());
        controller->showSurveyUIWithCompletionHandler([this](bool completed) { result = completed; });
        return controller->ratingWindow() && QTest::qWaitForWindowExposed(controller->ratingWindow());
    }
    bool pageShown() const
    {
        // A hidden progress indicator stands for a page that showed. It stays up over an
        // unreachable page, so this wait would run its full 60 s there and return false.
        return testsupport::processEventsUntil([this] { return !controller->isProgressShown(); }, 60s);
    }
    bool ended() const
    {
        return testsupport::processEventsUntil([this] { return result.has_value(); }, 60s);
    }

    // Declared before the controller, so the server is destroyed after the window that loads from
    // it.
    SurveySite site;
    std::unique_ptr<KLSurveyViewController> controller;
    std::optional<bool> result;
};

} // namespace

TEST_F(SurveyWindow, TheThankYouPageEndsItAsCompletedAndTheNextShowingHasNoCookieOfIt)
{
    ASSERT_TRUE(show(site.url(QStringLiteral("/survey.html"))));
    ASSERT_TRUE(pageShown()) << "the survey page did not load";
    // The completion addresses were asked for before the survey page.
    ASSERT_EQ(site.requestsFor("/pixmosa-survey.php").size(), 1);
    ASSERT_EQ(site.requestsFor("/survey.html").size(), 1);
    QWidget *window = controller->ratingWindow();
    EXPECT_TRUE(window->isModal());
    window->grab().save(testsupport::buildPath(QStringLiteral("tests/app/survey/survey-window.png")));

    // The completion address in the settings is /survey-thanks without a query, so this also
    // checks that the match allows for something after the path.
    controller->webView()->load(site.url(QStringLiteral("/survey-thanks?from=7")));
    ASSERT_TRUE(ended());
    EXPECT_TRUE(*result);
    // The handler may have run before the window is gone, so its closing is waited for separately.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !controller->ratingWindow(); })) << "the window closes by itself";

    ASSERT_TRUE(show(site.url(QStringLiteral("/cookie.html"))));
    ASSERT_TRUE(pageShown());
    const QList<platform::HttpRequest> asked = site.requestsFor("/cookie.html");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().header("Cookie"), QByteArray()) << "a cookie of the last showing was sent";
    // This is the counterpart of the check above: it proves that /survey.html did set a cookie and
    // that the window sent it back. Otherwise an empty header in the second showing would prove
    // nothing.
    EXPECT_EQ(site.requestsFor("/survey-thanks").first().header("Cookie"), QByteArray("session=first-visit"))
        << "within one showing the cookie is kept";
    // The second showing is ended too, so that its handler runs while the fixture it writes to
    // still exists.
    controller->ratingWindow()->close();
    ASSERT_TRUE(ended());
}

TEST_F(SurveyWindow, ClosingOverTheSurveyOrOverAPageThatCannotBeReachedIsNotCompleted)
{
    const QUrl unreachable = TestWebPages::closedPortUrl();
    for (const QUrl &address : { site.url(QStringLiteral("/survey.html")), unreachable }) {
        SCOPED_TRACE(address.toString().toStdString());
        ASSERT_TRUE(show(address));
        // pageShown() cannot serve both addresses, because the indicator never goes away for the
        // unreachable one. The address is compared as well, since a view that has not begun to
        // load is not loading either.
        ASSERT_TRUE(testsupport::processEventsUntil(
            [&] { return controller->webView()->url() == address && !controller->webView()->isLoading(); }, 60s));
        // The indicator stays over a page that never showed.
        EXPECT_EQ(controller->isProgressShown(), address == unreachable);
        ASSERT_TRUE(controller->closeButton());
        EXPECT_TRUE(controller->closeButton()->isVisible());
        QTest::mouseClick(controller->closeButton(), Qt::LeftButton);
        ASSERT_TRUE(ended());
        EXPECT_FALSE(*result);
    }
}

TEST_F(SurveyWindow, TheServersCompletionAddressesCountAndLinksToOtherSitesOpenInTheBrowser)
{
    // Set before show(), because the controller asks the survey server for this list ahead of the
    // survey page.
    site.answer = { { QStringLiteral("SurveyCompletionURLListKey"), QVariantList { QStringLiteral("/all-done") } } };
    // The recorder must be in place before the page loads: /links.html clicks its own link by
    // script, with no further step from the test.
    RecordingWorkspace::Scope workspace;
    ASSERT_TRUE(show(site.url(QStringLiteral("/links.html"))));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !workspace.opened.urls.isEmpty(); }, 60s));
    EXPECT_EQ(workspace.opened.urls.first().host(), QStringLiteral("localhost"));
    EXPECT_TRUE(site.requestsFor("/elsewhere.html").isEmpty()) << "the other site was loaded in the survey";
    // The address from the settings comes first and the server's entries are added after it, not
    // put in its place.
    EXPECT_EQ(controller->surveyCompletionURLs(),
              (QStringList { site.settings().completionURL, QStringLiteral("/all-done") }));

    // The server's entry is a bare path, yet it matches a full address with a query.
    controller->webView()->load(site.url(QStringLiteral("/all-done?ref=2")));
    ASSERT_TRUE(ended());
    EXPECT_TRUE(*result);
}

TEST_F(SurveyWindow, AFailingSurveyServerLeavesTheThankYouPageAlone)
{
    // The answer below is a well-formed list, so the status of 500 is the one reason for it to be
    // ignored.
    site.answerStatus = 500;
    site.answer = { { QStringLiteral("SurveyCompletionURLListKey"), QVariantList { QStringLiteral("/all-done") } } };
    ASSERT_TRUE(show(site.url(QStringLiteral("/survey.html"))));
    ASSERT_TRUE(pageShown()) << "the survey page is loaded all the same";
    EXPECT_EQ(controller->surveyCompletionURLs(), QStringList { site.settings().completionURL });
    controller->ratingWindow()->close();
    ASSERT_TRUE(ended());
    EXPECT_FALSE(*result);
}
