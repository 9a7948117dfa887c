#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QVariantList>

#include <optional>

// The description of a failure whose picture was not there to upload.
inline const QString kImageNotFoundError = QStringLiteral("ImageNotFoundError");

// The texts a user sees for a failed site request, chosen by the site, the
// request type (1 sign in, 5 upload, 7 change directory, 8 new folder) and
// the error's code, domain or description. Every text is a key of the
// "Publishing" string table, formatted with the program's name (A), the
// site's name (S) or the error's code (C) where the key takes them; an SFTP
// server whose key changed or was not trusted is named with its keys. Each
// site's descriptor (KLSiteDescriptor) composes its texts of the rules here;
// a site none describes leaves the texts as they were.
class KLErrorUtility
{
public:
    struct Texts
    {
        QString title;
        QString message;
    };

    // The site's texts, through its descriptor.
    static void setErrorMessage(Texts &texts, const platform::Error &error, const QString &siteId, qint64 requestType);
    // The message of one row of the list of failed uploads.
    static void setUploadErrorMessage(QString &message, const platform::Error &error, const QString &siteId);

    // The rules the sites' descriptors compose their texts of.
    struct PhotoSiteRules
    {
        bool invalidAuthOnSignIn = true;               // a sign-in refused as "InvalidAuthError" has texts of its own
        std::optional<qint64> permissionDeniedCode {}; // a refused permission told by this code, not by its description
    };
    // A photo or note site's texts of a sign-in, and of the failures it names
    // by their description; none for the rest.
    static std::optional<Texts> photoSiteRequestTexts(const platform::Error &error, qint64 type, const QString &site, const PhotoSiteRules &rules);
    static Texts networkTexts(const QString &site);
    static Texts folderConflictTexts();
    static Texts internalErrorTexts(qint64 code, const QString &site);
    static Texts authInternalErrorTexts(qint64 code, const QString &site);
    static Texts youTubeTexts(const platform::Error &error, qint64 requestType);
    static Texts ftpTexts(const platform::Error &error, qint64 requestType);
    static Texts sftpTexts(const platform::Error &error, qint64 requestType);
    static QString youTubeUploadMessage(const platform::Error &error);
    static QString ftpUploadMessage(const platform::Error &error);
    static QString sftpUploadMessage(const platform::Error &error);
    // The host cannot be reached or there is no connection to the internet.
    static bool isUnreachable(qint64 code);
    static void logErrorCode(const QString &site, qint64 code);
    // A key of the "Publishing" table, formatted with the arguments when there are any.
    static QString text(const QString &key, const QVariantList &arguments = {});
    static Texts pair(const QString &title, const QString &message, const QVariantList &arguments = {});
};
