#pragma once

#include <QString>
#include <QVariantMap>

// The public links of the files an FTP or SFTP account uploaded: the web
// address the user gave for the server ("WebAddress"; the server's own
// address under its scheme when there is none), the remote folder when the
// account asks for it ("AppendPathsToBaseURL"), and the file's name. Each
// path component is percent-encoded, so that a name with a space, a "#" or
// a letter outside ASCII gives a link that opens.
class KLFtpSftpUtility
{
public:
    KLFtpSftpUtility() = delete;

    // The upload's result (document key → remote path of its file, and
    // "FilePath" → the remote folder) with each path replaced by its link,
    // and the folder's link under kAlbumURL.
    static QVariantMap successInfoModifiedWithWebAddress(const QVariantMap &result, const QVariantMap &accountInfo);
};
