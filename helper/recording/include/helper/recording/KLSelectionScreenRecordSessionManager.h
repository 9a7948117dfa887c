#pragma once

#include "helper/selection/KLConstraintEventHandler.h"
#include "helper/selection/KLSelectionScreenCaptureSessionManager.h"

#include "platform/capture/DisplayGeometry.h"

#include <functional>

class KLRecordHelperPanelBehavior;

// The selection session of a recording: one rectangle (a new one replaces
// the last) or one display, chosen over the overlays as for a screenshot,
// without the screenshot's keys for other shapes, the pointer and the
// shadow. Return, a double-click on the chosen rectangle or the Record button
// of its dimension panel asks to record it. The rectangles are
// KLRecordObjects.
// The last area recorded is remembered for the next area recording under
// "PreviousSelectedRecordInfo", as a plain dictionary read back only when it
// has the stored form and lies on a display. The advice of what to do shows
// while nothing is chosen.
//
// With more than one display the area stays on one: the display under the
// pointer when a rectangle is begun, resized or moved, or under the area
// brought back or added (KLConstraintEventHandler holds the drag and the
// pointer inside it, and a moved area is kept whole on it); the session
// draws only there. Window and screen choices have no such boundary.
class KLSelectionScreenRecordSessionManager : public KLSelectionScreenCaptureSessionManager,
                                              public KLConstraintEventHandlerDatasource
{
public:
    inline static const QString kPreviousSelectedRecordInfoKey = QStringLiteral("PreviousSelectedRecordInfo");

    // The pointer held on a display is moved through input.
    explicit KLSelectionScreenRecordSessionManager(platform::GlobalInput &input) : mInput(input) {}

    // 1 an area, 2 a screen.
    void executeRecordTrigger(qint64 selectionRecordType);
    qint64 selectionRecordType() const { return mSelectionRecordType; }

    // The displays the areas keep to; those of the desktop unless set.
    void setDisplays(std::function<platform::DisplayGeometry()> displays) { mDisplays = std::move(displays); }

    void addObject(const KLAnnotationObject &annotation, const QVariantMap &info) override;
    void addObject(const KLAnnotationObject &annotation) override;
    void keyDown(const platform::Event &event) override;
    // The events of the overlays, through the constraint handler first.
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event);
    void mouseUp(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event);
    void didCreatePendingObject() override;
    void willStartAnnotationActionResize(const KLAnnotationObject &annotation, const platform::Event &event) override;
    // The base session's drawing, only on the boundary's display while there is one.
    void drawSelection(const QRectF &rect) override;

    // "AnnotationBoundaryConstraint" (the display, in overlay points) and
    // "ShouldHandleGlobalCursor"; empty while the areas keep to nothing.
    const QVariantMap &multiscreenAnnotationConstraints() const { return mMultiscreenAnnotationConstraints; }
    // The boundary for an overlay point: its display, while an area is
    // chosen or drawn over several displays of an area recording.
    void setConstraintForLocation(const QPointF &point);
    const std::shared_ptr<KLConstraintEventHandler> &constraintEventHandler() const { return mConstraintEventHandler; }

    // KLConstraintEventHandlerDatasource
    QVariantMap annotationConstraints() const override { return mMultiscreenAnnotationConstraints; }
    KLAnnotationObjects annotations() const override { return getAnnotations(); }
    KLAnnotationObject pendingObject() const override { return getPendingObject(); }
    // The base session's; an area recording's dimension panel has its Record button.
    void beginSession() override;

    // The advice of a recording's choice (KLRecordHelperPanelBehavior); none before the session begins.
    std::shared_ptr<KLRecordHelperPanelBehavior> recordHelpPanel() const;
    void executeRemoveAnnotationAction(const KLAnnotationObject &annotation) override;
    void executeRemoveAnnotationsAction(const KLAnnotationObjects &annotations) override;

protected:
    std::shared_ptr<KLBaseEventHandler> areaSelectionCreator() const override;
    bool supportsDimentionPanelBehaviour() const override { return mSelectionRecordType == 1; }
    // The advice of a recording's choice instead of a screenshot's keys.
    void defineHelpPanelBehavior() override;
    // Area recordings only; screenshots' remembered areas stay theirs.
    bool shouldRememberSelection() const override { return mSelectionRecordType == 1; }
    void rememberSelection() override;
    void forgetSelection() override;
    std::optional<QVariantMap> recallRememberedArea(qint64 shapeType) const override;
    void forgetRememberedArea(qint64) override { forgetSelection(); }

private:
    // The advice shows while nothing is chosen.
    void updateHelpPanel();
    // A moved area comes back whole onto the boundary's display.
    void keepAreasInsideTheBoundary();
    // A drag or release held by the constraint handler first, then passed on.
    void passHeld(const platform::Event &event, void (KLConstraintEventHandler::*hold)(const platform::Event &),
                  const std::function<void(const platform::Event &)> &pass);

    platform::GlobalInput &mInput;
    qint64 mSelectionRecordType = 0;
    std::function<platform::DisplayGeometry()> mDisplays;
    std::shared_ptr<KLConstraintEventHandler> mConstraintEventHandler;
    QVariantMap mMultiscreenAnnotationConstraints;
    // Where the last mouse event of the session was (overlay points).
    QPointF mPointer;
};
