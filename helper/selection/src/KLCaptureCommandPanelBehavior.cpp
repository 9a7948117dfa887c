#include "helper/selection/KLCaptureCommandPanelBehavior.h"

#include "helper/selection/KLBaseSelectionScreenCaptureSessionManager.h"
#include "helper/selection/KLCaptureCommandPanel.h"
#include "helper/selection/KLSelectionSessionOwner.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/interaction/KLToolsSessionView.h"

KLCaptureCommandPanelBehavior::KLCaptureCommandPanelBehavior() : KLEventBehavior(QStringLiteral("KLCaptureCommandPanelBehavior"))
{
}

KLCaptureCommandPanelBehavior::~KLCaptureCommandPanelBehavior() = default;

std::shared_ptr<KLBaseSelectionScreenCaptureSessionManager> KLCaptureCommandPanelBehavior::session() const
{
    return datasourceAs<KLBaseSelectionScreenCaptureSessionManager>();
}

void KLCaptureCommandPanelBehavior::beginEventHandler()
{
    const auto owner = session();
    const bool screens = owner && owner->areaSelectionType() == KLBaseSelectionScreenCaptureSessionManager::kScreenSelection;
    mPanel = std::make_unique<KLCaptureCommandPanel>(screens ? KLCapturePlacement::CommandPanelType::Screen
                                                             : KLCapturePlacement::CommandPanelType::Selection);
    const std::weak_ptr<KLBaseSelectionScreenCaptureSessionManager> weak = owner;
    mPanel->setCaptureAction([weak] {
        const auto alive = weak.lock();
        KLSelectionSessionOwner *capturer = alive ? alive->owner() : nullptr;
        if (!capturer)
            return;
        if (capturer->isTimedFullScreenCapture())
            capturer->didTriggerTimedCaptureAction();
        else
            capturer->didTriggerCaptureAction();
    });
    mPanel->setTimedCaptureAction([weak] {
        if (const auto alive = weak.lock(); alive && alive->owner())
            alive->owner()->didTriggerTimedCaptureAction();
    });
}

void KLCaptureCommandPanelBehavior::resignEventHandler()
{
    mPanel.reset();
    KLEventBehavior::resignEventHandler();
}

void KLCaptureCommandPanelBehavior::mouseDown(const platform::Event &)
{
    closePanel();
}

void KLCaptureCommandPanelBehavior::mouseUp(const platform::Event &)
{
    updatePanel();
}

void KLCaptureCommandPanelBehavior::keyUp(const platform::Event &)
{
    updatePanel();
}

void KLCaptureCommandPanelBehavior::closePanel()
{
    if (mPanel)
        mPanel->hide();
}

void KLCaptureCommandPanelBehavior::updatePanel()
{
    const auto owner = session();
    const KLAnnotationObjects shapes = owner ? owner->getAnnotations() : KLAnnotationObjects();
    KLToolsSessionView *view = handlerSourceView();
    if (!mPanel || shapes.isEmpty() || !view) {
        closePanel();
        return;
    }
    const KLAnnotationObjects selected = owner->selectedAnnotations();
    const KLAnnotationObject &area = selected.isEmpty() ? shapes.last() : selected.first();
    const QRectF bounds = area->transformedPath().bounds();
    const QPointF toScreen = view->convertPointToScreen(bounds.topLeft()) - bounds.topLeft();
    mPanel->showOnArea(bounds.translated(toScreen), KLMultipleScreenCaptureUtility().geometry().unionDisplayRect(),
                       int(shapes.size()));
}
