/*
 * Decides whether image or video editing can be offered and carries out the switch to the edit
 * layout. Both answers refuse while an external device recording runs, then depend on the active
 * layout: the edit layout is judged by the engine's active document, the organizer by its active
 * collection and first selected document, and other layouts pass. The helpers turn a missing
 * service into a null, empty or no-layout result that the callers can test.
 */
#include "app/mainwindow/KLEditLayoutActivateAtcion.h"

#include "app/mainwindow/KLMainWindowContentFactory.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/library/KLOrganizerHandler.h"

namespace {

std::shared_ptr<KLMainLayout> mainLayout()
{
    return KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
}

qint32 activeLayout()
{
    const auto layout = mainLayout();
    return layout ? layout->activeLayout() : KLMainLayout::kNoLayout;
}

bool deviceRecordingRuns()
{
    return KLAppStatus::appStatus().getAppStatus() & KLAppStatus::ExternalDeviceRecording;
}

KLEngine::Document firstSelectedDocument()
{
    const QStringList selected = KLEngine::sharedEngine().selectedDocuments();
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    return selected.isEmpty() || !organizer ? nullptr : organizer->documentForKey(selected.first());
}

bool isMovie(const KLEngine::Document &document)
{
    return document && document->documentMediaType() == kMovieMediaType;
}

// An empty key never matches, so a missing organizer, whose keys come back empty, does not count
// as showing that collection.
bool activeCollectionIs(const QString &key)
{
    return !key.isEmpty() && KLEngine::sharedEngine().activeCollectionKey() == key;
}

QString trashKey()
{
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    return organizer ? organizer->collectionsManager().trashKey() : QString();
}

QString videoCollectionKey()
{
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    return organizer ? organizer->collectionsManager().defaultVideoCollectionKey() : QString();
}

} // namespace

bool KLEditLayoutActivateAtcion::shouldEnable()
{
    if (deviceRecordingRuns())
        return false;
    switch (activeLayout()) {
    case KLMainLayout::kEditLayout: {
        const KLEngine::Document active = KLEngine::sharedEngine().activeDocument();
        // No active document counts as enabled, while an active one must be an image.
        return !active || active->documentMediaType() == kImageMediaType;
    }
    case KLMainLayout::kOrganizerLayout:
        // An empty selection still passes here, because isMovie is false for a null document.
        return !activeCollectionIs(trashKey()) && !isMovie(firstSelectedDocument())
            && !activeCollectionIs(videoCollectionKey());
    default:
        return true;
    }
}

bool KLEditLayoutActivateAtcion::canEditDocument(const std::shared_ptr<KLDocument> &document)
{
    // Other documents need only exist; a movie also needs the factory to have a maker for video
    // editors.
    return document && (!isMovie(document) || KLMainWindowContentFactory::shared().makeVideoEditor);
}

bool KLEditLayoutActivateAtcion::shouldEnableVideoEdit()
{
    if (deviceRecordingRuns() || !KLMainWindowContentFactory::shared().makeVideoEditor)
        return false;
    switch (activeLayout()) {
    case KLMainLayout::kEditLayout:
        return isMovie(KLEngine::sharedEngine().activeDocument());
    case KLMainLayout::kOrganizerLayout:
        // Unlike in shouldEnable, an empty selection refuses, since there has to be a movie to
        // edit.
        if (activeCollectionIs(trashKey()) || KLEngine::sharedEngine().selectedDocuments().isEmpty())
            return false;
        return isMovie(firstSelectedDocument());
    default:
        return true;
    }
}

void KLEditLayoutActivateAtcion::executeWithCompletionHandler(std::function<void()> completion)
{
    // The selected document is activated before the layout changes, so the switch starts with it
    // already requested. When the edit layout is already active, the selection is ignored.
    if (activeLayout() != KLMainLayout::kEditLayout)
        if (const KLEngine::Document first = firstSelectedDocument())
            KLDocumentActiveAction::executeActivateDocument(first);
    // The completion is handed to the layout change; without a layout service it is not called.
    if (const auto layout = mainLayout())
        layout->changeLayout(KLMainLayout::kEditLayout, {}, [completion = std::move(completion)] {
            if (completion)
                completion();
        });
}
