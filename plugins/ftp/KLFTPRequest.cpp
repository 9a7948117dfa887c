/*
 * Carries out one FTP operation described by a map and reports either a result map or an error.
 * performRequest() turns the map into a server, opens a client for it and lets perform() choose
 * the operation by request type. Client errors pass through siteError() and then fail(). The flag
 * mCancelled is shared by all paths: once it is set, neither a result nor a failure found
 * afterwards is reported. Only an upload looks at it while the client is at work; the other
 * operations look when the client call has returned.
 */
#include "KLFTPRequest.h"

#include "platform/network/RemoteNames.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString kProtocolURLKey = QStringLiteral("ProtocolURL");
const QString kProtocolPortNumberKey = QStringLiteral("ProtocolPortNumber");
constexpr int kDefaultPort = 21;

// "/" joined to name, without a doubled "/".
QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? QString(folder + name) : QString(folder + QLatin1Char('/') + name);
}

} // namespace

// Has to name the same types as the switch in perform(). KLFTPSiteManager asks here before it
// names the request class, so a type missing here is never given to it.
bool KLFTPRequest::servesType(qint64 requestType)
{
    return requestType == kSignInRequestType || requestType == kUploadRequestType || requestType == kChangeDirectoryRequestType
        || requestType == kCreateRemoteFolderRequestType;
}

std::optional<platform::FtpServer> KLFTPRequest::serverOf(const QVariantMap &info)
{
    QString address = info.value(kProtocolURLKey).toString().trimmed();
    platform::FtpServer server;
    // Has to be read before the scheme is cut off below. Another scheme is dropped without
    // changing the server's default.
    if (address.startsWith(QLatin1String("ftpes://"), Qt::CaseInsensitive))
        server.explicitTls = true;
    if (address.contains(QLatin1String("://")))
        address = address.section(QLatin1String("://"), 1);
    // A path after the host is the web address's business, not the server's.
    server.host = address.section(QLatin1Char('/'), 0, 0);
    // The brackets mark an IPv6 address inside a URL and are no part of the host itself.
    if (server.host.startsWith(QLatin1Char('[')) && server.host.endsWith(QLatin1Char(']')))
        server.host = server.host.mid(1, server.host.size() - 2);
    if (server.host.isEmpty())
        return std::nullopt;
    const int port = info.value(kProtocolPortNumberKey).toInt();
    // toInt() gives 0 for an absent or unreadable value, so that ends as 21, and so does a number
    // out of range such as 70000.
    server.port = port > 0 && port <= 65535 ? port : kDefaultPort;
    server.user = info.value(kUserName).toString();
    server.password = info.value(kUserPassword).toString().toUtf8();
    return server;
}

// Maps by the server's reply code first, where one was kept, as it says more than the client's
// code. With no reply the value is 0 and matches none of the tests, so a refused sign-in (67)
// keeps its code in the kFTP domain.
platform::Error KLFTPRequest::siteError(const platform::Error &error)
{
    const int reply = error.userInfo().value(platform::kFtpReplyCodeKey).toInt();
    const QString description = error.localizedDescription();
    // A name the client itself refuses has no server reply, so its own code is tested beside 553.
    if (error.code() == platform::kFtpInvalidNameCode || reply == 553)
        return platform::Error::make(kRemoteFolderNameErrorDomain, kRemoteFolderNameErrorCode, description);
    if (reply == 550)
        return platform::Error::make(kDataMissingDomain, kSourceFileNotFoundErrorCode, description);
    if (reply == 552)
        return platform::Error::make(kFTP, 552, description);
    return platform::Error::make(kFTP, error.code(), description);
}

void KLFTPRequest::performRequest()
{
    KLSiteRequestBase::performRequest();
    const QVariantMap info = requestInfo();
    const std::optional<platform::FtpServer> server = serverOf(info);
    if (!server) {
        fail(platform::Error::make(kPublishRequestErrorDomain, kNoAddressErrorCode, QStringLiteral("The account names no FTP server.")));
        return;
    }
    platform::FtpClient client(*server);
    perform(client, info);
}

