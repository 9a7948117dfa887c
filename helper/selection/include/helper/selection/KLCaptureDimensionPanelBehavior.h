#pragma once

#include "shared/interaction/KLAnnotationAttachedBehavior.h"
#include "shared/interaction/KLEventBehavior.h"

#include <functional>
#include <memory>

class KLCaptureDimensionPanelController;

// Keeps the dimension panel on the one chosen area of the session: shown
// while exactly one area is selected, following it while it is dragged,
// gone while the behaviour is hidden, and with the behaviour. With a feature
// action the panel shows its Record button, which runs the action.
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
    // The Record button's action, for this panel and the ones to come.
    void showFeatureActionButton(std::function<void()> action);

private:
    void attach(const KLAnnotationObject &area);
    void detach();
    void showAgain();

    void applyFeatureAction();

    bool mIsHidden = false;
    std::function<void()> mFeatureAction;
    std::unique_ptr<KLCaptureDimensionPanelController> mCaptureDimenionsPanel;
};
