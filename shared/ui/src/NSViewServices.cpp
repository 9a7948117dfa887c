/*
 * Gives a view's backing scale factor, or 1.0 for null.
 */
#include "shared/ui/NSViewServices.h"

#include "platform/ui/WindowGeometry.h"

double NSViewServices::scaleFactorOfView(const QWidget *view)
{
    return view ? platform::WindowGeometry::backingScaleFactor(*view) : 1.0;
}
