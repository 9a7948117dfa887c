#pragma once

#include "shared/interaction/KLAnnotationCreator.h"
#include "shared/interaction/KLAnnotationDragActionDatasource.h"
#include "shared/interaction/KLAnnotationEventActionBaseHandler.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"

#include <QVariantMap>

#include <optional>

class KLAnnotationCreatorDataSource;
class KLAnnotationCreatorDelegate;
class KLCommonStyles;

// The base of the creators that make one annotation at a time (shapes,
// lines, arrows and the creators of other annotation kinds). It owns the
// pending object, hands the space bar over to a space dragger that moves the
// pending object while it is drawn, and implements Escape.
//
// A creation: the subclass's mouse-down switches undo registration off and
// makes the pending object (telling the delegate, the session, which
// announces the creation); drags shape it; at mouse-up registration goes on
// again and the object either goes to the datasource's addObject() with the
// action information, which records the one undo step of the creation and
// returns to selection mode, or, when it has no extent (a plain click),
// the delegate hears didCreateDummyObject(). Escape, or the creator leaving
// the stack, drops a creation under way and switches registration on again.
//
// For the space dragger the creator is a drag datasource whose selection is
// the pending object alone: it never deletes, copies or rubber-bands.
class KLBaseCreator : public KLAnnotationEventActionBaseHandler,
                      public KLAnnotationCreator,
                      public virtual KLAnnotationDragActionDatasource,
                      public KLAnnotationSelectionContainerInterface
{
public:
    // Factory of an annotation for a property dictionary; none here.
    virtual KLAnnotationObject objectWithInfo(const QVariantMap &) { return nullptr; }

    KLAnnotationObject pendingObject() const override { return mPendingObject; }
    // Stores a different object; a new non-null one is announced to the
    // delegate.
    void setPendingObject(const KLAnnotationObject &annotation) override;
    // Erases the pending object from its surface and drops it.
    void removePendingObject();
    void drawPendingObject() override;
    void cleanupCreation() override { removePendingObject(); }
    std::shared_ptr<KLPropertiesHandler> propertiesHandler() const override { return mPropertiesHandler; }
    void setPropertiesHandler(const std::shared_ptr<KLPropertiesHandler> &handler) override
    {
        mPropertiesHandler = handler;
    }

    void resignEventHandler() override;
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    // Space starts a space drag during a creation; Escape drops it.
    void keyDown(const platform::Event &event) override;
    void keyUp(const platform::Event &event) override;

    virtual bool needsSpaceDrag() { return true; }
    virtual bool shouldShowGuidelines() const { return true; }
    const std::shared_ptr<KLBaseEventHandler> &spaceDragger() const { return mSpaceDragger; }
    void setSpaceDragger(const std::shared_ptr<KLBaseEventHandler> &dragger) { mSpaceDragger = dragger; }

    // --- As the space dragger's datasource ------------------------------------------------------
    KLToolsSessionView *sourceView() const override;
    KLEventManager *eventManager() const override;
    std::shared_ptr<KLUndoManager> undoManager() const override;
    KLCursorController *cursorManager() const override;
    bool shouldSupportGuidelines() const override { return false; }
    std::shared_ptr<KLAnnotationSelectionContainerInterface> annotationsSelectionContainer() const override;
    std::shared_ptr<KLPropertiesHandler> propertiesHandlerWithToolId(const QString &) const override
    {
        return mPropertiesHandler;
    }
    bool supportsRubberbandSelection() const override { return false; }
    bool shouldEnableRubberbandSelection() const override { return false; }
    void drawSelectedState() override {}
    bool shouldSelectAnnotation(const KLAnnotationObject &) const override { return false; }
    bool supportsOptionDrag() const override { return false; }

    // --- Its selection: the pending object -------------------------------------------------------
    KLAnnotationObjects selectedAnnotations() const override;
    void addToSelection(const KLAnnotationObject &) override {}
    void setSelectedAnnotation(const KLAnnotationObject &) override {}
    void removeSelection(const KLAnnotationObject &) override {}
    void removeAllSelections() override {}

protected:
    static bool isShift(const platform::Event &event);
    std::shared_ptr<KLAnnotationCreatorDataSource> creatorDatasource() const;
    std::shared_ptr<KLAnnotationCreatorDelegate> creatorDelegate() const;
    QVariantMap panelProperties() const;
    std::optional<QVariantMap> panelShadowProperties() const;
    void disableUndo() const;
    void enableUndo() const;
    void switchToCrosshairCursor() const;
    void returnToToolCursor() const;
    // Tells the guide manager that a new drag starts (when guides are on).
    void markFirstResizeDrag() const;
    // What every new object takes from the session and the panel: zoom,
    // undo manager, shadow (when the panel has one) and tool identifier.
    void configureNewObject(KLCommonStyles &annotation, const QVariantMap &properties,
                            const std::optional<QVariantMap> &shadow) const;
    // Gives the object the annotation and selection surfaces when it has none.
    void giveLayers(KLDrawableObject &annotation) const;
    // Hands the pending object to the datasource with the action information.
    void addToDatasource(const KLAnnotationObject &annotation) const;
    void reportDummyObject() const;

private:
    void startSpaceDrag();

    std::shared_ptr<KLBaseEventHandler> mSpaceDragger;
    bool mSpaceNeeded = true;
    std::shared_ptr<KLPropertiesHandler> mPropertiesHandler;
    KLAnnotationObject mPendingObject;
};
