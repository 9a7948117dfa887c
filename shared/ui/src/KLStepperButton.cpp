#include "shared/ui/KLStepperButton.h"

#include "shared/ui/KLInterfaceImages.h"
#include "shared/utilities/KLUtilities.h"

KLStepperButton::KLStepperButton(QWidget *parent) : Button(parent)
{
}

void KLStepperButton::drawRect(const QRectF &)
{
    if (!isEnabled())
        return;
    QString name;
    if (tag() == kUpTag)
        name = QStringLiteral("Control_Knob");
    else if (tag() == kDownTag)
        name = QStringLiteral("SelKnob");
    else
        return;
    const platform::Image image = KLInterfaceImages::imageNamed(name);
    image.drawInRect(rectCenteredInRect(image.size(), bounds()));
}
