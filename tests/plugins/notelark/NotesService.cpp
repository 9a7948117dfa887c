#include "NotesService.h"

#include "KLNotelarkBuildSettings.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/network/HttpClient.h"
#include "platform/network/HttpTransfer.h"
#include "testsupport/EventLoopWait.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

NotesService::NotesService()
{
    // The child's errors go to the test's own error output, which leaves its standard output free
    // for the port line.
    mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mProcess.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(PIXMOSA_NOTES_SERVICE_SCRIPT), QStringLiteral(PIXMOSA_EVERNOTE_CONSUMER_KEY), QStringLiteral(PIXMOSA_EVERNOTE_CONSUMER_SECRET) });
    // One wait may end with only part of a line, so this repeats until a whole line is there or
    // the child has ended. A child that ended without printing leaves an empty line, which reads
    // as port 0.
    while (!mProcess.canReadLine() && mProcess.state() != QProcess::NotRunning)
        mProcess.waitForReadyRead(-1);
    mPort = mProcess.readLine().trimmed().toInt();
}

NotesService::~NotesService()
{
    mProcess.kill();
    mProcess.waitForFinished(-1);
}

QUrl NotesService::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(mPort).arg(path));
}

bool NotesService::pointThePluginHere() const
{
    return platform::UserDefaults::standardUserDefaults().setObject(url({}).toString(), QStringLiteral("NotelarkServiceURL")).isNull();
}

QJsonObject NotesService::state() const
{
    // A failed fetch gives an empty body, which parses to an empty object instead of an error.
    return QJsonDocument::fromJson(fetch(QByteArrayLiteral("GET"), url(QStringLiteral("test/state")))).object();
}

void NotesService::failShares() const
{
    fetch(QByteArrayLiteral("POST"), url(QStringLiteral("test/fail-share")));
}

QByteArray NotesService::fetch(const QByteArray &method, const QUrl &address)
{
    QObject owner;
    platform::HttpClientRequest request = platform::HttpClientRequest::get(address);
    request.method = method;
    platform::HttpTransfer *transfer = platform::HttpClient::shared().send(request, &owner);
    // EXPECT, not ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return transfer->isFinished(); }));
    return transfer->result().ok() ? transfer->result()->body : QByteArray();
}

platform::Error FollowingBrowser::openURL(const QUrl &url)
{
    mOpened.append(url);
    // The address is already recorded, so a browser told not to follow still shows what it was
    // asked to open.
    if (mFollows) {
        platform::HttpTransfer *transfer = platform::HttpClient::shared().send(platform::HttpClientRequest::get(url), &mOwner);
        QObject::connect(transfer, &platform::HttpTransfer::finished, transfer, &QObject::deleteLater);
    }
    return {};
}

PluginSiteSurroundings::PluginSiteSurroundings(bool browserFollows)
{
    mGlobals.setEnvironment("http_proxy", "http://127.0.0.1:9");
    mGlobals.setEnvironment("no_proxy", "127.0.0.1");
    auto browser = std::make_unique<FollowingBrowser>(opened);
    browser->setFollows(browserFollows);
    platform::Workspace::setShared(std::move(browser));
}

PluginSiteSurroundings::~PluginSiteSurroundings()
{
    // The browser holds a reference to the list of opened addresses, so it is taken away before
    // that list is destroyed.
    platform::Workspace::setShared(nullptr);
}
