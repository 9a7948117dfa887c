/*
 * Runs the editing of one text target inside a text box on the view. A release binds the
 * properties panel and opens the box, a drag beforehand sets the target's size, and a press on a
 * knob pushes a gesture handler that uses the editor as its datasource. finishEditing undoes this
 * in a fixed order, from the panel to the box to the stack. mTextField is set while a box is open,
 * and mShouldResizeHorizontally tells a clicked text from a dragged one.
 */
#include "shared/interaction/KLTextEditor.h"

#include "shared/interaction/KLAnnotationAllSelectModeDatasource.h"
#include "shared/interaction/KLAnnotationCreator.h"
#include "shared/interaction/KLAnnotationRemoveAction.h"
#include "shared/interaction/KLCursorController.h"
#include "shared/interaction/KLEditor.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLPartCode.h"
#include "shared/interaction/KLPropertiesHandler.h"
#include "shared/interaction/KLTextCreator.h"
#include "shared/interaction/KLTextEditorDatasource.h"
#include "shared/interaction/KLTextResizer.h"
#include "shared/interaction/KLToolCursor.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLTextEditing.h"
#include "shared/annotations/KLTextObject.h"

#include "platform/graphics/Geometry.h"

namespace {
QCursor okCursor()
{
    return KLToolCursor::named(QStringLiteral("OKCursor"), { 2, 9 }, Qt::ArrowCursor);
}
} // namespace

KLTextEditor::KLTextEditor() : mTextResizer(std::make_shared<KLTextResizer>()), mTextControlPointEditor(std::make_shared<KLEditor>())
{
}

// Null when there is no target or it cannot be edited as text.
KLTextEditing *KLTextEditor::targetText() const
{
    return dynamic_cast<KLTextEditing *>(targetObject().get());
}

std::optional<QCursor> KLTextEditor::cursor() const
{
    return KLToolCursor::named(QStringLiteral("TextCursor"), { 7, 23 }, Qt::IBeamCursor);
}

void KLTextEditor::beginEventHandler()
{
    // Gives the keyboard back to an open box when the editor takes its turn on the stack.
    if (mTextField)
        mTextField->makeFirstResponder();
}

void KLTextEditor::resignEventHandler()
{
    // An open box is closed through the view before the base resigns. finishEditing clears
    // mTextField before it pops the editor, so this step is skipped on that way out.
    if (mTextField) {
        if (KLToolsSessionView *view = handlerSourceView())
            view->finishEditing();
    }
    KLAnnotationEventActionBaseHandler::resignEventHandler();
}

// --- Panel -------------------------------------------------------------------------------------------

void KLTextEditor::bindPanel() const
{
    const KLAnnotationObject target = targetObject();
    if (!target)
        return;
    if (const std::shared_ptr<KLPropertiesHandler> panel = getPropertiesHandlerForTool(target->toolId())) {
        target->bind(*panel);
        panel->bind(*target);
    }
}

void KLTextEditor::releasePanel() const
{
    const KLAnnotationObject target = targetObject();
    if (!target)
        return;
    if (const std::shared_ptr<KLPropertiesHandler> panel = getPropertiesHandlerForTool(target->toolId())) {
        target->bind(*panel);
        panel->unBind(*target);
    }
}

// --- Events ------------------------------------------------------------------------------------------

void KLTextEditor::mouseUp(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseUp(event);
    KLTextEditing *text = targetText();
    if (!text)
        return;
    bindPanel();
    // The flag is true after a plain click and false after a drag or a press seen by this editor.
    // A clicked text that the target refuses ends the editing at once.
    const bool accepted = text->setClickAndTypeText(mShouldResizeHorizontally);
    if (mShouldResizeHorizontally && !accepted) {
        finishEditing();
        return;
    }
    if (!mTextField)
        displayTextBox(text->textBounds());
}

void KLTextEditor::displayTextBox(const QRectF &rect)
{
    KLTextEditing *text = targetText();
    KLToolsSessionView *view = handlerSourceView();
    if (!text || !view)
        return;
    KLTextbox *box = view->getTextBoxWithRect(rect);
    if (!box)
        return;
    mTextField = box;
    box->setTextBoxDelegate(this);
    // A clicked text may widen as it is typed, provided the target allows it; a dragged one does
    // not grow sideways.
    const bool grows = mShouldResizeHorizontally && text->isTextBoxResizable();
    box->setResizable(grows ? KLTextbox::kGrowsHorizontally : 0);
    text->beginTextEditingWithBox(box);
}

