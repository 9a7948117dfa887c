/*
 * Moves widgets in and out of a container's margin-free vertical layout, which is made on first
 * use and then reused.
 */
#include "KLContainerFill.h"

#include <QVBoxLayout>
#include <QWidget>

void fillContainer(QWidget *view, QWidget *container)
{
    if (!view || !container)
        return;
    auto *layout = qobject_cast<QVBoxLayout *>(container->layout());
    if (!layout) {
        layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(view);
    view->show();
}

void removeFromContainer(QWidget *view)
{
    if (!view || !view->parentWidget())
        return;
    view->hide();
    // Without a parent no widget deletes the view, so its owner must.
    view->setParent(nullptr);
}
