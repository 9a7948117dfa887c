#include "shared/ui/KLCustomCameraCheckBoxCell.h"

#include "shared/ui/KLDisabledTitle.h"
#include "shared/ui/KLStringDrawing.h"

#include "platform/ui/Button.h"

QRectF KLCustomCameraCheckBoxCell::drawTitle(const platform::AttributedString &title, const QRectF &frame,
                                             platform::Button &button)
{
    if (button.isEnabled())
        return KLCustomCheckBoxCell::drawTitle(title, frame, button);
    // Drawn as it stands: the base would dim it once more.
    return drawPlainTitle(disabledControlTitle(title.string(), KLStringDrawing::systemFontOfSize(kDisabledTitlePointSize),
                                               button.alignment()),
                          frame);
}
