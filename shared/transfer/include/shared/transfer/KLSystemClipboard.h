#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Files and pictures for other programs, on the system clipboard.
//
// Files go as a URI list ("text/uri-list") and as the file managers' list of
// copied files ("x-special/gnome-copied-files", "copy" and the URIs), so that
// a file manager pastes them as files; the first file, when it is a picture,
// also goes as its own bytes under its own type (a PNG file under
// "image/png", a JPEG under "image/jpeg" …), so that image programs paste the
// picture. No type ever carries the bytes of another.
//
// The files stay where they are until the next copy replaces them or the
// program ends: the program that pastes reads them then. They lie in a
// private folder of the clipboard's own (keepCopiedFilesFolder()), which no
// export's cleanup touches.
//
// The writers add to the content a KLPasteboard declaration began. Main thread.
class KLSystemClipboard
{
public:
    KLSystemClipboard() = delete;

    inline static const QString kUriListType = QStringLiteral("text/uri-list");
    inline static const QString kCopiedFilesType = QStringLiteral("x-special/gnome-copied-files");
    // The picture copyImageToClipboard() writes.
    inline static const QString kAnnotationFileName = QStringLiteral("Pixmosa_Annotation.png");

    static void writeFiles(const QStringList &paths, bool withFirstPicture);
    // The picture as the file kAnnotationFileName in a new private folder
    // and as PNG; an error, and the clipboard as it was, when the file cannot
    // be written.
    static platform::Error copyImageToClipboard(const QImage &image);
    // The folder of the files on the clipboard now; the previous one goes.
    static void keepCopiedFilesFolder(std::unique_ptr<QTemporaryDir> folder);
    static QString copiedFilesFolder();

    // The forms the clipboard gives the files in.
    static QByteArray uriList(const QStringList &paths);
    static QByteArray copiedFilesList(const QStringList &paths);
    // The picture type of the file's content ("image/png" …); empty when it
    // holds no picture other programs paste.
    static QString pictureTypeOfFile(const QString &path);
};
