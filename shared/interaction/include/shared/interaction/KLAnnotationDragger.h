#pragma once

#include "shared/interaction/KLAnnotationEventActionBaseHandler.h"

class KLAnnotationAllSelectModeDelegate;
class KLAnnotationDragActionDatasource;

// Moves the selected annotations: with the mouse (a plain click on an
// unlocked, draggable body), or one step per arrow key (1 point, 10 with
// Shift). An Option-drag first replaces the selection by copies and moves
// the copies. Moves wait briefly after the smart guides snapped.
//
// A mouse drag is one undo step: the first move records the place before the
// drag, then registration is off until mouse-up. Every arrow-key step is a
// step of its own. Pops itself at mouse-up, key-up or Escape.
class KLAnnotationDragger : public KLAnnotationEventActionBaseHandler
{
public:
    static constexpr qreal moveOffset = 1.0;
    static constexpr qreal shiftMoveOffset = 10.0;
    // A move held by a snap goes when the drag offset passes this.
    static constexpr qreal kGuideEscapeDistance = 3.0;

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;
    void keyUp(const platform::Event &event) override;
    // Goes on to the handler below (the selection handler), so that knobs
    // and cursor follow the modifier keys during a drag.
    void flagsChanged(const platform::Event &event) override;

    void createCopyOfSelectedObjects();
    void moveObjects(const QPointF &offset) const;
    // Moves the unlocked, draggable ones.
    static void moveObjects(const KLAnnotationObjects &annotations, const QPointF &offset);
    bool shouldDrag() const { return mShouldDrag; }

    std::shared_ptr<KLAnnotationDragActionDatasource> dragDatasource() const;
    std::shared_ptr<KLAnnotationAllSelectModeDelegate> dragDelegate() const;

protected:
    // Whether the guide hold lets this drag event move the selection.
    bool dragEventMoves();
    // Whether the guide hold lets this arrow-key step move the selection.
    bool keyStepMoves();
    void popSelf() const;

private:
    bool mIsFirstDrag = false;
    bool mShouldDrag = false;
};
