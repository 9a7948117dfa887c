#pragma once

#include "platform/foundation/Error.h"

#include <QImage>
#include <QString>

// The work of importing one file that runs off the main thread: what kind of
// file it is, its picture read within the image reader's limits, and a
// document bundle copied into a staging folder of the library. A bundle is
// outside input: one that holds a symbolic link, or a summary, description
// or image beyond the size limits, is refused whole.
//
// Errors: kImportErrorDomain ("Import Error") code 0 for a file that cannot
// be imported, kDiskFullErrorDomain ("QFDiskFullErrorDomain") code 7777 when
// the library's volume has no room.
class KLFileImportRequest
{
public:
    enum class Kind { Bundle,
                      Movie,
                      Image,
                      Unsupported };

    static constexpr qint64 kMinimumSpaceForRecording = 67108864;
    static constexpr qint64 kDiskFullErrorCode = 7777;
    static constexpr qint64 kImportErrorCode = 0;
    static constexpr qint64 kMaximumImageFileBytes = qint64(512) * 1024 * 1024;
    static constexpr qint64 kMaximumPlistBytes = qint64(4) * 1024 * 1024;
    static constexpr qint64 kMaximumXmlBytes = qint64(64) * 1024 * 1024;

    // A document bundle (a folder of a document extension), a movie (a
    // regular file of a movie or sound extension, as written: a sound file
    // is read as a movie and refused for its lack of pictures) or any other
    // regular file, taken as an image; symbolic links are never followed.
    static Kind kindOfPath(const QString &path);

    // An image file read once and decoded once.
    struct Picture
    {
        QImage image; // upright
        // The file's bytes when they can stand for the picture as they are:
        // a JPEG or PNG that shows upright as stored. Empty otherwise.
        QByteArray ownBytes;
        // The document's thumbnail reduced from the pixels; null when the
        // document is to draw its own.
        QImage thumbnail;
    };
    // An error for a file beyond the limits or no image.
    static platform::Result<Picture> readImage(const QString &path);
    // The movie's first frame for its thumbnail, or why the file is no movie
    // the program can show: the movie layer cannot read it, it holds no
    // pictures, or they cannot be decoded.
    static platform::Result<QImage> readMovie(const QString &path);
    // Copies the bundle to stagedPath (where nothing may be), or refuses it.
    // A bundle of the earlier product is converted on the way, whole or not
    // at all.
    static platform::Error stageBundle(const QString &bundlePath, const QString &stagedPath);
    // DiskFullError when the volume of the library keeps less than the
    // minimum free (or less than `bytes` beyond it).
    static platform::Error checkDiskSpace(const QString &packagePath, qint64 bytes = 0);

    static platform::Error importError(const QString &reason);
    static platform::Error diskFullError();
    static bool isDiskFull(const platform::Error &error);
};

inline const QString kImportErrorDomain = QStringLiteral("Import Error");
inline const QString kDiskFullErrorDomain = QStringLiteral("QFDiskFullErrorDomain");
