/*
 * Answers the sign-in, listing, folder and resumable upload requests of a Drive client from a
 * loopback HTTP server, with its state held in memory. A sign-in goes from /auth, which hands out
 * a code bound to a PKCE challenge, to /token, which trades the code for tokens; requests to other
 * paths need an access token issued that way. A POST opens an upload session, PUTs fill it, and
 * its file joins the stored ones once the announced size is reached. One counter numbers codes,
 * tokens, files and sessions alike. Switches and a queue of faults let a test have answers forged
 * or broken.
 */
#include "testsupport/DriveTestService.h"

#include "platform/foundation/UserDefaults.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

const QString kFolderType = QStringLiteral("application/vnd.google-apps.folder");

// Full decoding makes an address passed as a parameter, such as redirect_uri, parse and compare as
// plain text. A plus sign stays a plus sign, and a missing name gives an empty string.
QString queryValue(const QUrlQuery &query, const QString &name)
{
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

// The S256 method of PKCE: the SHA-256 digest in base64url without padding, so 32 bytes become 43
// characters. With padding or the ordinary alphabet, no client's challenge would match.
QString challengeOf(const QString &verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QJsonObject jsonOf(const DriveTestService::File &file)
{
    return { { QStringLiteral("id"), file.id },
             { QStringLiteral("name"), file.name },
             { QStringLiteral("mimeType"), file.mimeType },
             { QStringLiteral("webViewLink"), file.webViewLink } };
}

platform::HttpResponse jsonResponse(int status, const QJsonObject &object)
{
    platform::HttpResponse response;
    response.status = status;
    response.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return response;
}

} // namespace

// Port 0 has the system choose a free port, so port() and url() mean something only once the
// server has started. The handler holds this object's address, so the service must stay where it
// was built.
DriveTestService::DriveTestService()
    : mServer(std::make_unique<platform::LoopbackHttpServer>(
        0, platform::HttpRequestParser::Limits { 16 * 1024, 16 * 1024 * 1024 },
        [this](const platform::HttpRequest &request) { return handle(request); }))
{
    const platform::Error error = mServer->start();
    // A failed start marks the test as failed but does not end it; the constructor still returns.
    EXPECT_FALSE(error) << error.localizedDescription().toStdString();
}

DriveTestService::~DriveTestService() = default;

quint16 DriveTestService::port() const
{
    return mServer->port();
}

void DriveTestService::stop()
{
    mServer->stop();
}

// The path follows the port directly, so it has to begin with a slash. An empty one gives the bare
// origin, from which startUpload() takes host and port.
QUrl DriveTestService::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

// Points the client at this service through the process's standard defaults. The addresses contain
// the port, so they hold for this instance only.
void DriveTestService::configureDefaults() const
{
    platform::UserDefaults &defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(url(QStringLiteral("/auth")).toString(), QStringLiteral("DrivelarkAuthorizationURL")).ignore("a string is always stored");
    defaults.setObject(url(QStringLiteral("/token")).toString(), QStringLiteral("DrivelarkTokenURL")).ignore("a string is always stored");
    defaults.setObject(url(QStringLiteral("/drive/v3")).toString(), QStringLiteral("DrivelarkAPIURL")).ignore("a string is always stored");
    defaults.setObject(url(QStringLiteral("/upload/drive/v3")).toString(), QStringLiteral("DrivelarkUploadURL")).ignore("a string is always stored");
}

// Finds finished uploads and folders, not sessions still being filled; of several files with one
// name the first stored wins. The pointer leads into mFiles, so use it before the next request or
// removeUploads() changes that list.
const DriveTestService::File *DriveTestService::fileNamed(const QString &name) const
{
    for (const File &file : mFiles) {
        if (file.name == name)
            return &file;
    }
    return nullptr;
}

// Folders stay, so a folder id the client remembers remains listed. Upload sessions are left alone
// too, and one already finished does not put its file back.
void DriveTestService::removeUploads()
{
    mFiles.removeIf([](const File &file) { return file.mimeType != kFolderType; });
}

platform::HttpResponse DriveTestService::handle(const platform::HttpRequest &request)
{
    const QUrl target(QString::fromLatin1(request.target));
    const QString path = target.path();
    if (path == QLatin1String("/auth") && request.method == "GET")
        return authorize(target);
    if (path == QLatin1String("/token") && request.method == "POST")
        return token(request.body);
    // Checked only after /auth and /token, since a client has no access token yet when it calls
    // those.
    if (!isSignedIn(request))
        return jsonResponse(401, { { QStringLiteral("error"), QJsonObject { { QStringLiteral("message"), QStringLiteral("Invalid Credentials") } } } });
    if (path == QLatin1String("/drive/v3/files") && request.method == "GET")
        return list(target);
    if (path == QLatin1String("/drive/v3/files") && request.method == "POST")
        return createFolder(request.body);
    // Opening a session and filling it share one path; the method and this id tell them apart. A
    // PUT with an unknown id falls through to the 404.
    const QString uploadId = queryValue(QUrlQuery(target), QStringLiteral("upload_id"));
    if (path == QLatin1String("/upload/drive/v3/files") && request.method == "POST")
        return startUpload(request);
    if (path == QLatin1String("/upload/drive/v3/files") && request.method == "PUT" && mUploads.contains(uploadId))
        return putPiece(request, uploadId);
    return platform::HttpResponse::error(404, QStringLiteral("not found"));
}

// Stands for the consent page and the user's approval at once: a valid request is redirected
// straight back with a code.
platform::HttpResponse DriveTestService::authorize(const QUrl &target)
{
    const QUrlQuery query(target);
    QUrl redirect(queryValue(query, QStringLiteral("redirect_uri")));
    // The host is compared as text, so a redirect to "localhost" is refused as well.
    if (redirect.scheme() != QLatin1String("http") || redirect.host() != QLatin1String("127.0.0.1")
        || queryValue(query, QStringLiteral("code_challenge_method")) != QLatin1String("S256")
        || queryValue(query, QStringLiteral("response_type")) != QLatin1String("code"))
        return platform::HttpResponse::error(400, QStringLiteral("bad authorization request"));
    const QString code = QStringLiteral("code%1").arg(mNextId++);
    const QString challenge = queryValue(query, QStringLiteral("code_challenge"));
    // Hashing the challenge once more makes the verifier check in token() fail later, as if the
    // challenge had been changed on its way. The redirect address is stored before the answer's
    // query is set on it, because token() compares it with the one the client sent.
    mGrants.insert(code, { mAlterChallenges ? challengeOf(challenge) : challenge, redirect.toString() });
    QUrlQuery answer;
    answer.addQueryItem(QStringLiteral("code"), code);
    answer.addQueryItem(QStringLiteral("state"), mForgeState ? QStringLiteral("forged") : queryValue(query, QStringLiteral("state")));
    redirect.setQuery(answer);
    platform::HttpResponse response;
    response.status = 302;
    response.headers.set("Location", redirect.toEncoded());
    return response;
}

// Adds to the issued tokens without withdrawing earlier ones, so the previous access token still
// works after a refresh.
QString DriveTestService::issueAccessToken()
{
    const QString accessToken = QStringLiteral("drive-access-token-%1").arg(mNextId++);
    mAccessTokens.insert(accessToken);
    return accessToken;
}

platform::HttpResponse DriveTestService::token(const QByteArray &body)
{
    const QUrlQuery form(QString::fromLatin1(body));
    const QString grantType = queryValue(form, QStringLiteral("grant_type"));
    // Counted before any check, so refused requests count too.
    ++mTokenRequests[grantType];
    const platform::HttpResponse refused = jsonResponse(400, { { QStringLiteral("error"), QStringLiteral("invalid_grant") } });
    QJsonObject answer;
    if (grantType == QLatin1String("authorization_code")) {
        // Taking the grant out makes a code good for one attempt, even a failed one. An unknown
        // code yields an empty grant, which the test for an empty challenge refuses.
        const Grant grant = mGrants.take(queryValue(form, QStringLiteral("code")));
        if (grant.challenge.isEmpty() || grant.redirectUri != queryValue(form, QStringLiteral("redirect_uri"))
            || challengeOf(queryValue(form, QStringLiteral("code_verifier"))) != grant.challenge)
            return refused;
        const QString refreshToken = QStringLiteral("drive-refresh-token-%1").arg(mNextId++);
        mRefreshTokens.insert(refreshToken);
        // Only the code exchange hands out a refresh token; a refresh leaves the client with the
        // one it has.
        answer.insert(QStringLiteral("refresh_token"), refreshToken);
    } else if (grantType != QLatin1String("refresh_token") || !mRefreshTokens.contains(queryValue(form, QStringLiteral("refresh_token")))) {
        return refused;
    }
    answer.insert(QStringLiteral("access_token"), issueAccessToken());
    // The lifetime is only told to the client; isSignedIn() does not measure it.
    answer.insert(QStringLiteral("expires_in"), mTokenLifetime);
    answer.insert(QStringLiteral("token_type"), QStringLiteral("Bearer"));
    return jsonResponse(200, answer);
}

bool DriveTestService::isSignedIn(const platform::HttpRequest &request) const
{
    const QByteArray authorization = request.header("Authorization");
    return authorization.startsWith("Bearer ") && mAccessTokens.contains(QString::fromLatin1(authorization.mid(7)));
}

platform::HttpResponse DriveTestService::list(const QUrl &target)
{
    ++mListRequests;
    const QUrlQuery query(target);
    const QString search = queryValue(query, QStringLiteral("q"));
    // The search is not parsed: these two terms are looked for as exact text, without spaces
    // around the equals sign, and other terms have no effect.
    const bool foldersOnly = search.contains(QStringLiteral("mimeType='%1'").arg(kFolderType));
    const bool untrashedOnly = search.contains(QLatin1String("trashed=false"));
    QList<File> matching;
    for (const File &file : std::as_const(mFiles)) {
        if ((!foldersOnly || file.mimeType == kFolderType) && (!untrashedOnly || !file.trashed))
            matching.append(file);
    }
    // The page token is an index into the matches, and a missing one reads as 0. With 5 matches
    // and pages of 2, the requests start at 0, 2 and 4; the last gives one file and no token, as 4
    // + 2 is not below 5.
    const int first = queryValue(query, QStringLiteral("pageToken")).toInt();
    QJsonArray page;
    for (int index = first; index < std::min<int>(first + mPageSize, matching.size()); ++index)
        page.append(QJsonObject { { QStringLiteral("id"), matching[index].id }, { QStringLiteral("name"), matching[index].name } });
    QJsonObject answer { { QStringLiteral("files"), page } };
    if (first + mPageSize < matching.size())
        answer.insert(QStringLiteral("nextPageToken"), QString::number(first + mPageSize));
    return jsonResponse(200, answer);
}

// Names are not compared, so asking twice for one name makes two folders with their own ids. A
// body that is not a JSON object has no type and gets the 400.
platform::HttpResponse DriveTestService::createFolder(const QByteArray &body)
{
    const QJsonObject metadata = QJsonDocument::fromJson(body).object();
    if (metadata.value(QStringLiteral("mimeType")).toString() != kFolderType)
        return platform::HttpResponse::error(400, QStringLiteral("not a folder"));
    File folder { QStringLiteral("f%1").arg(mNextId++), metadata.value(QStringLiteral("name")).toString(), kFolderType, {}, false, {}, {} };
    mFiles.append(folder);
    return jsonResponse(200, jsonOf(folder));
}

// Opens a session without storing a file: the file waits in mUploads until finished() moves a copy
// to mFiles. File and session get separate ids, "u" and "s" with a number.
platform::HttpResponse DriveTestService::startUpload(const platform::HttpRequest &request)
{
    const QJsonObject metadata = QJsonDocument::fromJson(request.body).object();
    Upload upload;
    upload.file.id = QStringLiteral("u%1").arg(mNextId++);
    upload.file.name = metadata.value(QStringLiteral("name")).toString();
    upload.file.mimeType = metadata.value(QStringLiteral("mimeType")).toString();
    for (const QJsonValue &parent : metadata.value(QStringLiteral("parents")).toArray())
        upload.file.parents.append(parent.toString());
    upload.file.webViewLink = QStringLiteral("https://drive.test/file/d/%1/view").arg(upload.file.id);
    upload.size = request.header("X-Upload-Content-Length").toLongLong();
    const QString uploadId = QStringLiteral("s%1").arg(mNextId++);
    mUploads.insert(uploadId, upload);
    platform::HttpResponse response;
    response.body = "{}";
    // At the address the program reached the service by, as a relay
    // between them passes it on.
    const QByteArray host = request.header("Host");
    response.headers.set("Location", "http://" + (host.isEmpty() ? url({}).authority().toLatin1() : host) + "/upload/drive/v3/files?uploadType=resumable&upload_id=" + uploadId.toLatin1());
    return response;
}

platform::HttpResponse DriveTestService::putPiece(const platform::HttpRequest &request, const QString &uploadId)
{
    // handle() has checked that the session exists, so this lookup adds none.
    Upload &upload = mUploads[uploadId];
    const QByteArray range = request.header("Content-Range");
    const bool isQuery = range.startsWith("bytes */");
    if (isQuery)
        ++mStatusQueries;
    if (!isQuery) {
        ++mPieceRequests;
        // Bytes sent again that the session holds already are let go, as the service does.
        const qint64 first = range.mid(6, range.indexOf('-') - 6).toLongLong();
        const qint64 held = upload.file.content.size();
        // A gap is refused before the queue is looked at, so the next fault stays for a piece that
        // fits.
        if (first > held)
            return platform::HttpResponse::error(400, QStringLiteral("piece out of place"));
        // With 100 bytes held and a piece from "bytes 60-159/200", first is 60; the leading 40
        // bytes are cut and 60 appended, making 160.
        const QByteArray body = request.body.mid(held - first);
        if (!mFaults.isEmpty()) {
            const Fault fault = mFaults.takeFirst();
            platform::HttpResponse response;
            if (fault == Fault::Drop) {
                // Half of the new bytes are kept before the connection drops, so the client has to
                // ask where to resume. The other faults store nothing of the piece.
                upload.file.content.append(body.left(body.size() / 2));
                response.dropConnection = true;
                return response;
            }
            return faultAnswer(fault);
        }
        upload.file.content.append(body);
    }
    // Reached by status queries too, so a client that missed the final answer gets it by asking
    // again.
    if (upload.file.content.size() >= upload.size)
        return finished(upload);
    platform::HttpResponse response;
    response.status = 308;
    response.body.clear();
    // The end of the range is inclusive: 100 bytes held read "bytes=0-99". With nothing held there
    // is no header, as no range can express that.
    if (!upload.file.content.isEmpty())
        response.headers.set("Range", "bytes=0-" + QByteArray::number(upload.file.content.size() - 1));
    return response;
}

// Drop does not come here, since putPiece() handles it itself.
platform::HttpResponse DriveTestService::faultAnswer(Fault fault)
{
    switch (fault) {
    case Fault::QuotaExceeded:
        return jsonResponse(403, { { QStringLiteral("error"), QJsonObject { { QStringLiteral("code"), 403 }, { QStringLiteral("message"), QStringLiteral("The user's Drive storage quota has been exceeded.") } } } });
    case Fault::TooLarge:
        return platform::HttpResponse::error(413, QStringLiteral("too large"));
    case Fault::Garbled: {
        platform::HttpResponse response;
        response.body = QByteArrayLiteral("<html>busy</html>");
        return response;
    }
    default:
        return platform::HttpResponse::error(fault == Fault::Status429 ? 429 : 500, QStringLiteral("try again"));
    }
}

platform::HttpResponse DriveTestService::finished(Upload &upload)
{
    // The flag keeps a repeated last piece or a later query from storing the file twice.
    if (!upload.done) {
        upload.done = true;
        mFiles.append(upload.file);
    }
    return jsonResponse(200, jsonOf(upload.file));
}
