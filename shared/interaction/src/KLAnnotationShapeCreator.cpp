/*
 * Ends the drawing of a box shape by adding it to the datasource and opening a text editor on it.
 * The editor is made once with the creator and shares its datasource and delegate, so both setters
 * pass on what they get. mouseUp drives the rest: it drops a shape without usable size, or keeps
 * it as the target, adds it and hands over to configureTextEditor, which puts the editor on the
 * event stack.
 */
#include "shared/interaction/KLAnnotationShapeCreator.h"

#include "shared/interaction/KLEventManager.h"
#include "shared/interaction/KLTextEditor.h"

#include "shared/annotations/KLShapeText.h"
#include "shared/capturedocuments/KLEngine.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLAnnotationShapeCreator, "KLAnnotationShapeCreator");

KLAnnotationShapeCreator::KLAnnotationShapeCreator() : mTextEditor(std::make_shared<KLTextEditor>()) {}

void KLAnnotationShapeCreator::setDatasource(const std::shared_ptr<KLEventHandlerDatasource> &datasource)
{
    KLShapeObjectCreator::setDatasource(datasource);
    mTextEditor->setDatasource(datasource);
}

void KLAnnotationShapeCreator::setDelegate(const std::shared_ptr<KLEventHandlerDelegate> &delegate)
{
    KLShapeObjectCreator::setDelegate(delegate);
    mTextEditor->setDelegate(delegate);
}

std::shared_ptr<KLShapeObject> KLAnnotationShapeCreator::blankShape() const
{
    return std::make_shared<KLShapeText>();
}

bool KLAnnotationShapeCreator::canAddBoxShape() const
{
    return bool(KLEngine::sharedEngine().activeDocument());
}

void KLAnnotationShapeCreator::mouseUp(const platform::Event &event)
{
    const qint32 type = currentShape();
    // These two styles are left to the shape creator's own mouseUp, and no text editor is opened
    // for them here.
    if (type == kClickPolygon || type == kFreeOutline) {
        KLShapeObjectCreator::mouseUp(event);
        return;
    }
    KLBaseCreator::mouseUp(event);
    const KLAnnotationObject shape = pendingObject();
    if (shape)
        giveLayers(*shape);
    enableUndo();
    if (shape) {
        const QSizeF size = shape->size();
        // The comparisons are exact: 0 x 40 and 1 x 1 are dropped, while 1 x 40 goes on as a
        // shape.
        if (size.width() == 0.0 || size.height() == 0.0 || size == QSizeF(1, 1) || !canAddBoxShape()) {
            returnToToolCursor();
            shape->updateDirtyRect();
            setPendingObject(nullptr);
            reportDummyObject();
        } else {
            mTargetObject = shape;
            mTextEditor->setEditorDatasource(std::dynamic_pointer_cast<KLTextEditorDatasource>(shared_from_this()));
            mTextEditor->setTargetObject(shape);
            addPendingObject();
            configureTextEditor(event);
        }
    }
    if (type == kRegularPolygon || type == kStar)
        clearPathPoints();
}

void KLAnnotationShapeCreator::addPendingObject()
{
    addToDatasource(pendingObject());
}

void KLAnnotationShapeCreator::configureTextEditor(const platform::Event &event)
{
    KLEventManager *stack = eventManager();
    if (!stack)
        return;
    mTextEditor->setTargetObject(mTargetObject);
    mTextEditor->setMouseDownPoint(mMouseDownPoint);
    stack->pushEventHandler(mTextEditor);
    // The editor is on the stack by now and gets the same release that ended the drag.
    mTextEditor->mouseUp(event);
}

void KLAnnotationShapeCreator::removeTargetObject()
{
    cleanupCreation();
    mTargetObject.reset();
}
