#include "shared/ui/KLCustomRadioButtonCell.h"

#include "shared/ui/KLDisabledTitle.h"

#include "platform/ui/Button.h"

QRectF KLCustomRadioButtonCell::drawTitle(const platform::AttributedString &title, const QRectF &frame,
                                          platform::Button &button)
{
    const QRectF moved = frame.translated(3, 0);
    if (button.isEnabled())
        return ButtonCell::drawTitle(title, moved, button);
    // Drawn as it stands: the base would dim it once more.
    return drawPlainTitle(disabledControlTitle(title.string(), button.font()), moved);
}
