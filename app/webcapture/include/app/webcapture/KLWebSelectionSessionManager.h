#pragma once

#include "shared/interaction/KLAnnotationToolSessionManager.h"
#include "shared/interaction/KLCoordinatePanelDatasource.h"

class KLAnnotationsContainer;

// The editing session of web capture over the overlay of the page: one tool,
// areas dragged out (4001) or page elements picked (4002, the subclass
// KLDOMSelectionSessionManager), the shapes in page coordinates. Each
// session keeps its own undo history and its own shapes; a shape shows its
// close button while it is not selected. The coordinate panel shows the
// size of the area being drawn. Main thread only.
class KLWebSelectionSessionManager : public KLAnnotationToolSessionManager, public KLCoordinatePanelDatasource
{
public:
    enum WebSelectionType : quint64 { kAreaSelection = 4001,
                                      kElementSelection = 4002 };

    KLWebSelectionSessionManager();
    ~KLWebSelectionSessionManager() override;

    void beginSession() override;
    void activateWebSelectionTool(quint64 selectionType);
    static QString toolIdForWebSelectionType(quint64 selectionType);
    quint64 webSelectionType() const { return mWebSelectionType; }
    const std::shared_ptr<KLUndoManager> &webCaptureSessionUndoManager() const { return mWebCaptureSessionUndoManager; }
    const std::shared_ptr<KLAnnotationsContainer> &objectContainer() const { return mObjectContainer; }

    std::shared_ptr<KLAnnotationSelectionHandler> selectionHandler() override;
    bool supportsRubberbandSelection() const override { return false; }
    void addToSelection(const KLAnnotationObject &annotation) override;
    void removeSelection(const KLAnnotationObject &annotation) override;
    // The shapes that meet the rectangle (page coordinates) with their
    // selection, the shape being made on top, then the behaviours.
    void drawSessionInRect(const QRectF &rect);

    KLAnnotationObject getPendingObject() const override;
    KLAnnotationObjects getSelectedObjects_coordinatePanelDatasource() const override { return selectedAnnotations(); }

protected:
    virtual std::shared_ptr<KLBaseEventHandler> creatorForWebSelectionType(quint64 selectionType) const;

private:
    std::shared_ptr<KLUndoManager> mWebCaptureSessionUndoManager;
    std::shared_ptr<KLAnnotationsContainer> mObjectContainer;
    quint64 mWebSelectionType = kAreaSelection;
};
