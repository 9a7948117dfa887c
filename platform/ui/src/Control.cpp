#include "platform/ui/Control.h"

#include <QEvent>

namespace platform {

Control::Control(QWidget *parent) : View(parent)
{
}

void Control::sendAction()
{
    if (mAction)
        mAction(*this);
}

void Control::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        setNeedsDisplay(true);
    View::changeEvent(event);
}

} // namespace platform
