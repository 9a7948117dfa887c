#pragma once

#include "shared/interaction/KLAnnotationObject.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class KLAnnotateSelectActionDatasource;
class KLAnnotateSelectActionDelegate;
class KLAnnotationSelectionContainerInterface;
class KLAnnotationsContainerInterface;

// Posted by the selection commands with the selection container as sender:
// "Annotation_selection_Will_change" before a new selection is set,
// "Annotation_selection_changed" after every add, select and deselect.
inline const QString kAnnotationSelectionWillChangeNotification = QStringLiteral("Annotation_selection_Will_change");
inline const QString kAnnotationSelectionChangedNotification = QStringLiteral("Annotation_selection_changed");
// Their user information: the number of annotations of the change, the tool
// identifiers of those that have one, "0" for select and add or "1" for
// deselect, and the annotations (a KLAnnotationObjects). The identifiers and
// the annotations are absent for an empty change.
inline const QString kSelectedObjCnt = QStringLiteral("kSelectedObjCnt");
inline const QString kToolId = QStringLiteral("kToolId");
inline const QString kSelectActionType = QStringLiteral("SelectActionType");
inline const QString kSelectedObjs = QStringLiteral("kSelectedObjs");

// One change of an annotation selection: select exactly a set, add to it,
// remove from it, invert it or select all. When exactly one annotation ends
// up selected by a select or an add that asks for it, the command binds it
// both ways to its tool's property panel, which the datasource finds; a
// multiple selection is never bound.
//
// A command is made for one call and holds its collaborators weakly; a
// missing datasource skips the binding, a missing container every selection
// change (the notifications are still posted, with no sender).
class KLAnnotateSelectAction
{
public:
    KLAnnotateSelectAction() = default;
    KLAnnotateSelectAction(const std::shared_ptr<KLAnnotateSelectActionDatasource> &datasource,
                           const std::shared_ptr<KLAnnotationSelectionContainerInterface> &container);
    virtual ~KLAnnotateSelectAction() = default;

    void setDelegate(const std::shared_ptr<KLAnnotateSelectActionDelegate> &delegate) { mDelegate = delegate; }
    void setDatasource(const std::shared_ptr<KLAnnotateSelectActionDatasource> &datasource) { mDatasource = datasource; }
    void setAnnotationsSelectionContainer(const std::shared_ptr<KLAnnotationSelectionContainerInterface> &container)
    {
        mAnnotationsSelectionContainer = container;
    }

    // The selection becomes the selectable members of the list, in order.
    void executeSelection(const KLAnnotationObjects &annotations);
    void executeAddSelection(const KLAnnotationObjects &annotations) { executeAddSelection(annotations, false); }
    // With bind, a single annotation added is bound to its panel.
    void executeAddSelection(const KLAnnotationObjects &annotations, bool bind);
    void executeDeselection(const KLAnnotationObjects &annotations);
    void executeInvertSelectionOnAnnotationsContainer(const KLAnnotationsContainerInterface &container);
    void executeSelectAllOnAnnotationsContainer(const KLAnnotationsContainerInterface &container);

    virtual bool isSelectable(const KLAnnotationObject &annotation) const;

    void bindAnnotationToPropertiesHandler(const KLAnnotationObject &annotation) const;
    void unbindAnnotationToPropertiesHandler(const KLAnnotationObject &annotation) const;

private:
    // A command on the same container with no datasource and no delegate.
    KLAnnotateSelectAction containerOnly() const;
    void post(const QString &name, const KLAnnotationObjects &annotations, bool deselect) const;
    // The one selected annotation, when it is bindable, or null.
    KLAnnotationObject singleBindableSelection() const;

    std::weak_ptr<KLAnnotateSelectActionDelegate> mDelegate;
    std::weak_ptr<KLAnnotateSelectActionDatasource> mDatasource;
    std::weak_ptr<KLAnnotationSelectionContainerInterface> mAnnotationsSelectionContainer;
};
