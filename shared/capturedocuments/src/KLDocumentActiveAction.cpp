/*
 * Switches which document the shared engine treats as active. A switch saves the outgoing
 * document, moves the engine on, unloads the old document and then loads the new one, with one
 * notification before the engine changes and one after. It has to run on the main thread. A null
 * document closes the current one and ends there, with no changed notification and no load.
 */
#include "shared/capturedocuments/KLDocumentActiveAction.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

bool KLDocumentActiveAction::canExecute()
{
    const auto layout = KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
    return layout && layout->activeLayout() == KLMainLayout::kEditLayout;
}

void KLDocumentActiveAction::executeActivateDocument(const std::shared_ptr<KLDocument> &document)
{
    if (KLEngine::sharedEngine().activeDocument() != document)
        setActiveDocument(document);
}

void KLDocumentActiveAction::setActiveDocument(const std::shared_ptr<KLDocument> &document)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    center.post(kActiveDocumentWillChangeNotification);
    KLEngine &engine = KLEngine::sharedEngine();
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    const std::shared_ptr<KLDocument> previous = engine.activeDocument();
    if (previous)
        service->saveDocument(previous);
    // The engine lets go of the old document before the unload; the other way round it would point
    // at unloaded content for a moment.
    engine.setActiveDocument(document);
    if (previous)
        service->unloadDocument(previous);
    if (!document)
        return;
    // Observers hear of the change before the load is requested, so they can't count on this call
    // having loaded the content yet.
    center.post(kActiveDocumentChangedNotification);
    service->loadDocument(document);
}
