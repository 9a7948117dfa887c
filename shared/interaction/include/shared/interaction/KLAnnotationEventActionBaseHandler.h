#pragma once

#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLAnnotateSelectActionDatasource.h"
#include "shared/interaction/KLAnnotationObject.h"
#include "shared/interaction/KLBaseEventHandler.h"

class KLAnnotationEventActionHandlerDatasource;
class KLCursorController;
class KLUndoManager;

// The base of the handlers that work on annotations: the selection,
// rubber-band, drag, resize, rotate and control-point handlers and the
// creators. It adds the smart-guide hooks: while a selection is moved,
// resized or drawn it runs a pass of the guide manager, keeps a short hold
// after a snap (the tick count: drag events the hold still lasts) so that
// the next small movement does not pull the selection away again, and clears
// the guides when the gesture ends.
//
// Guides are computed only when the datasource answers
// shouldSupportGuidelines(), which no session of the system does, and never
// in the helper's sessions.
//
// The selection commands a handler issues find the property panel of a tool
// through it, and so through its select-mode datasource.
class KLAnnotationEventActionBaseHandler : public KLBaseEventHandler, public KLAnnotateSelectActionDatasource
{
public:
    // How many drag events a snap holds the selection.
    static constexpr qint32 kGuideHoldTicks = 5;

    bool isGuidelineDelayRequired() const { return mIsLineCreated; }
    void setGuidelineDelayRequired(bool required) { mIsLineCreated = required; }
    qint32 tickCount() const { return mTickCount; }
    void setTickCount(qint32 count) { mTickCount = count; }

    void createGuidelinesForSelectedObjects(const KLAnnotationObjects &selected, qint32 handlerType);
    void resetGuidelinesAndRefreshBounds();

    void resignEventHandler() override;
    void mouseUp(const platform::Event &event) override;
    // Escape clears the guides.
    void keyDown(const platform::Event &event) override;
    // A new drag point ends the hold.
    void updateMouseDragPoint(const QPointF &point) override;

    static void changeObjects(const KLAnnotationObjects &annotations, bool selectionState);

    // The select-mode datasource's panel of the tool; none without one.
    std::shared_ptr<KLPropertiesHandler> getPropertiesHandlerForTool(const QString &toolId) const override;

protected:
    std::shared_ptr<KLAnnotationEventActionHandlerDatasource> annotationDatasource() const;
    std::shared_ptr<KLUndoManager> datasourceUndoManager() const;
    KLCursorController *datasourceCursorManager() const;
    // The datasource asks for guides and this is the main application.
    bool supportsGuidelines() const;
    // The selection of a select-mode datasource.
    KLAnnotationObjects datasourceSelection() const;
    // A selection command with this handler as datasource on the
    // select-mode datasource's selection.
    KLAnnotateSelectAction makeSelectAction() const;

private:
    // The guide hold.
    bool mIsLineCreated = false;
    qint32 mTickCount = 0;
};
