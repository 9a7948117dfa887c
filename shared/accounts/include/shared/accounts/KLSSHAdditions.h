#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The small text operations of the SFTP support: literal substring and
// prefix tests, remote permissions and sizes as a listing shows them, the
// tilde of a remote path, bytes of an unstated encoding, argument splitting,
// the words of file types and the version of the system's SSH client.
class KLSSHAdditions
{
public:
    KLSSHAdditions() = delete;

    // Literal, character by character; an empty substring is never contained.
    static bool containsString(const QString &text, const QString &substring, bool caseInsensitive = false);
    // Ignoring case; an empty prefix never begins a text.
    static bool beginsWithString(const QString &text, const QString &prefix);
    // "hh:mm:ss" of a number of seconds.
    static QString clockStringFromInteger(qint64 seconds);
    // "drwxr-xr-x" of an octal mode of 4, 6 or 7 digits ("040755").
    static QString stringRepresentationOfOctalMode(const QString &octalMode);
    // The type character of the leading digits of a mode ("04" → "d").
    static QString objectTypeFromOctalRepresentation(const QString &typeDigits);
    // A remote path with its "~" or "~user" resolved against the home folder.
    static QString stringByExpandingTildeInRemotePath(const QString &path, const QString &home);
    // "512 B  ", "2 KB  ", "1.00 MB  " of a decimal byte count.
    static QString descriptiveSizeString(const QString &bytes);
    // The path with a backslash before blanks, quotes, "[" and backslashes,
    // for display only: never handed to a shell.
    static QString escapedPathString(const QString &path);
    // Bytes from a server that names no encoding: UTF-8, else ISO 8859-1's
    // neighbours in their order of use; an empty text for no bytes.
    static QString stringWithBytesOfUnknownEncoding(const QByteArray &bytes);
    // The words of a text split at blanks, tabs and line ends.
    static QStringList splitArguments(const QString &text);
    // The word of a listing's type character ("d" → "directory").
    static QString typeForChar(QChar type);
    // The generation of the "ssh" on PATH, from what "ssh -V" writes: 0 for
    // OpenSSH before 3.5, 1 before 3.9, 2 from 3.9 on, 255 for SSH Secure
    // Shell; -1 without a client or for anything else.
    static int sshversion();
    // The same of the client's words.
    static int sshVersionOfOutput(const QByteArray &output);
};
