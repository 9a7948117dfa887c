#include "app/imageeditor/KLEditorViewController.h"

#include "shared/capturedocuments/KLDocument.h"

#include "platform/foundation/Error.h"

KLEditorViewController::KLEditorViewController() = default;

KLEditorViewController::~KLEditorViewController()
{
    // Through the setter, as every change of document goes.
    KLEditorViewController::setDocument(nullptr);
}

void KLEditorViewController::cancelEditWithError(const platform::Error &) {}
