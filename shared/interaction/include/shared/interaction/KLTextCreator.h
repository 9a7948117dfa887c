#pragma once

#include "shared/interaction/KLBaseCreator.h"
#include "shared/interaction/KLTextEditorDatasource.h"

#include <memory>

class KLTextEditor;
class KLTextObject;

// The text tool: a press makes a new, empty text object at the press point
// and hands it at once to its text editor, so that the user types where the
// user clicked (a click opens a box that grows with the text, a drag one of
// the dragged size). The object joins the document, as one undo step, only
// when the editing ends with text that is not blank.
class KLTextCreator : public KLBaseCreator, public KLTextEditorDatasource
{
public:
    KLTextCreator();

    void setDatasource(const std::shared_ptr<KLEventHandlerDatasource> &datasource) override;
    void setDelegate(const std::shared_ptr<KLEventHandlerDelegate> &delegate) override;
    const std::shared_ptr<KLTextEditor> &textEditor() const { return mTextEditor; }

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    bool needsSpaceDrag() override { return false; }
    bool shouldShowGuidelines() const override { return false; }
    std::optional<QCursor> cursor() const override;
    QRectF activeCursorRectangle() const override;
    void drawSelectedState() override;

    // A new text object of the panel's style at the mouse-down point, the
    // pending object; none while no document is active.
    void createTextObject();
    // A new text object on the datasource's surfaces; subclasses make their own kind.
    virtual std::shared_ptr<KLTextObject> getTextObj() const;
    void addPendingObject();

    // --- As the text editor's datasource ---------------------------------------------------------
    void removeTargetObject() override;
    bool shouldRemoveTextBoxOnMouseDown() const override { return false; }

private:
    void handOverToEditor();

    std::shared_ptr<KLTextEditor> mTextEditor;
};
