/*
 * Answers questions about the active document by asking the shared engine afresh on each call, so
 * nothing is cached here; without an active document the answers are null, an invalid size or
 * false, and marking a change does nothing.
 */
#include "shared/capturedocuments/KLEngineMovieDocuments.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"

const void *KLEngineMovieDocuments::activeDocument() const
{
    // A void pointer loses its type, so callers can compare it only with addresses of the same
    // KLDocument base.
    return static_cast<const KLDocument *>(KLEngine::sharedEngine().activeDocument().get());
}

QSizeF KLEngineMovieDocuments::activeDocumentCanvasSize() const
{
    const std::shared_ptr<KLDocument> document = KLEngine::sharedEngine().activeDocument();
    return document ? document->getCanvasRect().size() : QSizeF();
}

bool KLEngineMovieDocuments::isActiveDocumentLoaded() const
{
    const std::shared_ptr<KLDocument> document = KLEngine::sharedEngine().activeDocument();
    return document
        && KLDocumentSerializeService::sharedService()->documentLoadState(document) == KLDocumentSerializeService::kDocumentLoaded;
}

void KLEngineMovieDocuments::markActiveDocumentChanged()
{
    if (const std::shared_ptr<KLDocument> document = KLEngine::sharedEngine().activeDocument())
        document->setDocumentSaveState(false);
}
