/*
 * Puts a palette widget into a container at its resting margins, at once or by a slide from the
 * side, and hands back the pin made for the view.
 */
#include "app/inspectors/KLPaletteContainerPlacement.h"

#include "app/inspectors/KLContainerEdgePin.h"

#include "shared/values/KLValue.h"

#include <QPropertyAnimation>
#include <QWidget>

KLContainerEdgePin *KLPaletteContainerPlacement::place(QWidget *view, QWidget *container, int mode, bool animated,
                                                       std::function<void()> completion, bool toolPositionLeft)
{
    const int top = int(KLValue::sideBarTopMargin());
    const int bottom = int(KLValue::sideBarBottomMargin());
    const QPoint place(toolPositionLeft ? int(KLValue::sideBarLeftMargin()) : int(KLValue::sideBarLeadingConstraint()), top);
    view->setParent(container);
    auto *pin = new KLContainerEdgePin(view, top, bottom);
    pin->follow();
    if (!animated) {
        view->move(place);
        view->show();
        if (completion)
            completion();
        return pin;
    }
    // Mode 1 slides in from the right and other modes from the left, and toolPositionLeft swaps
    // the two: mode 1 with toolPositionLeft true starts one width left of the resting place.
    const bool fromRight = (mode == 1) != toolPositionLeft;
    view->move(place.x() + (fromRight ? view->width() : -view->width()), place.y());
    view->show();
    auto *slide = new QPropertyAnimation(view, "pos", view);
    slide->setDuration(500);
    slide->setEndValue(place);
    // The view is the context object, so completion is dropped if the view dies during the slide.
    QObject::connect(slide, &QPropertyAnimation::finished, view, [completion = std::move(completion)] {
        if (completion)
            completion();
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    return pin;
}

QRect KLPaletteContainerPlacement::frameInWindow(const QWidget *view)
{
    if (!view || !view->parentWidget())
        return {};
    return QRect(view->mapTo(view->window(), QPoint(0, 0)), view->size());
}
