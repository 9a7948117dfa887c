/*
 * Prints the selected image documents through a window-modal print dialog. Documents are loaded as
 * needed, the dialog is opened without blocking, and accepting it renders them to the printer.
 * Accepting, rejecting and having nothing to print all end in didCompletePrintOperation, which
 * unloads what was loaded here and calls the completion handler.
 */
#include "app/export/KLDocumentPrintAction.h"

#include "KLExportAreaLog.h"

#include "app/export/KLDocumentPrintRenderer.h"
#include "app/export/KLPrintInfo.h"
#include "app/export/KLPrintPanelAcessoryController.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"
#include "shared/ui/KLApplication.h"

#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace {

// The cast yields null for an unknown key as well as for a document of another class, so both drop
// out. Without an organizer the list is empty, which also disables the action.
QList<std::shared_ptr<KLImageDocument>> selectedImages()
{
    QList<std::shared_ptr<KLImageDocument>> images;
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    if (!organizer)
        return images;
    for (const QString &key : KLEngine::sharedEngine().selectedDocuments()) {
        const auto image = std::dynamic_pointer_cast<KLImageDocument>(organizer->documentForKey(key));
        if (image && image->documentMediaType() == kImageMediaType)
            images.append(image);
    }
    return images;
}

} // namespace

KLDocumentPrintAction::KLDocumentPrintAction(KLPrintInfo &printInfo, QWidget *window) : mPrintInfo(printInfo), mWindow(window)
{
}

// The dialog's connections use the dialog as their context, so deleting it also ends the callbacks
// that capture this object.
KLDocumentPrintAction::~KLDocumentPrintAction()
{
    delete mPrintPanel;
}

QPrintDialog *KLDocumentPrintAction::printPanel() const
{
    return mPrintPanel;
}

KLPrintPanelAcessoryController *KLDocumentPrintAction::accessory() const
{
    return mAccessory;
}

bool KLDocumentPrintAction::shouldEnable()
{
    const auto layout = KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
    // Without a layout service the layout check is skipped and the selection alone decides.
    if (layout) {
        const qint32 active = layout->activeLayout();
        if (active == KLMainLayout::kWebCaptureLayout || active == KLMainLayout::kCameraLayout
            || active == KLMainLayout::kPhoneLayout || layout->isInCropMode())
            return false;
    }
    return !selectedImages().isEmpty();
}

void KLDocumentPrintAction::executeWithCompletionHandler(std::function<void()> completion)
{
    mCompletionHandler = std::move(completion);
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    for (const std::shared_ptr<KLImageDocument> &image : selectedImages()) {
        // Only documents loaded here are noted for unloading; those already loaded stay so. With
        // three selected, one loaded and one failing to load, two are printed and one is unloaded
        // afterwards.
        if (service->documentLoadState(image) != KLDocumentSerializeService::kDocumentLoaded) {
            if (!service->loadDocumentSynchronously(image))
                continue;
            mLoadedHere.append(image);
        }
        mDocuments.append(image);
    }
    if (mDocuments.isEmpty()) {
        didCompletePrintOperation();
        return;
    }
    openPrintPanel();
}

// Needs at least one document, as the job is named after the first. The dialog works on mPrinter
// itself, so the printer must outlive it.
void KLDocumentPrintAction::openPrintPanel()
{
    mPrintInfo.applyPrintSettings();
    mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    mPrintInfo.configure(*mPrinter);
    mPrinter->setDocName(mDocuments.first()->documentName());
    QWidget *window = mWindow;
    if (!window) {
        const KLApplication *application = KLApplication::sharedApplication();
        window = application ? application->mainWindow() : nullptr;
    }
    auto *panel = new QPrintDialog(mPrinter.get(), window);
    panel->setObjectName(QStringLiteral("KLPrintPanel"));
    // The paper and the printer, no page range, no copies' order.
    panel->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    mAccessory = new KLPrintPanelAcessoryController;
    mAccessory->setRepresentedObject(&mPrintInfo);
    panel->setOptionTabs({ mAccessory });
    mPrintPanel = panel;
    QObject::connect(panel, &QDialog::accepted, panel, [this] { printAccepted(); });
    QObject::connect(panel, &QDialog::rejected, panel, [this] { didCompletePrintOperation(); });
    panel->setWindowModality(Qt::WindowModal);
    // open() returns at once, which is why the documents and the printer are kept in members until
    // the dialog is answered.
    panel->open();
}

void KLDocumentPrintAction::printAccepted()
{
    // The choices made in the dialog must reach mPrintInfo before rendering, which reads them from
    // there.
    mPrintInfo.takeChoicesOf(*mPrinter);
    QList<const KLImageDocument *> documents;
    // These plain pointers stay valid because mDocuments holds the documents until
    // didCompletePrintOperation clears it.
    for (const std::shared_ptr<KLImageDocument> &document : mDocuments)
        documents.append(document.get());
    if (!KLDocumentPrintRenderer::print(documents, *mPrinter, mPrintInfo))
        qCWarning(lcExportArea) << "The printer" << mPrinter->printerName() << "could not be started";
    didCompletePrintOperation();
}

void KLDocumentPrintAction::didCompletePrintOperation()
{
    // This can run inside one of the dialog's own signals, so the dialog is deleted later from the
    // event loop.
    if (mPrintPanel)
        mPrintPanel->deleteLater();
    for (const std::shared_ptr<KLImageDocument> &document : std::exchange(mLoadedHere, {}))
        KLDocumentSerializeService::sharedService()->unloadDocument(document);
    mDocuments.clear();
    // The handler is taken out and called last, when the lists are already empty, so it runs once
    // per execution.
    if (const std::function<void()> completion = std::exchange(mCompletionHandler, nullptr))
        completion();
}
