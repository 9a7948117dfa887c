/*
 * Owns a library view controller and places its view in a side bar container, either at once or
 * with a slide from the left. Both routes end in pinToContainer(), which hands the view to the
 * container's vertical layout. The slide first takes the view out of that layout, because a layout
 * would fight the animation over the position.
 */
#include "app/library/KLSourceListPart.h"

#include "app/library/KLLibraryViewController.h"

#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr int kSlideDurationMs = 300;

QVBoxLayout *containerLayout(QWidget *container)
{
    auto *layout = qobject_cast<QVBoxLayout *>(container->layout());
    if (!layout) {
        layout = new QVBoxLayout(container);
        layout->setSpacing(0);
    }
    return layout;
}

// The view fills the side bar, and keeps doing so as the side bar changes size.
void pinToContainer(QWidget *view, QWidget *container)
{
    QVBoxLayout *layout = containerLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    // indexOf() gives -1 for a widget the layout does not hold, so pinning the same view again
    // adds no second entry.
    if (layout->indexOf(view) < 0)
        layout->addWidget(view);
    view->show();
}

} // namespace

KLSourceListPart::KLSourceListPart(KLOrganizerHandler &organizer)
    : mController(std::make_unique<KLLibraryViewController>(organizer))
{
}

KLSourceListPart::~KLSourceListPart() = default;

platform::Responder *KLSourceListPart::responder()
{
    return mController.get();
}

QWidget *KLSourceListPart::contentView()
{
    return mController->view();
}

void KLSourceListPart::didLoadLibrary()
{
    mController->didLoadLibrary();
}

void KLSourceListPart::addToContainerView(QWidget *container, bool animated, std::function<void()> completion,
                                          bool toolPositionLeft)
{
    static_cast<void>(toolPositionLeft);
    QWidget *view = contentView();
    // A hidden container has nothing to animate, so the view is pinned directly and the completion
    // runs before this call returns.
    if (!animated || !container->isVisible()) {
        pinToContainer(view, container);
        if (completion)
            completion();
        return;
    }
    // Slides in from one width further left, then stays pinned.
    containerLayout(container)->removeWidget(view);
    // Changing the parent hides a widget, hence the show() once the start position is set.
    view->setParent(container);
    const QRect frame = container->rect();
    // In a container 240 wide the view starts at x = -240 and slides to 0.
    view->setGeometry(frame.translated(-frame.width(), 0));
    view->show();
    auto *slide = new QPropertyAnimation(view, "pos", view);
    slide->setDuration(kSlideDurationMs);
    slide->setEndValue(frame.topLeft());
    // With the view as context, neither the pinning nor the completion runs if the view is
    // destroyed during the slide.
    QObject::connect(slide, &QPropertyAnimation::finished, view,
                     [view, container, completion = std::move(completion)] {
                         // A layout switch may have taken the list out meanwhile.
                         if (view->parentWidget() == container)
                             pinToContainer(view, container);
                         if (completion)
                             completion();
                     });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}
