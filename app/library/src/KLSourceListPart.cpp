#include "app/library/KLSourceListPart.h"

#include "app/library/KLLibraryViewController.h"

#include "shared/values/KLValue.h"

#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr int kSlideDurationMs = 300;

// The side bar's margins around the source list: the tool side decides the left one.
QMargins sideBarMargins(bool toolPositionLeft)
{
    const double left = toolPositionLeft ? KLValue::sideBarLeftMargin() : KLValue::sideBarLeadingConstraint();
    return { int(left), int(KLValue::sideBarTopMargin()), int(KLValue::sideBarRightMargin()),
             int(KLValue::sideBarBottomMargin()) };
}

QVBoxLayout *containerLayout(QWidget *container)
{
    auto *layout = qobject_cast<QVBoxLayout *>(container->layout());
    if (!layout) {
        layout = new QVBoxLayout(container);
        layout->setSpacing(0);
    }
    return layout;
}

// The view fills the container within the margins, and keeps doing so as the container changes size.
void pinToContainer(QWidget *view, QWidget *container, const QMargins &margins)
{
    QVBoxLayout *layout = containerLayout(container);
    layout->setContentsMargins(margins);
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
    QWidget *view = contentView();
    const QMargins margins = sideBarMargins(toolPositionLeft);
    if (!animated || !container->isVisible()) {
        pinToContainer(view, container, margins);
        if (completion)
            completion();
        return;
    }
    // Slides in from one width further left, then stays pinned.
    containerLayout(container)->removeWidget(view);
    view->setParent(container);
    const QRect frame = container->rect().marginsRemoved(margins);
    view->setGeometry(frame.translated(-frame.width(), 0));
    view->show();
    auto *slide = new QPropertyAnimation(view, "pos", view);
    slide->setDuration(kSlideDurationMs);
    slide->setEndValue(frame.topLeft());
    QObject::connect(slide, &QPropertyAnimation::finished, view,
                     [view, container, margins, completion = std::move(completion)] {
                         // A layout switch may have taken the list out meanwhile.
                         if (view->parentWidget() == container)
                             pinToContainer(view, container, margins);
                         if (completion)
                             completion();
                     });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}
