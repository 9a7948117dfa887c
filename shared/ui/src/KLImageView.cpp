/*
 * A mouse press on the view starts a system move of its window.
 */
#include "shared/ui/KLImageView.h"

#include <QWindow>

void KLImageView::mouseDown(const platform::Event &)
{
    if (QWindow *window = this->window()->windowHandle())
        window->startSystemMove();
}
