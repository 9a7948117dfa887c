/*
 * Turns the pending capture into a PNG file and offers it on both pasteboards.
 * setUpCaptureClipBoard() makes the folder and the name, exportDocument() writes the file and
 * fills the pasteboards, and the folder then passes to KLSystemClipboard. Until that last step the
 * local result owns the folder, so an early return removes it with its files.
 */
#include "shared/transfer/KLCaptureClipBoardHandler.h"

#include "KLTransferLog.h"

#include "shared/transfer/KLPasteboard.h"
#include "shared/transfer/KLPasteboardTypes.h"
#include "shared/transfer/KLSystemClipboard.h"
#include "shared/transfer/KLTransferFolders.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/defaults/KLPreferenceUtility.h"
#include "shared/export/KLExportFileNames.h"
#include "shared/export/KLExportRequest.h"

#include <QDir>

namespace {

// Used for both the extension and the file format, which keeps name and content in agreement.
constexpr qint32 kPngFormat = 0;

} // namespace

void KLCaptureClipBoardHandler::setUpCaptureClipBoard(const QImage &image)
{
    // The document stays set after a capture, until it is replaced or cleared.
    if (!mDocumentToPaste || image.isNull())
        return;
    platform::Result<std::unique_ptr<QTemporaryDir>> folder = KLTransferFolders::newFolder(QStringLiteral("Clipboard"));
    if (!folder) {
        qCWarning(lcTransfer).noquote() << "the capture is not copied:" << folder.error().localizedDescription();
        return;
    }
    const QString name = KLExportFileNames::safeFileName(mDocumentToPaste->documentName()) + u'.'
        + KLPreferenceUtility::getFileExtensionForType(kPngFormat);
    mFilePath = QDir((*folder)->path()).filePath(name);
    if (const platform::Error error = exportDocument(mDocumentToPaste, mFilePath, image)) {
        qCWarning(lcTransfer).noquote() << "the capture is not copied:" << error.localizedDescription();
        return;
    }
    // Comes after the pasteboards are filled, because taking the new folder deletes the previous
    // one, whose files the clipboard offered until then.
    KLSystemClipboard::keepCopiedFilesFolder(std::move(folder).value());
}

platform::Error KLCaptureClipBoardHandler::exportDocument(const std::shared_ptr<KLDocument> &document,
                                                          const QString &path, const QImage &image)
{
    mExportRequest = std::make_shared<KLExportRequest>(document, path, KLPreferenceUtility::getFileFormatForType(kPngFormat));
    mExportRequest->setExportImage(image);
    platform::Error failure;
    QString written;
    // The callback writes to locals by reference, so it must have run before this call returns.
    mExportRequest->performRequestSynchronously([&](const QVariantMap &info, const platform::Error &error) {
        failure = error;
        written = info.value(kExportedFileURL).toString();
    });
    if (failure)
        return failure;
    KLPasteboard &pasteboard = KLPasteboard::pasteboard();
    // Declaring clears the general pasteboard, so it has to precede writeFiles(), which adds to
    // the content. The list also needs its type declared first, or it is dropped.
    pasteboard.declareTypes({ kKelvanoImageAnnotationType }, this);
    pasteboard.setPropertyList({ written }, kKelvanoImageAnnotationType);
    KLSystemClipboard::writeFiles({ written }, true);
    return {};
}
