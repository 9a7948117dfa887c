#pragma once

#include "platform/ui/ViewController.h"

#include <memory>

class KLDocument;
class KLAnnotationSelectionContainerInterface;

namespace platform {
class Error;
}

// The editor's way back to its host (the edit-mode container).
class KLEditorViewControllerDelegate
{
public:
    virtual ~KLEditorViewControllerDelegate() = default;
    virtual void didPerformUndo() = 0;
    virtual void didPerformRedo() = 0;
    virtual bool isCropeMode() const { return false; }
};

// The image editor's host, which also decides on the select button.
class KLImageEditorViewControllerDelegate : public KLEditorViewControllerDelegate
{
public:
    virtual bool shouldSupportSelectTool() const = 0;
    // After every mouse-down the edit session handled.
    virtual void didStartEditing() = 0;
};

// The base of the document editors the edit-mode container hosts. The host
// calls, in order: addToContainerView() once; for each document
// setDocument() then prepareForEditing(); startEditing() when it loaded or
// cancelEditWithError() when it did not; saveEditing() before the next
// document and before unloading. Every call does nothing here and every
// enabling question answers no; each editor overrides what it supports.
class KLEditorViewController : public platform::ViewController
{
public:
    KLEditorViewController();
    ~KLEditorViewController() override;

    std::shared_ptr<KLDocument> document() const { return mDocument; }
    virtual void setDocument(const std::shared_ptr<KLDocument> &document) { mDocument = document; }
    KLEditorViewControllerDelegate *delegate() const { return mDelegate; }
    void setDelegate(KLEditorViewControllerDelegate *delegate) { mDelegate = delegate; }
    // The editor's top view, which the host places and removes.
    virtual QWidget *editorContainerView() { return view(); }

    virtual void addToContainerView(QWidget *) {}
    virtual void prepareForEditing() {}
    virtual void startEditing() {}
    virtual void cancelEditWithError(const platform::Error &);
    virtual void concludePendingEditing() {}
    virtual void saveEditing() {}
    virtual void setEnabledImage() {}
    virtual void setDisabledImage() {}
    virtual void validatePropertyBar() {}
    virtual void willHandleExportAction() {}

    // --- Command routing ---------------------------------------------------------------------------
    virtual bool isFirstResponder() const { return false; }
    virtual bool shouldEnableCut() const { return false; }
    virtual bool shouldEnableCopy() const { return false; }
    virtual bool shouldEnablePaste() const { return false; }
    virtual bool shouldEnableDelete() const { return false; }
    virtual bool shouldEnableDuplicate() const { return false; }
    virtual bool shouldEnableSelectAll() const { return false; }
    virtual bool shouldEnableInvertSelection() const { return false; }
    virtual bool shouldEnableUndo() const { return false; }
    virtual bool shouldEnableRedo() const { return false; }
    virtual KLEditorViewController *firstResponder() { return this; }
    virtual std::shared_ptr<KLAnnotationSelectionContainerInterface> annotationSelectionContainer() const
    {
        return nullptr;
    }

private:
    std::shared_ptr<KLDocument> mDocument;
    KLEditorViewControllerDelegate *mDelegate = nullptr;
};
