#include "shared/ui/KLCustomCheckBoxCell.h"

#include "shared/ui/KLInterfaceImages.h"
#include "shared/utilities/KLUtilities.h"

#include "platform/ui/Button.h"

QString KLCustomCheckBoxCell::imageName(bool checked, bool highlighted, bool enabled)
{
    QString name = checked ? QStringLiteral("CheckBox01_Checked") : QStringLiteral("CheckBox01");
    if (highlighted)
        name = checked ? QStringLiteral("CheckBox01_Checked_Pressed") : QStringLiteral("CheckBox01_Pressed");
    if (!enabled)
        name = checked ? QStringLiteral("CheckBox01_Checked_Inactive") : QStringLiteral("CheckBox01_Inactive");
    return name;
}

void KLCustomCheckBoxCell::drawImage(const platform::Image &, const QRectF &frame, platform::Button &button)
{
    const platform::Image picture = KLInterfaceImages::imageNamed(
        imageName(button.state() != platform::Button::kOffState, button.isHighlighted(), button.isEnabled()));
    picture.drawInRect(rectCenteredInRect(picture.size(), frame));
}
