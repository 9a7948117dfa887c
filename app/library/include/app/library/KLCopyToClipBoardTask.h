#pragma once

#include "app/export/KLDocumentExportTask.h"

#include <QStringList>

// Copy and cut in the library: the documents are exported in the clipboard's
// format ("DefaultClipboardExportFormat"), each with a copy of its bundle,
// into the task's private folder; unedited movies are taken as their
// recordings, not exported. Only when the export wrote something (or had
// only such movies) does the run fill both pasteboards: the program's with
// the documents' records ("KelvanoDocumentType", which the library pastes)
// and, for images only, the files ("KelvanoImageAnnotationType", which the
// image editor pastes); the system clipboard with the files
// (KLSystemClipboard), whose folder it then keeps until the next copy. A
// failed run leaves both as they were. Main thread.
class KLCopyToClipBoardTask : public KLDocumentExportTask
{
public:
    explicit KLCopyToClipBoardTask(const QStringList &documentKeys);

    // The unedited movies taken as they are.
    const QStringList &exportedDocumentKeys() const { return mExportedDocumentKeys; }
    bool shouldExportKelvanoDocument() const override { return true; }

protected:
    void documentExportCompletedWithFilePaths(const QStringList &filePaths, const QList<QVariantMap> &documentInfo,
                                              qint32 mediaType, const platform::Error &error) override;

private:
    struct Split
    {
        QStringList toExport;
        QStringList unedited;
    };
    explicit KLCopyToClipBoardTask(Split split);
    static Split splitDocuments(const QStringList &documentKeys);
    void addToPasteboardWithFilePaths(const QStringList &filePaths, const QList<QVariantMap> &documentInfo, qint32 mediaType);
    static void postExportCount(const QList<QVariantMap> &documentInfo);

    QStringList mExportedDocumentKeys;
};
