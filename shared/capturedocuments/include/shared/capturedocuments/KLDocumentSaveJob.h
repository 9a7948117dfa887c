#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/XmlElement.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What one save of a document writes, taken from the document on the thread
// that edits it (KLDocument::prepareSave) and written on any other
// (KLDocument::performSave), so that a save never reads the annotations
// while the user changes them. Values only: nothing here refers back to
// the document's objects.
struct KLDocumentSaveJob
{
    // A file of the content write, by its path inside the bundle: an image
    // (encoded as PNG by the write), bytes, or a copy of a file of the bundle.
    struct File
    {
        QString relativePath;
        QImage image;
        QByteArray data;
        QString copyOf;
    };

    QString bundlePath;
    // The document's change count when the job was taken: the document counts
    // as saved afterwards only when nothing changed meanwhile.
    quint64 changeCount = 0;
    bool readOnly = false;

    // The view state, without "KelvanoDocumentState" (the write copies the
    // value of the stored file).
    QVariantMap viewState;

    // Whether the document held unsaved content, and the summary is written.
    bool writesContent = false;
    bool writesSummary = false;
    QVariantMap summary;

    // The content write. A null tree means the content could not be written
    // (a picture without pixels, for one), which fails the save.
    std::shared_ptr<platform::XmlElement> xmlRoot;
    std::vector<File> files;
    // Files of the bundle that no longer belong to the document.
    QStringList removals;
    // Written as "Thumbnail/Thumbnail.png".
    std::optional<QImage> thumbnail;
    // Without a thumbnail, draws one on the writing thread (a movie's first
    // frame, which takes a decoder); a null picture writes none.
    std::function<QImage()> makeThumbnail;

    // The web archive, written after the content whatever its result.
    QByteArray webArchive;
    QString webArchiveFileName;

    // What the document records of the content the job writes (which
    // pictures), handed back to it when the save ends.
    std::any contentRecord;

    // Filled by the write: the first failure, the null error after success.
    platform::Error error;
};
