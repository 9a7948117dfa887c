/*
 * Prepares the data for dragging documents out and serves targets that name the path to save to.
 * The drag data carries files exported in advance, plus a callback for such a target. That
 * callback answers at once and queues the actual export, which runs as an action kept in a list
 * until it reports its end.
 */
#include "app/library/KLDocumentDragSource.h"

#include "app/library/KLDocumentDragExport.h"
#include "app/library/KLDragAndDropAction.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/defaults/KLPreferenceUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/export/KLExportFileNames.h"

#include "platform/ui/DirectSaveData.h"

#include <QFileInfo>
#include <QPointer>

using platform::DirectSaveData;

namespace {

constexpr qint64 kSharedByDragOut = 0;

} // namespace

KLDocumentDragSource::KLDocumentDragSource(QObject *parent) : QObject(parent), mExport(std::make_unique<KLDocumentDragExport>()) {}

KLDocumentDragSource::~KLDocumentDragSource() = default;

// The document must not be null; newDragData checks that before the call. A movie keeps its
// recording's suffix, anything else gets the one of the drag-out format.
QString KLDocumentDragSource::proposedFileName(const std::shared_ptr<KLDocument> &document)
{
    QString extension;
    if (const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(document))
        extension = QFileInfo(movie->moviePath()).suffix();
    else
        extension = KLPreferenceUtility::getFileExtensionForType(qint32(KLUserDefaults::integerForKey(QStringLiteral("DefaultDragOutFormat"))));
    const QString base = KLExportFileNames::safeFileName(document->documentName());
    // Base "Shot" with extension "png" gives "Shot.png"; without an extension no dot is added.
    return extension.isEmpty() ? base : base + u'.' + extension;
}

QMimeData *KLDocumentDragSource::newDragData(const QList<std::shared_ptr<KLDocument>> &documents)
{
    const QString proposed = documents.isEmpty() || !documents.first() ? QString() : proposedFileName(documents.first());
    // The target answers once the drop has happened, while the drop is
    // served: the files are written after that answer, when questions can be asked.
    auto *data = new DirectSaveData(proposed, [self = QPointer(this), documents](const QString &path) {
        // The drag data can outlive this object, hence the guarded pointer.
        if (!self)
            return DirectSaveData::Answer::Fallback;
        const bool writable = !KLDragAndDropAction::folderProblem(QFileInfo(path).absolutePath());
        // The drop is queued even if the folder is not writable, because the action is what tells
        // the user why. Qt discards the queued call if this object is destroyed first.
        QMetaObject::invokeMethod(
            self, [self, documents, path] { self->startDrop(documents, path); }, Qt::QueuedConnection);
        return writable ? DirectSaveData::Answer::Saved : DirectSaveData::Answer::Failed;
    });
    // Dragged out counts as shared out of the library (share type 0).
    for (const std::shared_ptr<KLDocument> &document : documents)
        if (document)
            document->documentInfo().addToDocumentSharedBy(kSharedByDragOut, document->documentKey());
    // The export runs before the data is returned, so the URLs point to existing files. mExport
    // stays a member because it owns their folder.
    const QList<QUrl> files = mExport->exportDocuments(documents);
    if (!files.isEmpty())
        data->setUrls(files);
    if (!mExport->firstPicture().isEmpty())
        data->setData(mExport->firstPictureType(), mExport->firstPicture());
    return data;
}

void KLDocumentDragSource::startDrop(const QList<std::shared_ptr<KLDocument>> &documents, const QString &path)
{
    auto action = std::make_shared<KLDragAndDropAction>(documents);
    // The target's file name fits a single document only; several cannot share it.
    if (documents.size() == 1)
        action->setTargetFileName(QFileInfo(path).fileName());
    // The list keeps the action alive while it runs. It is added before the start, so that a
    // handler called immediately still finds it to remove.
    mRunningDrops.append(action);
    // The folder's problem, if it has one, is told by the action.
    // A movie's export may outlive the browser that started it.
    action->handleExportWithDestination(QFileInfo(path).absolutePath(), [self = QPointer(this), done = action.get()] {
        if (!self)
            return;
        self->mRunningDrops.removeIf([done](const std::shared_ptr<KLDragAndDropAction> &running) { return running.get() == done; });
    });
}
