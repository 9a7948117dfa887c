/*
 * Changes which annotations are selected, tells observers through notifications, and keeps a
 * tool's properties handler bound while a single bindable annotation is selected. Selecting first
 * deselects the old objects and then fills the container; adding and deselecting work on the
 * container directly. Invert and select-all gather their candidates first and run them through a
 * container-only action, which leaves the properties handlers alone. Datasource, delegate and
 * container are held weakly and locked when needed, so a missing one skips its step and not the
 * whole action.
 */
#include "shared/interaction/KLAnnotateSelectAction.h"

#include "shared/interaction/KLAnnotateSelectActionDatasource.h"
#include "shared/interaction/KLAnnotateSelectActionDelegate.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"
#include "shared/interaction/KLPropertiesHandler.h"

#include "shared/annotations/KLAnnotationsContainerInterface.h"
#include "shared/annotations/KLDrawableObject.h"

#include "platform/foundation/NotificationCenter.h"

#include <QStringList>

KLAnnotateSelectAction::KLAnnotateSelectAction(const std::shared_ptr<KLAnnotateSelectActionDatasource> &datasource,
                                               const std::shared_ptr<KLAnnotationSelectionContainerInterface> &container)
    : mDatasource(datasource), mAnnotationsSelectionContainer(container)
{
}

// The copy has no datasource, so both bind helpers return at their first check: the container
// changes and the notifications go out, but no properties handler is bound or unbound.
KLAnnotateSelectAction KLAnnotateSelectAction::containerOnly() const
{
    KLAnnotateSelectAction action;
    action.mAnnotationsSelectionContainer = mAnnotationsSelectionContainer;
    return action;
}

void KLAnnotateSelectAction::post(const QString &name, const KLAnnotationObjects &annotations, bool deselect) const
{
    QVariantMap info;
    info.insert(kSelectedObjCnt, quint64(annotations.size()));
    info.insert(kSelectActionType, deselect ? QStringLiteral("1") : QStringLiteral("0"));
    // For an empty list the map holds just the count 0 and the action type, so an observer can't
    // rely on the other two keys.
    if (!annotations.isEmpty()) {
        QStringList toolIds;
        for (const KLAnnotationObject &annotation : annotations) {
            // Null annotations and empty tool ids are left out here but still count above: three
            // annotations, one without a tool id, give a count of 3 and two ids. The ids can't be
            // matched to the objects by index.
            if (annotation && !annotation->toolId().isEmpty())
                toolIds.append(annotation->toolId());
        }
        info.insert(kToolId, toolIds);
        info.insert(kSelectedObjs, QVariant::fromValue(annotations));
    }
    platform::NotificationCenter::defaultCenter().post(name, mAnnotationsSelectionContainer.lock().get(), info);
}

KLAnnotationObject KLAnnotateSelectAction::singleBindableSelection() const
{
    const std::shared_ptr<KLAnnotationSelectionContainerInterface> container = mAnnotationsSelectionContainer.lock();
    if (!container)
        return nullptr;
    const KLAnnotationObjects selected = container->selectedAnnotations();
    if (selected.size() != 1 || !selected.first() || !selected.first()->isBindable())
        return nullptr;
    return selected.first();
}

// Replaces the selection. The deselection runs on a copy that shares this action's pointers and
// posts its own change notification, so observers see that one before the will-change one. An
// empty list ends with a null selected annotation.
void KLAnnotateSelectAction::executeSelection(const KLAnnotationObjects &annotations)
{
    const std::shared_ptr<KLAnnotationSelectionContainerInterface> container = mAnnotationsSelectionContainer.lock();
    KLAnnotateSelectAction deselection = *this;
    deselection.executeDeselection(container ? container->selectedAnnotations() : KLAnnotationObjects());
    post(kAnnotationSelectionWillChangeNotification, annotations, false);
    if (container) {
        if (annotations.isEmpty()) {
            container->setSelectedAnnotation(nullptr);
        } else {
            // Only a selectable entry at index 0 goes through setSelectedAnnotation(). If the
            // first of three is not selectable, the other two are both added to the container that
            // the deselection went through before.
            for (qsizetype index = 0; index < annotations.size(); ++index) {
                const KLAnnotationObject &annotation = annotations.at(index);
                if (!isSelectable(annotation))
                    continue;
                if (index == 0)
                    container->setSelectedAnnotation(annotation);
                else
                    container->addToSelection(annotation);
            }
        }
    }
    post(kAnnotationSelectionChangedNotification, annotations, false);
    if (annotations.size() == 1 && annotations.first() && annotations.first()->isBindable())
        bindAnnotationToPropertiesHandler(annotations.first());
}

