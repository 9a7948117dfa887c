#pragma once

#include "platform/network/LoopbackHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

// The cloud drive and its OAuth 2 provider, played on 127.0.0.1 for tests:
//  - GET  /auth: the authorization page, which sends the browser straight on
//    to the redirect address (it must be http://127.0.0.1) with a code and
//    the state it was given;
//  - POST /token: codes for tokens (the code, the redirect address and the
//    PKCE verifier against its S256 challenge checked), refresh tokens for
//    access tokens; 400 "invalid_grant" otherwise;
//  - GET  /drive/v3/files: the files the query names, pageSize() a page;
//  - POST /drive/v3/files: a new folder;
//  - POST /upload/drive/v3/files?uploadType=resumable and PUT on the session
//    it answers (at the host the request names): the resumable upload
//    protocol, 308 with the bytes held.
// Every drive call needs a valid access token (401 otherwise). Main thread.
class DriveTestService
{
public:
    // What a piece meets: a cut connection, the service busy or failing, the
    // user's storage full (403), a file too large (413), or an answer that is
    // no JSON.
    enum class Fault { Drop,
                       Status429,
                       Status500,
                       QuotaExceeded,
                       TooLarge,
                       Garbled };

    struct File
    {
        QString id;
        QString name;
        QString mimeType;
        QStringList parents;
        bool trashed = false;
        QByteArray content;
        QString webViewLink;
    };

    DriveTestService();
    ~DriveTestService();

    quint16 port() const;
    // Takes no more connections, as a service that went away.
    void stop();
    QUrl url(const QString &path) const;
    // The plug-in's address settings pointed here.
    void configureDefaults() const;

    // Faults the next data pieces of uploads meet, one each, in order. A
    // dropped piece leaves half of its bytes held.
    void failNextPieces(const QList<Fault> &faults) { mFaults = faults; }
    // Answers the browser with another state than the one it was given.
    void forgeState(bool forge) { mForgeState = forge; }
    // Keeps another challenge than the browser brought, so that the verifier
    // that comes with the code does not match it.
    void alterChallenges(bool alter) { mAlterChallenges = alter; }
    // Lifetime of the access tokens handed out.
    void setTokenLifetime(int seconds) { mTokenLifetime = seconds; }
    // Every access token handed out so far stops working.
    void expireAccessTokens() { mAccessTokens.clear(); }
    void revokeRefreshTokens() { mRefreshTokens.clear(); }
    void setPageSize(int size) { mPageSize = size; }
    // An access token the drive takes from now on, as a sign-in would give.
    QString grantAccessToken() { return issueAccessToken(); }
    // Every file but the folders goes.
    void removeUploads();
    void addFile(const File &file) { mFiles.append(file); }

    const QList<File> &files() const { return mFiles; }
    const File *fileNamed(const QString &name) const;
    int tokenRequests(const QString &grantType) const { return mTokenRequests.value(grantType); }
    int pieceRequests() const { return mPieceRequests; }
    // Asks of a session how much of its file it holds.
    int statusQueries() const { return mStatusQueries; }
    int listRequests() const { return mListRequests; }

private:
    struct Grant
    {
        QString challenge;
        QString redirectUri;
    };
    struct Upload
    {
        File file;
        qint64 size = 0;
        bool done = false;
    };

    platform::HttpResponse handle(const platform::HttpRequest &request);
    platform::HttpResponse authorize(const QUrl &target);
    platform::HttpResponse token(const QByteArray &body);
    platform::HttpResponse list(const QUrl &target);
    platform::HttpResponse createFolder(const QByteArray &body);
    platform::HttpResponse startUpload(const platform::HttpRequest &request);
    platform::HttpResponse putPiece(const platform::HttpRequest &request, const QString &uploadId);
    platform::HttpResponse faultAnswer(Fault fault);
    platform::HttpResponse finished(Upload &upload);
    QString issueAccessToken();
    bool isSignedIn(const platform::HttpRequest &request) const;

    std::unique_ptr<platform::LoopbackHttpServer> mServer;
    QHash<QString, Grant> mGrants;
    QSet<QString> mAccessTokens;
    QSet<QString> mRefreshTokens;
    QHash<QString, Upload> mUploads;
    QList<File> mFiles;
    QList<Fault> mFaults;
    QHash<QString, int> mTokenRequests;
    bool mForgeState = false;
    bool mAlterChallenges = false;
    int mTokenLifetime = 3600;
    int mPageSize = 2;
    int mNextId = 1;
    int mPieceRequests = 0;
    int mStatusQueries = 0;
    int mListRequests = 0;
};
