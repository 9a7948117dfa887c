#pragma once

#include "shared/interaction/KLAnnotationEventActionBaseHandler.h"
#include "shared/interaction/KLAnnotationSelectionInfo.h"

#include <optional>

class KLAnnotationAllSelectModeDatasource;
class KLAnnotationSelectModeDelegate;

// The handler of selection mode. On every mouse-down it hit-tests the
// annotations topmost first, decides what the click means (a
// KLAnnotationSelectionInfo), changes the selection as the modifier keys
// ask, and pushes the handler that carries out the gesture (deselection,
// resize, drag, rotate, control point, rubber band), which pops itself when
// the gesture ends. It also deletes the selection on Delete, deselects on
// Escape, nudges with the arrow keys, keeps the cursor up to date and removes
// an annotation whose close knob was clicked.
//
// The topmost hit wins, except that a knob or control point of a selected
// annotation lower down wins over an unselected annotation above it, and a
// close knob anywhere wins over everything above it. Resizing and rotating
// act on a single selection only. In the helper's sessions only modes 0 to 4
// have follow-up handlers.
//
// Its datasource is a KLAnnotationAllSelectModeDatasource, its delegate a
// KLAnnotationAllSelectModeDelegate (the session).
class KLAnnotationSelectionHandler : public KLAnnotationEventActionBaseHandler
{
public:
    void mouseDown(const platform::Event &event) override;
    // Removes the annotation of a close knob clicked at mouse-down.
    void mouseUp(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;
    void flagsChanged(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;
    void keyUp(const platform::Event &event) override;
    // A drag that reaches the selection handler itself is ignored.
    void mouseDragged(const platform::Event &) override {}

    QRectF activeCursorRectangle() const override;

    std::shared_ptr<KLAnnotationAllSelectModeDatasource> selectActionModeDatasource() const;
    std::shared_ptr<KLAnnotationSelectModeDelegate> selectActionModeDelegate() const;

    // Creates and pushes the follow-up handler of the info's mode, after
    // changing the selection for the click.
    void activateSelectionModeHandlerUsingInfo(const KLAnnotationSelectionInfo &info, const platform::Event &event);
    // The selection change of a click on the annotation.
    void selectAnnotation(const KLAnnotationObject &annotation, const platform::Event &event);
    void willHitAnnotation(bool hit, const platform::Event &event, qint32 partCode, const KLAnnotationObject &annotation);
    void didHitAnnotation(bool hit, const platform::Event &event, qint32 partCode, const KLAnnotationObject &annotation);

    const std::optional<KLAnnotationSelectionInfo> &cachedSelectionInfo() const { return mCachedSelectionInfo; }
    void setCachedSelectionInfo(const std::optional<KLAnnotationSelectionInfo> &info) { mCachedSelectionInfo = info; }

protected:
    // The part code of an annotation for a click or a move: unselectable
    // annotations and vetoed ones answer 0 (a vetoed body hit goes to
    // `vetoedBodies`), a single click on text is a body click, and the
    // rotate knob of an annotation that does not rotate is nothing; a close
    // knob is never filtered.
    qint32 filteredPartCode(const KLAnnotationObject &annotation, const QPointF &point, int clickCount,
                            const KLAnnotationAllSelectModeDatasource &source, KLAnnotationObjects *vetoedBodies) const;

private:
    std::shared_ptr<KLBaseEventHandler> followUpHandler(const KLAnnotationSelectionInfo &info);
    void startRubberBand(const platform::Event &event);
    void clearSelection();

    std::optional<KLAnnotationSelectionInfo> mCachedSelectionInfo;
};