void KLTextEditor::mouseDragged(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseDragged(event);
    mShouldResizeHorizontally = false;
    KLTextEditing *text = targetText();
    const KLAnnotationObject target = targetObject();
    if (!text || !target)
        return;
    text->setClickAndTypeText(false);
    // The drag sizes an object that is still pending in its creator; a text that already exists
    // keeps its place and size.
    const auto creator = std::dynamic_pointer_cast<KLAnnotationCreator>(editorDatasource());
    if (!creator || !creator->pendingObject())
        return;
    // The centre lies halfway between press and pointer: (10, 20) and (50, 80) give (30, 50).
    target->moveToLocation((mMouseDownPoint + mMouseDragPoint) / 2.0);
    target->setSize(QSizeF(mMouseDowntoDragOffset.x(), mMouseDowntoDragOffset.y()));
}

void KLTextEditor::pushGestureHandler(const std::shared_ptr<KLBaseEventHandler> &handler, const platform::Event &event)
{
    KLEventManager *stack = eventManager();
    if (!stack)
        return;
    // The handler needs its datasource and delegate before it is pushed and gets the press, since
    // it reaches view, stack and selection through the editor.
    handler->setDatasource(std::dynamic_pointer_cast<KLEventHandlerDatasource>(shared_from_this()));
    handler->setDelegate(delegate());
    stack->pushEventHandler(handler);
    handler->mouseDown(event);
}

void KLTextEditor::mouseDown(const platform::Event &event)
{
    mShouldResizeHorizontally = false;
    const KLAnnotationObject target = targetObject();
    if (!target)
        return;
    const qint64 code = target->hitTest(locationInSourceView(event));
    if (target->selectionState() && (code == KLPartCode::kResizeKnob || code == KLPartCode::kTextBoxResizeKnob)) {
        pushGestureHandler(mTextResizer, event);
        return;
    }
    if (target->selectionState() && code == KLPartCode::kControlPoint) {
        pushGestureHandler(mTextControlPointEditor, event);
        return;
    }
    // A press in the text body is left to the box, and without a box there is no editing to end.
    if (code == KLPartCode::kTextBody || !mTextField)
        return;
    KLToolsSessionView *view = handlerSourceView();
    KLEventManager *stack = eventManager();
    const std::shared_ptr<KLTextEditorDatasource> source = editorDatasource();
    const KLTextEditing *text = targetText();
    // Settled before the editing ends, because leaveStack resets the editor datasource. A missing
    // datasource or text does not stand in the way of passing the press on.
    const bool passOn = (!source || source->shouldRemoveTextBoxOnMouseDown()) && (!text || text->shouldDelegateAction());
    if (view)
        view->finishEditing();
    // The press that ended the editing goes on to the handler that is on
    // top now, so that the same click selects what it hits.
    const std::shared_ptr<KLBaseEventHandler> next = stack ? stack->currentEventHandler() : nullptr;
    // If the editor is still on top, passing the press on would land in this method again.
    if (passOn && next && next.get() != this)
        next->mouseDown(event);
}

void KLTextEditor::mouseMoved(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::mouseMoved(event);
    KLCursorController *cursors = cursorManager();
    const KLAnnotationObject target = targetObject();
    if (!cursors || !target)
        return;
    const QPointF point = locationInSourceView(event);
    // An unselected target gets the OK cursor even under the pointer.
    const bool over = target->selectionState() && target->bounds().contains(point);
    cursors->setCurrentCursor(over ? target->cursorAtPoint(point) : okCursor(), platform::geom::zeroRect());
}

void KLTextEditor::keyDown(const platform::Event &event)
{
    KLAnnotationEventActionBaseHandler::keyDown(event);
    if (mTextField)
        mTextField->makeFirstResponder();
}

void KLTextEditor::drawPendingObject()
{
    const KLAnnotationObject target = targetObject();
    if (std::dynamic_pointer_cast<KLTextObject>(target))
        target->drawInRect(platform::geom::zeroRect());
    drawSelectedState();
}

