#pragma once

#include "platform/network/FtpClient.h"
#include "shared/sitecontract/KLSiteRequestBase.h"

#include <optional>

// One request of the FTP site, done with a session of its own on the thread
// that performs it. The server comes from the request's information:
// "ProtocolURL" (a host, optionally "ftp://" or, for explicit TLS, "ftpes://"
// before it), "ProtocolPortNumber" (21 when 0 or absent), "UserName" and
// "password".
//  - sign-in (1): {"HomeDirectory": the folder the server logs the user into};
//  - upload (5) of "PublishImageUrl" into "FilePath" (relative to the login
//    folder), under its file name made one safe component:
//    {"PublishDocument": key, key: the file's remote path, "FilePath": the folder};
//  - listing (7) of "FilePath": {"FilePath", "FileList": [{"ResourceName",
//    "ResourcePermission", "ResourceDirectory"}]};
//  - new folder (8) "DirectoryName" in "FilePath": {"FilePath": the new folder}.
// Errors carry the codes the FTP site's texts know: libcurl's (6, 7 and 28
// the network, 67 the sign-in refused, 9 access denied, 25 the upload
// refused), -550 for a folder or file the server does not have (reply 550),
// 553 (domain "553") for a name the server or the client refuses.
class KLFTPRequest : public KLSiteRequestBase
{
public:
    static bool servesType(qint64 requestType);
    // The server of the information, or none when it names no host.
    static std::optional<platform::FtpServer> serverOf(const QVariantMap &info);
    // The site's form of a client error.
    static platform::Error siteError(const platform::Error &error);

    void performRequest() override;
    void cancelRequest() override;

private:
    void perform(platform::FtpClient &client, const QVariantMap &info);
    void upload(platform::FtpClient &client, const QVariantMap &info);
    void list(platform::FtpClient &client, const QVariantMap &info);
    void createFolder(platform::FtpClient &client, const QVariantMap &info);
    // Reports the failure unless the request was cancelled meanwhile.
    void fail(const platform::Error &error);

    std::atomic<bool> mCancelled { false };
};
