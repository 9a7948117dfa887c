#include "helper/selection/KLCaptureDimensionPanelBehavior.h"

#include "helper/selection/KLCaptureDimensionPanelController.h"

#include "shared/capture/KLCaptureShapeObject.h"
#include "shared/interaction/KLToolsSessionView.h"

KLCaptureDimensionPanelBehavior::KLCaptureDimensionPanelBehavior()
    : KLEventBehavior(QStringLiteral("KLCaptureDimensionPanelBehavior"))
{
}

KLCaptureDimensionPanelBehavior::~KLCaptureDimensionPanelBehavior() = default;

void KLCaptureDimensionPanelBehavior::beginEventHandler()
{
    KLEventBehavior::beginEventHandler();
    mIsHidden = false;
    mCaptureDimenionsPanel = std::make_unique<KLCaptureDimensionPanelController>();
    if (KLToolsSessionView *view = handlerSourceView())
        mCaptureDimenionsPanel->setViewOrigin(view->convertPointToScreen(QPointF()));
    applyFeatureAction();
}

void KLCaptureDimensionPanelBehavior::showFeatureActionButton(std::function<void()> action)
{
    mFeatureAction = std::move(action);
    applyFeatureAction();
}

void KLCaptureDimensionPanelBehavior::applyFeatureAction()
{
    if (!mCaptureDimenionsPanel || !mFeatureAction)
        return;
    mCaptureDimenionsPanel->setFeatureAction(mFeatureAction);
    mCaptureDimenionsPanel->showFeatureActionButton();
}

void KLCaptureDimensionPanelBehavior::resignEventHandler()
{
    detach();
    mCaptureDimenionsPanel.reset();
    KLEventBehavior::resignEventHandler();
}

void KLCaptureDimensionPanelBehavior::mouseDragged(const platform::Event &)
{
    showAgain();
}

void KLCaptureDimensionPanelBehavior::attachSelectedAnnotations(const KLAnnotationObjects &annotations)
{
    KLAnnotationObjects areas;
    for (const KLAnnotationObject &annotation : annotations) {
        if (const auto area = std::dynamic_pointer_cast<KLCaptureShapeObject>(annotation); area && area->isSelectable())
            areas.append(area);
    }
    if (areas.size() == 1 && !mIsHidden)
        attach(areas.first());
    else
        detach();
}

void KLCaptureDimensionPanelBehavior::setIsHidden(bool hidden)
{
    mIsHidden = hidden;
    if (hidden && mCaptureDimenionsPanel)
        mCaptureDimenionsPanel->closeCoordinatePanel();
    else
        showAgain();
}

bool KLCaptureDimensionPanelBehavior::captureDimensionsPanelHitTest(const QPointF &screenPoint) const
{
    return mCaptureDimenionsPanel && mCaptureDimenionsPanel->isVisible() && mCaptureDimenionsPanel->containsPoint(screenPoint);
}

void KLCaptureDimensionPanelBehavior::attach(const KLAnnotationObject &area)
{
    if (!mCaptureDimenionsPanel)
        return;
    if (mCaptureDimenionsPanel->object() != area)
        mCaptureDimenionsPanel->closeCoordinatePanel();
    mCaptureDimenionsPanel->setObject(area);
    mCaptureDimenionsPanel->setIntersectionScreen();
    mCaptureDimenionsPanel->showCoordinatePanel();
}

void KLCaptureDimensionPanelBehavior::detach()
{
    if (!mCaptureDimenionsPanel)
        return;
    mCaptureDimenionsPanel->setObject(nullptr);
    mCaptureDimenionsPanel->closeCoordinatePanel();
}

void KLCaptureDimensionPanelBehavior::showAgain()
{
    if (!mIsHidden && mCaptureDimenionsPanel && mCaptureDimenionsPanel->object())
        mCaptureDimenionsPanel->showCoordinatePanel();
}
