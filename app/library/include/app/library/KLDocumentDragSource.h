#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class KLDocument;
class KLDocumentDragExport;
class KLDragAndDropAction;
class QMimeData;

// What a drag of library documents offers other programs: the files of the
// documents, exported when the drag starts (KLDocumentDragExport), as a
// uri-list and the first picture as itself; and, to a drop target that
// names a folder through the X direct-save protocol (a file manager), the
// documents written there once the drop has happened (KLDragAndDropAction:
// movies rendered, name conflicts asked). A folder that cannot take files
// is told and the target hears that the save failed. Main thread.
class KLDocumentDragSource : public QObject
{
    Q_OBJECT
public:
    explicit KLDocumentDragSource(QObject *parent = nullptr);
    ~KLDocumentDragSource() override;

    // The drag's data with the offers for other programs; the caller adds
    // its own types and hands it to the drag.
    QMimeData *newDragData(const QList<std::shared_ptr<KLDocument>> &documents);

private:
    static QString proposedFileName(const std::shared_ptr<KLDocument> &document);
    void startDrop(const QList<std::shared_ptr<KLDocument>> &documents, const QString &path);

    std::unique_ptr<KLDocumentDragExport> mExport;
    // The drops being written, kept until their end.
    QList<std::shared_ptr<KLDragAndDropAction>> mRunningDrops;
};
