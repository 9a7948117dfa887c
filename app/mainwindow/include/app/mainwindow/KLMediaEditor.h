#pragma once

#include "platform/foundation/Error.h"

#include <QtGlobal>

#include <memory>

class KLDocument;
class KLPalletteUIControllerDelegate;
class QWidget;
namespace platform {
class Responder;
}

// What an editor asks of the edit-mode container that holds it.
class KLMediaEditorDelegate
{
public:
    virtual ~KLMediaEditorDelegate() = default;
    virtual void didPerformUndo() = 0;
    virtual void didPerformRedo() = 0;
    virtual bool isCropeMode() const = 0;
    virtual bool shouldSupportSelectTool() const = 0;
};

// An editor of the edit layout, the image editor or the video editor, as
// the edit-mode container loads, feeds and unloads it. The container view,
// the document and the key view are required; the rest defaults to what an
// editor without that feature does.
class KLMediaEditor
{
public:
    using Document = std::shared_ptr<KLDocument>;

    virtual ~KLMediaEditor() = default;

    virtual void setDelegate(KLMediaEditorDelegate *delegate) { static_cast<void>(delegate); }
    // Lays the editor's own view (editorContainerView()) into the working area.
    virtual void addToContainerView(QWidget *container);
    virtual QWidget *editorContainerView() = 0;
    virtual void setDocument(const Document &document) = 0;
    virtual void prepareForEditing() {}
    virtual void startEditing() {}
    // The document could not be loaded: the editor shows why.
    virtual void cancelEditWithError(const platform::Error &error) { static_cast<void>(error); }
    virtual void saveEditing() {}
    virtual void concludePendingEditing() {}
    virtual QWidget *keyView() = 0;

    // Command routing: the object that performs the action, or none.
    virtual platform::Responder *firstResponder() { return nullptr; }
    virtual platform::Responder *responderForAction(quint64 action);
    virtual platform::Responder *responderForDocumentContentEditAction(quint64 action);
    virtual platform::Responder *responderForDocumentPropertyUpdateAction(quint64 action);
    virtual void validatePropertyBar() {}
    // Drawing may take shortcuts while the side bars or the tray slide.
    virtual void editorViewLayerOptimizationshouldEnable(bool enable) { static_cast<void>(enable); }

    // What the palette asks of the editor (the selection, a tool's panel); none by default.
    virtual KLPalletteUIControllerDelegate *palletteDelegate() { return nullptr; }

    virtual bool handlesExportAction() { return false; }
    virtual void handleExportAction() {}
    virtual void willHandleExportAction() {}
    virtual void setDisabledImage() {}
    virtual void setEnabledImage() {}
};