void KLAnnotateSelectAction::executeAddSelection(const KLAnnotationObjects &annotations, bool bind)
{
    // Must come before the container grows: with a second object in it, singleBindableSelection()
    // returns null and the bound object would not be found for unbinding.
    if (const KLAnnotationObject single = singleBindableSelection())
        unbindAnnotationToPropertiesHandler(single);
    if (const std::shared_ptr<KLAnnotationSelectionContainerInterface> container = mAnnotationsSelectionContainer.lock()) {
        // Entries are added as they come, without the isSelectable() check; select-all filters its
        // list before calling.
        for (const KLAnnotationObject &annotation : annotations)
            container->addToSelection(annotation);
    }
    post(kAnnotationSelectionChangedNotification, annotations, false);
    if (bind && annotations.size() == 1 && annotations.first() && annotations.first()->isBindable())
        bindAnnotationToPropertiesHandler(annotations.first());
}

void KLAnnotateSelectAction::executeDeselection(const KLAnnotationObjects &annotations)
{
    // A copy: the list may be the live selection.
    const KLAnnotationObjects removed = annotations;
    const std::shared_ptr<KLAnnotationSelectionContainerInterface> container = mAnnotationsSelectionContainer.lock();
    for (const KLAnnotationObject &annotation : removed) {
        if (annotation && annotation->isBindable())
            unbindAnnotationToPropertiesHandler(annotation);
        if (container)
            container->removeSelection(annotation);
    }
    // Posted for an empty list too, as when executeSelection() starts with nothing selected.
    post(kAnnotationSelectionChangedNotification, removed, true);
    // With A and B selected, deselecting A leaves B alone, so B gets the properties handler if it
    // is bindable.
    if (const KLAnnotationObject remaining = singleBindableSelection())
        bindAnnotationToPropertiesHandler(remaining);
}

// Sorts everything into two lists before changing anything, so that the first action can't
// influence the sorting for the second. The container-type check and the delegate's veto apply to
// selecting only; a selected object is deselected whatever they say. Without a delegate there is
// no veto.
void KLAnnotateSelectAction::executeInvertSelectionOnAnnotationsContainer(const KLAnnotationsContainerInterface &annotations)
{
    const std::shared_ptr<KLAnnotateSelectActionDelegate> delegate = mDelegate.lock();
    KLAnnotationObjects toDeselect;
    KLAnnotationObjects toSelect;
    const KLAnnotationObjects all = annotations.annotations();
    for (auto annotation = all.crbegin(); annotation != all.crend(); ++annotation) {
        if (!isSelectable(*annotation))
            continue;
        if ((*annotation)->selectionState())
            toDeselect.append(*annotation);
        else if (!(*annotation)->isContainerTypeSelection() && (!delegate || delegate->shouldSelectObject(*annotation)))
            toSelect.append(*annotation);
    }
    containerOnly().executeDeselection(toDeselect);
    // Runs even when nothing is left to select: the empty list then clears the container.
    containerOnly().executeSelection(toSelect);
}

// Keeps what is selected and adds the rest, so nothing is posted when there is nothing to add.
// Unlike the inversion, it doesn't ask the delegate.
void KLAnnotateSelectAction::executeSelectAllOnAnnotationsContainer(const KLAnnotationsContainerInterface &annotations)
{
    KLAnnotationObjects toSelect;
    const KLAnnotationObjects all = annotations.annotations();
    for (auto annotation = all.crbegin(); annotation != all.crend(); ++annotation) {
        if (isSelectable(*annotation) && !(*annotation)->isContainerTypeSelection() && !(*annotation)->selectionState())
            toSelect.append(*annotation);
    }
    if (!toSelect.isEmpty())
        containerOnly().executeAddSelection(toSelect);
}

bool KLAnnotateSelectAction::isSelectable(const KLAnnotationObject &annotation) const
{
    return annotation && annotation->isSelectable();
}

void KLAnnotateSelectAction::bindAnnotationToPropertiesHandler(const KLAnnotationObject &annotation) const
{
    const std::shared_ptr<KLAnnotateSelectActionDatasource> datasource = mDatasource.lock();
    if (!datasource || !annotation)
        return;
    const std::shared_ptr<KLPropertiesHandler> handler = datasource->getPropertiesHandlerForTool(annotation->toolId());
    if (!handler)
        return;
    annotation->bind(*handler);
    handler->bind(*annotation);
    handler->updateView();
    // The locked state is applied after updateView(), as the last change to the controls.
    if (annotation->isLocked()) {
        handler->validatePropertyControls(false);
        handler->updateShadowInspectorForLockedAnnotation();
    }
}

// The handler is looked up again by tool id, so the id must not change while the annotation is
// bound, or a different handler would be unbound.
void KLAnnotateSelectAction::unbindAnnotationToPropertiesHandler(const KLAnnotationObject &annotation) const
{
    const std::shared_ptr<KLAnnotateSelectActionDatasource> datasource = mDatasource.lock();
    if (!datasource || !annotation)
        return;
    if (const std::shared_ptr<KLPropertiesHandler> handler = datasource->getPropertiesHandlerForTool(annotation->toolId())) {
        annotation->unBind(*handler);
        handler->unBind(*annotation);
    }
}
