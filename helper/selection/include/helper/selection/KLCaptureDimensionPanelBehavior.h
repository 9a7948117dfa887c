#pragma once

#include "shared/interaction/KLAnnotationAttachedBehavior.h"
#include "shared/interaction/KLEventBehavior.h"

#include <memory>

class KLCaptureDimensionPanelController;

// Keeps the dimension panel on the one chosen area of the session: shown
// while exactly one area is selected, following it while it is dragged,
// gone while the behaviour is hidden, and with the behaviour.
class KLCaptureDimensionPanelBehavior : public KLEventBehavior, public KLAnnotationAttachedBehavior
{
public:
    KLCaptureDimensionPanelBehavior();
    ~KLCaptureDimensionPanelBehavior() override;

    void beginEventHandler() override;
    void resignEventHandler() override;
    void mouseDragged(const platform::Event &event) override;

    void attachSelectedAnnotations(const KLAnnotationObjects &annotations) override;
    void didStartAnnotationActionDragOnEvent(const platform::Event &) override { showAgain(); }

    bool isHidden() const { return mIsHidden; }
    void setIsHidden(bool hidden);
    // Whether the panel shows there (screen coordinates).
    bool captureDimensionsPanelHitTest(const QPointF &screenPoint) const;
    KLCaptureDimensionPanelController *captureDimenionsPanel() const { return mCaptureDimenionsPanel.get(); }

private:
    void attach(const KLAnnotationObject &area);
    void detach();
    void showAgain();

    bool mIsHidden = false;
    std::unique_ptr<KLCaptureDimensionPanelController> mCaptureDimenionsPanel;
};
