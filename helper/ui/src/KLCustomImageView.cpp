#include "helper/ui/KLCustomImageView.h"

#include <QWindow>

void KLCustomImageView::mouseDown(const platform::Event &)
{
    if (QWindow *handle = window()->windowHandle())
        handle->startSystemMove();
}
