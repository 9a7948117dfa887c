#pragma once

#include "platform/foundation/Error.h"

#include <QString>

// The texts a user sees for a failed site request, chosen by the site, the
// request type (1 sign in, 5 upload, 7 change directory, 8 new folder) and
// the error's code, domain or description. Every text is a key of the
// "Publishing" string table, formatted with the program's name (A), the
// site's name (S) or the error's code (C) where the key takes them; an SFTP
// server whose key changed or was not trusted is named with its keys. A site
// outside the table leaves the texts as they were.
class KLErrorUtility
{
public:
    struct Texts
    {
        QString title;
        QString message;
    };

    static void setErrorMessage(Texts &texts, const platform::Error &error, const QString &siteId, qint64 requestType);
    // The message of one row of the list of failed uploads.
    static void setUploadErrorMessage(QString &message, const platform::Error &error, const QString &siteId);

private:
    static Texts photoSiteTexts(const platform::Error &error, const QString &siteId, qint64 requestType);
    static Texts youTubeTexts(const platform::Error &error, qint64 requestType);
    static Texts ftpTexts(const platform::Error &error, qint64 requestType);
    static Texts sftpTexts(const platform::Error &error, qint64 requestType);
    static QString photoSiteUploadMessage(const platform::Error &error, const QString &siteId);
    static QString serverUploadMessage(const platform::Error &error, const QString &siteId);
};
