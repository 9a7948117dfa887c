/*
 * Answers questions about the parts on show and passes toolbar and window activity changes to
 * those that exist, skipping missing ones. A caller takes the editor from slidingEditor() before a
 * slide and hands the same pointer back to endEditorSlide() afterwards.
 */
#include "KLMainWindowParts.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"

KLMediaEditor *KLMainWindowParts::slidingEditor() const
{
    return isEditingImage() ? editor() : nullptr;
}

void KLMainWindowParts::endEditorSlide(KLMediaEditor *slid) const
{
    // The pointer is only compared until it matches the current editor, so one destroyed during
    // the slide is not touched.
    if (slid && editor() == slid)
        slid->editorViewLayerOptimizationshouldEnable(false);
}

bool KLMainWindowParts::isEditingImage() const
{
    const KLEngine::Document document = KLEngine::sharedEngine().activeDocument();
    return layout == KLMainLayout::kEditLayout && document && document->documentMediaType() == kImageMediaType;
}

void KLMainWindowParts::setToolbarEnabled(bool enabled) const
{
    if (topBar)
        topBar->setEnableToolbar(enabled);
}

void KLMainWindowParts::validateToolbar() const
{
    if (topBar)
        topBar->validateToolbar();
}

void KLMainWindowParts::setWindowActive(bool active) const
{
    if (editMode)
        active ? editMode->setEnabledImage() : editMode->setDisabledImage();
    if (sourceList)
        active ? sourceList->setEnabledImage() : sourceList->setDisabledImage();
    if (topBar)
        active ? topBar->setEnabledImage() : topBar->setDisabledImage();
}
