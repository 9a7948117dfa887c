/*
 * Exports the selected documents as one PDF: a save panel asks for the path, then a KLPDFExporter
 * works on a thread of its own while a progress sheet is shown. The library is used on the main
 * thread only, so numberOfImages() and imageAtIndex() hop there and wait, and progress and result
 * come back through dispatchMain(). Cancelling, failing and succeeding all meet in exportDidEnd(),
 * which closes the sheet and calls the completion handler. The action must be owned by a
 * shared_ptr, because the exporter and the callbacks reach it through weak_from_this().
 */
#include "app/export/KLExportAsPdfAction.h"

#include "KLExportStrings.h"

#include "app/export/KLDocumentExportAction.h"
#include "app/ui/KLCustomProgressIndicator.h"
#include "app/ui/KLProgressUIController.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/export/KLExportErrors.h"
#include "shared/export/KLPDFExporter.h"

#include "platform/foundation/Dispatch.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include <thread>

namespace {

// The progress sheet's message: exporting.
constexpr int kExportingProgressType = 1;
// The rendering of a document with its annotations.
constexpr int kRenderingWithAnnotations = 1;

// Null without a shared organizer, so callers check the result before use.
KLOrganizerDocuments::Document documentForKey(const QString &key)
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    return organizer ? organizer->documentForKey(key) : nullptr;
}

// The document's picture with its annotations; main thread. The document is
// loaded for it and given back afterwards.
platform::Result<QImage> renderedDocument(const QString &key)
{
    // The cast gives null for a missing document as well as for one that is no image document;
    // both end in the same error.
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(documentForKey(key));
    if (!document)
        return KLExportErrors::invalidRequest(QStringLiteral("the document is no longer in the library"));
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    // A document whose content is in memory already counts as loaded at once.
    service->loadDocumentSynchronously(document);
    // The outcome of the load is read from the state; anything but loaded leaves the image null
    // and becomes the error below.
    const bool loaded = service->documentLoadState(document) == KLDocumentSerializeService::kDocumentLoaded;
    const QImage image = loaded ? document->documentImageOfType(kRenderingWithAnnotations) : QImage();
    // Done only after the picture was taken, and after a failed load as well, so that each load
    // has its unload.
    service->unloadDocument(document);
    if (image.isNull())
        return KLExportErrors::noImage(document->documentName(), QStringLiteral("it could not be read"));
    return image;
}

} // namespace

KLExportAsPdfAction::KLExportAsPdfAction(QWidget *window) : mWindow(window) {}

// The panel's finished handler captures this, so the panel must not outlive the action.
KLExportAsPdfAction::~KLExportAsPdfAction()
{
    delete mSavePanel;
}

// One movie or one key without a document refuses the whole selection, not just that entry.
bool KLExportAsPdfAction::canExecuteExportAction(qint64 layout)
{
    if (layout != KLMainLayout::kOrganizerLayout && layout != KLMainLayout::kEditLayout)
        return false;
    const QStringList selection = KLEngine::sharedEngine().selectedDocuments();
    if (selection.isEmpty())
        return false;
    for (const QString &key : selection) {
        const KLOrganizerDocuments::Document document = documentForKey(key);
        if (!document || document->documentMediaType() == kMovieMediaType)
            return false;
    }
    return true;
}

QWidget *KLExportAsPdfAction::window() const
{
    return mWindow ? mWindow.data() : KLDocumentExportAction::appWindow();
}

void KLExportAsPdfAction::handleExportWithCompletionHandler(std::function<void()> completion)
{
    mCompletionHandler = std::move(completion);
    // Taken before the panel opens, so a selection changed meanwhile does not alter what is
    // exported.
    mDocumentKeys = KLEngine::sharedEngine().selectedDocuments();
    QFileDialog *panel = KLDocumentExportAction::exportPanel(window());
    panel->setObjectName(QStringLiteral("KLPdfExportPanel"));
    mSavePanel = panel;
    panel->setDirectory(KLDocumentExportAction::savePanelFolder());
    panel->setNameFilters({ QStringLiteral("PDF (*.pdf)") });
    panel->setDefaultSuffix(QStringLiteral("pdf"));
    QObject::connect(panel, &QDialog::finished, panel, [this](int response) { savePanelDidEnd(response); });
    // Returns at once; the work goes on in savePanelDidEnd().
    panel->open();
}

