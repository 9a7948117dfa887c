// The blog's sign-in with the real program: Sign In in the Sharing
// preferences against a blog service of the test's own on 127.0.0.1, the
// browser (played by the test) following the service's pages to the
// program's callback address, which reaches the running program as the
// desktop hands it over, by a second start of the program with the address;
// the account after the program starts again.

#include "OutputRoadSession.h"

#include "FakeBlogService.h"

#include "testsupport/BrowserStandIn.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

const QString kBlogAccountName = QStringLiteral("My Tumblr Account");

class OutputRoadBlog : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isReady());
        blogs.blogs = QJsonArray { QJsonObject { { QStringLiteral("name"), QStringLiteral("walker") },
                                                 { QStringLiteral("url"), QStringLiteral("https://walker.example.org/") },
                                                 { QStringLiteral("title"), QStringLiteral("Walker") } } };
        programtest::writeSettings(QStringLiteral("com.quenfield.Pixmosa"),
                                   { { QStringLiteral("PostlarkOAuthURL"), blogs.oauthBase().toString() },
                                     { QStringLiteral("PostlarkAPIURL"), blogs.apiBase().toString() } });
        ASSERT_TRUE(session.desktop().publishAccessibleWidgets());
    }

    // Sign In clicked on the blog's account in the Sharing preferences; the
    // sign-in page the program asked the desktop to open, once it did.
    QUrl startSignIn()
    {
        if (!session.openSharing() || !session.clickWidget(QStringLiteral("Sharing"), kBlogAccountName, QStringLiteral("list item")))
            return {};
        const qsizetype openedBefore = session.desktop().openedAddresses().size();
        if (!session.clickWidget(QStringLiteral("Sharing"), QStringLiteral("Sign In"), QStringLiteral("push button")))
            return {};
        QUrl page;
        testsupport::processEventsUntil([&] {
            const QStringList opened = session.desktop().openedAddresses();
            if (opened.size() > openedBefore)
                page = QUrl(opened.last());
            return page.isValid();
        });
        return page;
    }

    // Whether the program's output after its first characters comes to say the text.
    bool saysAfter(qsizetype from, const QString &text)
    {
        return testsupport::processEventsUntil([&] { return session.mainOutput().mid(from).contains(text); });
    }

    bool keyringHolds(const QByteArray &text) const
    {
        for (const FakeSecretService::Item &item : session.keyring().items()) {
            if (item.secret.contains(text))
                return true;
        }
        return false;
    }

    FakeBlogService blogs;
    BrowserStandIn browser;
    OutputRoadSession session;
};

QString callbackWithToken(const QString &token, const QString &verifier)
{
    QUrl callback(QStringLiteral("pixmosatumblr://oauth/callback"));
    callback.setQuery(QUrlQuery { { QStringLiteral("oauth_token"), token }, { QStringLiteral("oauth_verifier"), verifier } });
    return QString::fromLatin1(callback.toEncoded());
}

} // namespace

// A callback that answers another sign-in, handed over while the user is
// still in the browser, changes nothing; the browser's own callback then
// signs the account in, its session kept in the keyring and not in the
// settings, and still signed in when the program starts again.
TEST_F(OutputRoadBlog, TheBrowsersCallbackSignsInAndAnotherTokensIsIgnored)
{
    session.beginStep(QStringLiteral("start"));
    ASSERT_TRUE(session.startWithTheTestPicture()) << qPrintable(session.mainOutput());

    session.beginStep(QStringLiteral("sign-in-page"));
    const QUrl page = startSignIn();
    ASSERT_TRUE(page.isValid()) << qPrintable(session.mainOutput());
    EXPECT_EQ(page.adjusted(QUrl::RemoveQuery), blogs.oauthBase().resolved(QUrl(QStringLiteral("authorize"))));
    const QString requestToken = blogs.requestToken;
    ASSERT_FALSE(requestToken.isEmpty());
    EXPECT_EQ(QUrlQuery(page).queryItemValue(QStringLiteral("oauth_token")), requestToken);

    session.beginStep(QStringLiteral("other-callback"));
    qsizetype said = session.mainOutput().size();
    ASSERT_TRUE(session.handOver({ callbackWithToken(QStringLiteral("request-of-another"), blogs.verifier) }));
    EXPECT_TRUE(saysAfter(said, QStringLiteral("A sign-in callback that answers no pending sign-in was ignored"))) << qPrintable(session.mainOutput());
    EXPECT_TRUE(session.widgetShows(QStringLiteral("Sharing"), QStringLiteral("Sign In"), QStringLiteral("push button")));
    EXPECT_EQ(blogs.requestToken, requestToken) << "no other request token was asked for";
    EXPECT_FALSE(keyringHolds(blogs.accessToken.toUtf8()));

    session.beginStep(QStringLiteral("browser-callback"));
    browser.follow(page);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !browser.handedToTheDesktop.isEmpty(); }));
    const QUrl callback = browser.handedToTheDesktop.first();
    EXPECT_EQ(callback.scheme(), QStringLiteral("pixmosatumblr"));
    ASSERT_TRUE(session.handOver({ QString::fromLatin1(callback.toEncoded()) }));
    ASSERT_TRUE(session.widgetShows(QStringLiteral("Sharing"), QStringLiteral("Sign Out"), QStringLiteral("push button")))
        << qPrintable(session.mainOutput()) << qPrintable(blogs.refused.join(u' '));
    session.saveScreenshot(QStringLiteral("sharing-blog"), session.sharingFrame());
    EXPECT_TRUE(blogs.refused.isEmpty()) << qPrintable(blogs.refused.join(u' '));
    EXPECT_TRUE(keyringHolds(blogs.accessSecret.toUtf8()));
    ASSERT_TRUE(session.closeSharing());

    session.beginStep(QStringLiteral("restart"));
    ASSERT_TRUE(session.quitMain()) << qPrintable(session.mainOutput());
    EXPECT_EQ(session.settingsFileHolding(blogs.accessSecret.toUtf8()), QString());
    ASSERT_TRUE(session.startAgain()) << qPrintable(session.mainOutput());
    ASSERT_TRUE(session.openSharing());
    ASSERT_TRUE(session.clickWidget(QStringLiteral("Sharing"), kBlogAccountName, QStringLiteral("list item")));
    EXPECT_TRUE(session.widgetShows(QStringLiteral("Sharing"), QStringLiteral("Sign Out"), QStringLiteral("push button")));
    ASSERT_TRUE(session.closeSharing());
    EXPECT_TRUE(session.quitMain()) << qPrintable(session.mainOutput());
}
