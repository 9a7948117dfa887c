/*
 * Starts a text annotation and leaves the rest to its own text editor. A press makes a 1 × 1
 * pending object; a drag or the release then pushes the editor on the event stack with that object
 * as target. When the editor is done it calls removeTargetObject, which keeps the text or throws
 * it away. Undo is off from the press until then.
 */
#include "shared/interaction/KLTextCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLAnnotationCreatorDelegate.h"
#include "shared/interaction/KLCursorController.h"
#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLTextEditor.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLTextObject.h"
#include "shared/capturedocuments/KLEngine.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLTextCreator, "KLTextCreator");

KLTextCreator::KLTextCreator() : mTextEditor(std::make_shared<KLTextEditor>()) {}

void KLTextCreator::setDatasource(const std::shared_ptr<KLEventHandlerDatasource> &datasource)
{
    KLBaseCreator::setDatasource(datasource);
    // The editor works on the same datasource, so both find the same view and event stack.
    mTextEditor->setDatasource(datasource);
}

void KLTextCreator::setDelegate(const std::shared_ptr<KLEventHandlerDelegate> &delegate)
{
    KLBaseCreator::setDelegate(delegate);
    mTextEditor->setDelegate(delegate);
}

std::optional<QCursor> KLTextCreator::cursor() const
{
    return mTextEditor->cursor();
}

QRectF KLTextCreator::activeCursorRectangle() const
{
    const KLToolsSessionView *view = handlerSourceView();
    return view ? view->visibleRect() : QRectF();
}

void KLTextCreator::drawSelectedState()
{
    const KLAnnotationObject pending = pendingObject();
    if (pending && pending->selectionState())
        pending->drawSelectedState();
}

std::shared_ptr<KLTextObject> KLTextCreator::getTextObj() const
{
    auto text = std::make_shared<KLTextObject>();
    if (const auto source = creatorDatasource())
        text->initWithLayer(source->layerForKey(kAnnotationLayer), source->layerForKey(kSelectionLayer));
    return text;
}

void KLTextCreator::createTextObject()
{
    // Without an open document no object is made, and mouseDragged and mouseUp then take their
    // early way out.
    if (!KLEngine::sharedEngine().activeDocument())
        return;
    const QVariantMap properties = panelProperties();
    const std::shared_ptr<KLTextObject> text = getTextObj();
    text->setProperties(properties);
    text->setTextDrawingMode(KLTextObject::kNewMode);
    configureNewObject(*text, properties, panelShadowProperties());
    text->setSize(QSizeF(1.0, 1.0));
    text->moveToLocation(mMouseDownPoint);
    setPendingObject(text);
}

void KLTextCreator::mouseDown(const platform::Event &event)
{
    disableUndo();
    KLBaseCreator::mouseDown(event);
    createTextObject();
    if (KLCursorController *cursors = cursorManager())
        cursors->switchToTextCursor();
}

void KLTextCreator::handOverToEditor()
{
    KLEventManager *stack = eventManager();
    if (!stack)
        return;
    // The creator becomes the editor's own datasource for the target, which is how
    // removeTargetObject gets called at the end.
    mTextEditor->setEditorDatasource(std::dynamic_pointer_cast<KLTextEditorDatasource>(shared_from_this()));
    mTextEditor->setTargetObject(pendingObject());
    stack->pushEventHandler(mTextEditor);
    // The editor did not see the press, so it is given the points of the gesture so far; the drag
    // or release forwarded next relies on them.
    mTextEditor->setMouseDownPoint(mMouseDownPoint);
    mTextEditor->setMouseDragPoint(mMouseDragPoint);
    mTextEditor->setMouseDragOffset(mMouseDowntoDragOffset);
}

void KLTextCreator::mouseDragged(const platform::Event &event)
{
    KLBaseCreator::mouseDragged(event);
    if (!pendingObject())
        return;
    handOverToEditor();
    mTextEditor->mouseDragged(event);
}

void KLTextCreator::mouseUp(const platform::Event &event)
{
    // No editor takes over here, so nobody would call removeTargetObject; undo has to be turned on
    // again on the spot.
    if (!pendingObject()) {
        returnToToolCursor();
        KLBaseCreator::mouseUp(event);
        enableUndo();
        return;
    }
    handOverToEditor();
    mTextEditor->mouseUp(event);
}

void KLTextCreator::addPendingObject()
{
    addToDatasource(pendingObject());
}

void KLTextCreator::removeTargetObject()
{
    enableUndo();
    const KLAnnotationObject pending = pendingObject();
    const auto text = std::dynamic_pointer_cast<KLTextObject>(pending);
    // Text of nothing but spaces counts as empty. Kept text is announced to the delegate before it
    // is added; blank text is reported as a dummy and removed.
    if (text && !text->text().trimmed().isEmpty()) {
        if (const auto target = creatorDelegate())
            target->didCreatePendingObject();
        addPendingObject();
        setPendingObject(nullptr);
        return;
    }
    reportDummyObject();
    removePendingObject();
}