void KLTextEditor::drawSelectedState()
{
    const KLAnnotationObject target = targetObject();
    if (target && target->selectionState())
        target->drawSelectedState();
}

// --- As the box's delegate ---------------------------------------------------------------------------

bool KLTextEditor::validateText(const QString &text)
{
    KLTextEditing *target = targetText();
    return !target || target->validateText(text);
}

void KLTextEditor::resetFontSize(const QString &text)
{
    if (KLTextEditing *target = targetText())
        target->resetFontSize(text);
}

void KLTextEditor::concludeTextEditing()
{
    if (KLToolsSessionView *view = handlerSourceView())
        view->finishEditing();
}

void KLTextEditor::finishEditing()
{
    const KLAnnotationObject target = targetObject();
    KLTextEditing *text = targetText();
    // Read first, as the box is let go further down; without a box the target's own text counts.
    const QString typed = mTextField ? mTextField->string() : (text ? text->text() : QString());
    releasePanel();
    if (text)
        text->endTextEditing();
    // Spaces alone count as blank. The local target keeps the object alive through its removal.
    removeBlankTextObject(target, typed.trimmed());
    if (mTextField) {
        mTextField->setTextBoxDataSource(nullptr);
        mTextField->setTextBoxDelegate(nullptr);
        mTextField = nullptr;
    }
    leaveStack();
    // Ready for the next text, which counts as clicked until a drag or press says otherwise.
    mShouldResizeHorizontally = true;
}

void KLTextEditor::removeBlankTextObject(const KLAnnotationObject &target, const QString &text) const
{
    if (!text.isEmpty() || !std::dynamic_pointer_cast<KLTextObject>(target))
        return;
    // Removal goes through the datasource's delete action; where it offers none, this method
    // leaves the blank object alone.
    const auto source = datasourceAs<KLAnnotationAllSelectModeDatasource>();
    if (const std::shared_ptr<KLAnnotationRemoveAction> remover = source ? source->annotationDeleteActionHandler() : nullptr)
        remover->executeRemoveAnnotationAction(target);
}

// The text creator takes its object back once the editor is off the stack;
// the other creators before.
void KLTextEditor::leaveStack()
{
    // Holds the editor in memory until the end of this method, as the pop may drop the stack's
    // reference.
    const std::shared_ptr<KLBaseEventHandler> self = shared_from_this();
    const std::shared_ptr<KLTextEditorDatasource> source = editorDatasource();
    // Reset before the calls below, so that a nested leaveStack finds no source and
    // removeTargetObject is not called twice.
    mEditorDatasource.reset();
    const auto pop = [this] {
        KLEventManager *stack = eventManager();
        // Pops just when the editor is on top; otherwise it would take another handler off the
        // stack.
        if (stack && stack->currentEventHandler().get() == this)
            stack->popEventHandler();
    };
    if (std::dynamic_pointer_cast<KLTextCreator>(source)) {
        pop();
        source->removeTargetObject();
        return;
    }
    if (source)
        source->removeTargetObject();
    pop();
}

// --- As a datasource ---------------------------------------------------------------------------------

KLToolsSessionView *KLTextEditor::sourceView() const
{
    return handlerSourceView();
}

KLEventManager *KLTextEditor::eventManager() const
{
    const auto source = annotationDatasource();
    return source ? source->eventManager() : nullptr;
}

std::shared_ptr<KLUndoManager> KLTextEditor::undoManager() const
{
    return datasourceUndoManager();
}

KLCursorController *KLTextEditor::cursorManager() const
{
    return datasourceCursorManager();
}

std::shared_ptr<KLAnnotationSelectionContainerInterface> KLTextEditor::annotationsSelectionContainer() const
{
    return std::dynamic_pointer_cast<KLAnnotationSelectionContainerInterface>(
        std::const_pointer_cast<KLBaseEventHandler>(shared_from_this()));
}

KLAnnotationObjects KLTextEditor::selectedAnnotations() const
{
    const KLAnnotationObject target = targetObject();
    // The target counts as the whole selection, so a pushed gesture handler that asks finds that
    // one object.
    return target ? KLAnnotationObjects { target } : KLAnnotationObjects();
}
