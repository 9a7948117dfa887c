#include "app/webcapture/KLWebBrowserAction.h"

#include "app/webcapture/KLWebCaptureActionHandler.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include <QWidget>

namespace {

std::shared_ptr<KLMainLayout> mainLayout()
{
    return KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
}

void openWebCaptureLayout(qint64 mode)
{
    if (const std::shared_ptr<KLMainLayout> layout = mainLayout())
        layout->changeLayout(KLMainLayout::kWebCaptureLayout, { { KLWebCaptureActionHandler::kWebCaptureModeKey, mode } }, {});
}

} // namespace

bool KLWebBrowserAction::shouldEnableSnapFromKelvanoBrowser()
{
    const std::shared_ptr<KLMainLayout> layout = mainLayout();
    return !layout || layout->activeLayout() != KLMainLayout::kWebCaptureLayout;
}

bool KLWebBrowserAction::shouldEnableWebArchive()
{
    const QStringList selected = KLEngine::sharedEngine().selectedDocuments();
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    if (selected.size() != 1 || !organizer)
        return false;
    const KLOrganizerDocuments::Document document = organizer->documentForKey(selected.first());
    return document && !document->webArchivePath().isEmpty();
}

void KLWebBrowserAction::snapFromKelvanoBrowser(QWidget *window)
{
    if (window) {
        window->show();
        window->raise();
        window->activateWindow();
    }
    openWebCaptureLayout(KLWebCaptureActionHandler::kOpenBrowser);
}

void KLWebBrowserAction::openWebArchive()
{
    openWebCaptureLayout(KLWebCaptureActionHandler::kOpenWebArchive);
}