void KLFTPRequest::perform(platform::FtpClient &client, const QVariantMap &info)
{
    switch (requestType()) {
    case kSignInRequestType: {
        const auto home = client.homeDirectory();
        if (!home)
            fail(siteError(home.error()));
        else if (!mCancelled.load())
            requestCompletedWithInfo({ { kHomeDirectory, *home } });
        return;
    }
    case kUploadRequestType:
        upload(client, info);
        return;
    case kChangeDirectoryRequestType:
        list(client, info);
        return;
    case kCreateRemoteFolderRequestType:
        createFolder(client, info);
        return;
    // Ends a request of an unknown type with an error, so that its caller is not left waiting.
    default:
        fail(platform::Error::make(kPublishRequestErrorDomain, kRequestTypeNotServedErrorCode, QStringLiteral("The FTP site does not serve this request.")));
    }
}

// With the file "/tmp/a.png" and the folder "/pics", the client gets "pics" and "a.png", and the
// result names "/pics/a.png". An empty folder becomes "/": the client gets an empty relative path
// and the result names "/a.png".
void KLFTPRequest::upload(platform::FtpClient &client, const QVariantMap &info)
{
    const QString local = info.value(kPublishImageUrl).toString();
    // The result below is built from this name, not from the local one, so it names the file as it
    // was sent.
    const QString name = platform::safeRemoteComponent(QFileInfo(local).fileName());
    // The folder is relative to the login folder, whatever its form.
    QString folder = info.value(kFilePath).toString();
    if (folder.isEmpty())
        folder = QStringLiteral("/");
    const QString relative = folder.mid(folder.startsWith(QLatin1Char('/')) ? 1 : 0);
    const platform::Error error = client.upload(local, relative, name, [this](qint64 sent, qint64 total) {
        // False tells the client to give up the transfer; the error that follows is then dropped
        // by fail(), as the flag is set.
        if (mCancelled.load())
            return false;
        // Without a known total there is nothing to divide by, and no progress is reported.
        if (total > 0) {
            setProgress(double(sent) / double(total));
            didCompleteRequestProgress(progress());
        }
        return true;
    });
    if (error) {
        fail(siteError(error));
        return;
    }
    // A cancel may come after the last progress call, when the upload has already succeeded.
    if (mCancelled.load())
        return;
    const QString key = info.value(kPublishDocumentKey).toString();
    // The document key is used twice: as the value of kPublishDocumentKey and as the name under
    // which the remote path is found.
    requestCompletedWithInfo({ { kPublishDocumentKey, key }, { key, joined(folder, name) }, { kFilePath, folder } });
}

void KLFTPRequest::list(platform::FtpClient &client, const QVariantMap &info)
{
    const QString folder = info.value(kFilePath).toString();
    // An empty folder is listed as "/", but the result gives the folder back as it was asked for,
    // empty.
    const auto entries = client.list(folder.isEmpty() ? QStringLiteral("/") : folder);
    if (!entries) {
        fail(siteError(entries.error()));
        return;
    }
    QVariantList files;
    for (const platform::FtpEntry &entry : *entries) {
        files.append(QVariantMap {
            { kResourceName, entry.name }, { kResourcePermission, entry.permissions }, { kResourceDirectory, entry.isDirectory() } });
    }
    if (!mCancelled.load())
        requestCompletedWithInfo({ { kFilePath, folder }, { kFileList, files } });
}

// The name goes to the client as typed; a refusal comes back through siteError() as a folder name
// error. On success "/a" and "b" give "/a/b", and an empty parent gives "/b".
void KLFTPRequest::createFolder(platform::FtpClient &client, const QVariantMap &info)
{
    const QString parent = info.value(kFilePath).toString();
    const QString name = info.value(kDirectoryName).toString();
    if (const platform::Error error = client.createDirectory(parent, name)) {
        fail(siteError(error));
        return;
    }
    if (!mCancelled.load())
        requestCompletedWithInfo({ { kFilePath, joined(parent, name) } });
}

void KLFTPRequest::cancelRequest()
{
    // Set before the base class is told, so whatever that call sets off already finds the request
    // cancelled. It is atomic because the request may be at work on another thread.
    mCancelled.store(true);
    KLSiteRequestBase::cancelRequest();
}

void KLFTPRequest::fail(const platform::Error &error)
{
    if (!mCancelled.load())
        requestFailedWithError(error);
}
