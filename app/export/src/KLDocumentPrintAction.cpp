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

namespace {

std::shared_ptr<KLDocument> firstSelectedDocument()
{
    const QStringList keys = KLEngine::sharedEngine().selectedDocuments();
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    return !keys.isEmpty() && organizer ? organizer->documentForKey(keys.first()) : nullptr;
}

} // namespace

KLDocumentPrintAction::KLDocumentPrintAction(QWidget *window) : mWindow(window)
{
}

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
    if (layout) {
        const qint32 active = layout->activeLayout();
        if (active == KLMainLayout::kWebCaptureLayout || active == KLMainLayout::kCameraLayout
            || active == KLMainLayout::kPhoneLayout || layout->isInCropMode())
            return false;
    }
    if (KLEngine::sharedEngine().selectedDocuments().size() != 1)
        return false;
    const std::shared_ptr<KLDocument> document = firstSelectedDocument();
    return document && document->documentMediaType() == kImageMediaType;
}

void KLDocumentPrintAction::executeWithCompletionHandler(std::function<void()> completion)
{
    mCompletionHandler = std::move(completion);
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(firstSelectedDocument());
    if (!document || document->documentMediaType() != kImageMediaType) {
        didCompletePrintOperation();
        return;
    }
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    if (service->documentLoadState(document) == KLDocumentSerializeService::kDocumentLoaded) {
        printDocument(document);
        return;
    }
    mLoadedHere = true;
    mLoadObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLDocumentLoadNotification, static_cast<const KLDocument *>(document.get()),
        [this, document](const platform::Notification &) { print(document); });
    if (service->loadDocument(document))
        print(document);
}

void KLDocumentPrintAction::print(const std::shared_ptr<KLImageDocument> &document)
{
    mLoadObserver = {};
    printDocument(document);
}

void KLDocumentPrintAction::printDocument(const std::shared_ptr<KLImageDocument> &document)
{
    mDocument = document;
    KLPrintInfo &info = KLPrintInfo::sharedPrintInfo();
    info.applyPrintSettings();
    mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    info.configure(*mPrinter);
    mPrinter->setDocName(document->documentName());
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
    mAccessory->setRepresentedObject(&info);
    panel->setOptionTabs({ mAccessory });
    mPrintPanel = panel;
    QObject::connect(panel, &QDialog::accepted, panel, [this] { printAccepted(); });
    QObject::connect(panel, &QDialog::rejected, panel, [this] { didCompletePrintOperation(); });
    panel->setWindowModality(Qt::WindowModal);
    panel->open();
}

void KLDocumentPrintAction::printAccepted()
{
    KLPrintInfo &info = KLPrintInfo::sharedPrintInfo();
    info.takeChoicesOf(*mPrinter);
    if (mDocument && !KLDocumentPrintRenderer::print(*mDocument, *mPrinter, info))
        qCWarning(lcExportArea) << "The printer" << mPrinter->printerName() << "could not be started";
    didCompletePrintOperation();
}

void KLDocumentPrintAction::didCompletePrintOperation()
{
    mLoadObserver = {};
    if (mPrintPanel)
        mPrintPanel->deleteLater();
    if (mDocument && mLoadedHere)
        KLDocumentSerializeService::sharedService()->unloadDocument(mDocument);
    mDocument.reset();
    mLoadedHere = false;
    if (const std::function<void()> completion = std::exchange(mCompletionHandler, nullptr))
        completion();
}
