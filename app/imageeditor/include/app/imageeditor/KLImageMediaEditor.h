#pragma once

#include "app/imageeditor/KLEditorViewController.h"
#include "app/imageeditor/KLImageEditorViewController.h"

#include "app/mainwindow/KLMediaEditor.h"
#include "app/mainwindow/KLZoomResponder.h"

// The image editor as the edit-mode container hosts it: the container's
// calls go to the KLImageEditorViewController it owns, the editor's undo,
// redo and crop questions go back to the container, and the palette's
// questions (the selection, a tool's panel) go to the view controller; the
// top bar's and the View menu's zoom reach it as its zoom responder.
class KLImageMediaEditor : public KLMediaEditor, public KLImageEditorViewControllerDelegate, public KLZoomResponder
{
public:
    KLImageMediaEditor();

    KLImageEditorViewController &viewController() { return mController; }

    // --- KLMediaEditor -------------------------------------------------------------------------
    void setDelegate(KLMediaEditorDelegate *delegate) override { mDelegate = delegate; }
    void addToContainerView(QWidget *container) override { mController.addToContainerView(container); }
    QWidget *editorContainerView() override { return mController.editorContainerView(); }
    void setDocument(const Document &document) override { mController.setDocument(document); }
    void prepareForEditing() override { mController.prepareForEditing(); }
    void startEditing() override { mController.startEditing(); }
    void cancelEditWithError(const platform::Error &error) override { mController.cancelEditWithError(error); }
    void saveEditing() override { mController.saveEditing(); }
    void concludePendingEditing() override { mController.concludePendingEditing(); }
    QWidget *keyView() override;
    platform::Responder *firstResponder() override { return mController.firstResponder(); }
    void validatePropertyBar() override { mController.validatePropertyBar(); }
    void willHandleExportAction() override { mController.willHandleExportAction(); }
    void setDisabledImage() override { mController.setDisabledImage(); }
    void setEnabledImage() override { mController.setEnabledImage(); }
    KLPalletteUIControllerDelegate *palletteDelegate() override { return &mController; }

    // --- KLZoomResponder ----------------------------------------------------------------------
    void zoomIn() override { mController.zoomIn(); }
    void zoomOut() override { mController.zoomOut(); }
    void actualSize() override { mController.actualSize(); }
    bool isZoomInEnabled() const override { return mController.isZoomInEnabled(); }
    bool isZoomOutEnabled() const override { return mController.isZoomOutEnabled(); }

    // --- KLImageEditorViewControllerDelegate ----------------------------------------------------
    void didPerformUndo() override;
    void didPerformRedo() override;
    bool isCropeMode() const override { return mDelegate && mDelegate->isCropeMode(); }
    bool shouldSupportSelectTool() const override { return mDelegate && mDelegate->shouldSupportSelectTool(); }
    void didStartEditing() override {}

private:
    KLImageEditorViewController mController;
    KLMediaEditorDelegate *mDelegate = nullptr;
};
