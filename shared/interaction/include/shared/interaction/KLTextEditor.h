#pragma once

#include "shared/interaction/KLAnnotationDragActionDatasource.h"
#include "shared/interaction/KLAnnotationEventActionBaseHandler.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"

#include "shared/annotations/KLTextbox.h"

#include <memory>

class KLEditor;
class KLTextEditing;
class KLTextEditorDatasource;
class KLTextResizer;

// Edits the text of one annotation in place (selection mode 7): opens the
// view's text box over the target's text at the first mouse-up, is the
// box's delegate while it is open, keeps resizing and control-point drags
// of the target available, and ends the editing at a press outside the
// text, at Escape in the box or when it leaves the stack.
//
// A plain click opens a box that grows sideways with the text
// (click-and-type); a press or a drag before it opens one of fixed width.
// When the editing ends, a text object whose text is only blanks is
// removed (undoably); other annotations keep an empty text.
//
// For its resizer and control-point editor it is the datasource whose
// selection is the target alone. The box holds it as its delegate until the
// editing ends, which leaving the stack makes sure of.
class KLTextEditor : public KLAnnotationEventActionBaseHandler,
                     public KLTextboxDelegate,
                     public virtual KLAnnotationDragActionDatasource,
                     public KLAnnotationSelectionContainerInterface
{
public:
    KLTextEditor();

    void setTargetObject(const KLAnnotationObject &target) { mTargetObject = target; }
    KLAnnotationObject targetObject() const { return mTargetObject.lock(); }
    void setEditorDatasource(const std::shared_ptr<KLTextEditorDatasource> &source) { mEditorDatasource = source; }
    std::shared_ptr<KLTextEditorDatasource> editorDatasource() const { return mEditorDatasource.lock(); }
    KLTextbox *textField() const { return mTextField; }
    bool shouldResizeHorizontally() const { return mShouldResizeHorizontally; }

    void beginEventHandler() override;
    void resignEventHandler() override;
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;
    std::optional<QCursor> cursor() const override;

    // Opens the box over the rectangle (document coordinates).
    void displayTextBox(const QRectF &rect);
    void drawPendingObject();

    // --- As the box's delegate -----------------------------------------------------------------
    bool validateText(const QString &text) override;
    void resetFontSize(const QString &text) override;
    void concludeTextEditing() override;
    void finishEditing() override;

    // --- As the datasource of its resizer and control-point editor -----------------------------
    KLToolsSessionView *sourceView() const override;
    KLEventManager *eventManager() const override;
    std::shared_ptr<KLUndoManager> undoManager() const override;
    KLCursorController *cursorManager() const override;
    bool shouldSupportGuidelines() const override { return false; }
    std::shared_ptr<KLAnnotationSelectionContainerInterface> annotationsSelectionContainer() const override;
    std::shared_ptr<KLPropertiesHandler> propertiesHandlerWithToolId(const QString &) const override
    {
        return nullptr;
    }
    bool supportsRubberbandSelection() const override { return false; }
    bool shouldEnableRubberbandSelection() const override { return false; }
    void drawSelectedState() override;
    bool shouldSelectAnnotation(const KLAnnotationObject &) const override { return true; }
    bool supportsOptionDrag() const override { return false; }

    KLAnnotationObjects selectedAnnotations() const override;
    void addToSelection(const KLAnnotationObject &) override {}
    void setSelectedAnnotation(const KLAnnotationObject &) override {}
    void removeSelection(const KLAnnotationObject &) override {}
    void removeAllSelections() override {}

private:
    KLTextEditing *targetText() const;
    // Binds the target and its tool's panel both ways.
    void bindPanel() const;
    // The panel goes on following the target; the target no longer follows
    // the panel.
    void releasePanel() const;
    void pushGestureHandler(const std::shared_ptr<KLBaseEventHandler> &handler, const platform::Event &event);
    void removeBlankTextObject(const KLAnnotationObject &target, const QString &text) const;
    void leaveStack();

    KLTextbox *mTextField = nullptr;
    bool mShouldResizeHorizontally = true;
    std::shared_ptr<KLTextResizer> mTextResizer;
    std::shared_ptr<KLEditor> mTextControlPointEditor;
    std::weak_ptr<KLTextEditorDatasource> mEditorDatasource;
    std::weak_ptr<KLDrawableObject> mTargetObject;
};
