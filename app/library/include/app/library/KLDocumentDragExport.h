#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class KLDocument;

// The files a drag of documents out of the library offers to other
// programs: a picture of every image document, written before the drag
// starts into a private folder of this drag only, one file per document
// under its name made safe and unique. Movies are not offered. The folder of
// the previous drag goes when the next one starts. Main thread.
class KLDocumentDragExport
{
public:
    // The files' addresses, in the order of the documents.
    QList<QUrl> exportImages(const QList<std::shared_ptr<KLDocument>> &documents);
    // PNG of the first picture written by the last export; empty without one.
    const QByteArray &firstPicturePng() const { return mFirstPicturePng; }

private:
    QString uniqueFileName(const QString &documentName) const;

    std::unique_ptr<QTemporaryDir> mFolder;
    QByteArray mFirstPicturePng;
};
