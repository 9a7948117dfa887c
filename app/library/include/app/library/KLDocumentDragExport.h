#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class KLDocument;

// The files a drag of documents out of the library hands to programs that
// take a list of files: each image document written in the drag-out format
// ("DefaultDragOutFormat"), before the drag starts, into a private folder of
// this drag only, one file per document under its name made safe and unique;
// each unedited movie as its recording itself (a drag out only copies).
// Edited movies are not among them: they are rendered only once a drop
// target has named the folder they go to. The folder of the previous drag
// goes when the next one starts. Main thread.
class KLDocumentDragExport
{
public:
    // The files' addresses, in the order of the documents.
    QList<QUrl> exportDocuments(const QList<std::shared_ptr<KLDocument>> &documents);
    // The first picture written by the last export and its MIME type, when
    // that is a type image programs take as such (PNG, JPEG); empty otherwise.
    const QByteArray &firstPicture() const { return mFirstPicture; }
    const QString &firstPictureType() const { return mFirstPictureType; }

private:
    QString writeImage(const std::shared_ptr<KLDocument> &document);
    QString offerRecording(const std::shared_ptr<KLDocument> &document);
    QString uniquePath(const QString &documentName, const QString &extension) const;

    std::unique_ptr<QTemporaryDir> mFolder;
    QByteArray mFirstPicture;
    QString mFirstPictureType;
};