void KLExportAsPdfAction::savePanelDidEnd(int response)
{
    const QStringList chosen = mSavePanel ? mSavePanel->selectedFiles() : QStringList();
    // Deleted later, not here, because this runs inside the panel's own finished signal.
    if (mSavePanel)
        mSavePanel->deleteLater();
    if (response != QDialog::Accepted || chosen.isEmpty()) {
        // A cancelled panel goes the same way as a failure, so the completion handler still runs;
        // exportDidEnd() shows no alert for this error.
        exportDidEnd(KLExportErrors::cancelled());
        return;
    }
    KLUserDefaults::setValue(QFileInfo(chosen.first()).absolutePath(), KLDocumentExportAction::kSaveAsPanelDirectory);
    exportDocumentsToPath(mDocumentKeys, chosen.first());
}

// Can be called without the save panel, so it stores the keys itself. It returns while the export
// is still running.
void KLExportAsPdfAction::exportDocumentsToPath(const QStringList &documentKeys, const QString &pdfPath)
{
    mDocumentKeys = documentKeys;
    mExporter = std::make_shared<KLPDFExporter>(pdfPath, weak_from_this());
    mProgressController = std::make_unique<KLProgressUIController>();
    mProgressController->setProgressType(kExportingProgressType);
    mProgressController->setMinValue(0);
    // One step for each document, so the number of pages written can be set as the current value
    // without conversion.
    mProgressController->setMaxValue(double(documentKeys.size()));
    mProgressController->setCurrentValue(0);
    mProgressController->setCancellable(true);
    // The sheet's callback holds the exporter weakly: a cancel that comes after exportDidEnd()
    // released it finds nothing to stop.
    const std::weak_ptr<KLPDFExporter> exporter = mExporter;
    mProgressController->beginProgressSheetModalForWindow(window(), [exporter](bool cancelled) {
        if (const auto running = exporter.lock(); running && cancelled)
            running->cancel();
    });
    const std::weak_ptr<KLExportAsPdfAction> weak = weak_from_this();
    // The progress controller is touched on the main thread only. An update that arrives after the
    // action has gone is dropped.
    mExporter->setProgressHandler([weak](qsizetype pagesWritten) {
        platform::dispatchMain([weak, pagesWritten] {
            if (const auto self = weak.lock(); self && self->mProgressController)
                self->mProgressController->setCurrentValue(double(pagesWritten));
        });
    });
    // The thread shares the exporter but not the action, so the exporter lives until createPdf()
    // returns even if the action goes first, and the result is then dropped. It is detached
    // because the main thread must not wait for it: imageAtIndex() waits for the main thread, and
    // the two would block each other.
    std::thread([running = mExporter, weak] {
        const platform::Error error = running->createPdf();
        platform::dispatchMain([weak, error] {
            if (const auto self = weak.lock())
                self->exportDidEnd(error);
        });
    }).detach();
}

// Waits for the main thread, which owns the list of keys; the reference capture is sound only
// because the call is synchronous.
qsizetype KLExportAsPdfAction::numberOfImages()
{
    qsizetype count = 0;
    platform::dispatchMainSync([&] { count = mDocumentKeys.size(); });
    return count;
}

platform::Result<QImage> KLExportAsPdfAction::imageAtIndex(qsizetype index)
{
    // Starts out as the error, which stays when the index lies outside the list. The range is
    // checked on the main thread, together with the access.
    platform::Result<QImage> image = KLExportErrors::invalidRequest(QStringLiteral("no such page"));
    platform::dispatchMainSync([&] {
        if (index >= 0 && index < mDocumentKeys.size())
            image = renderedDocument(mDocumentKeys.at(index));
    });
    return image;
}

void KLExportAsPdfAction::exportDidEnd(const platform::Error &error)
{
    if (mProgressController)
        mProgressController->endProgressSheet();
    mExporter.reset();
    // Domain and code are both compared, since another domain may use the same number.
    const bool cancelled = error.domain() == kKLDocumentExportErrorDomain && error.code() == kKLDocumentExportCancelledErrorCode;
    if (error && !cancelled) {
        const QString message = KLExportErrors::isDiskFull(error) ? exportString(QStringLiteral("DiskFullErrorMessage"))
                                                                  : error.localizedDescription();
        KLAlertPresenter::show({ exportString(QStringLiteral("PdfExportErrorTitle")), message, exportString(QStringLiteral("OK")), {}, {}, true });
    }
    // Taken out of the member before the call, so it runs once at most and may itself start
    // another export with a new handler.
    if (std::function<void()> completion = std::exchange(mCompletionHandler, nullptr))
        completion();
}
