#include "shared/ui/KLSlider.h"

KLSlider::KLSlider(QWidget *parent) : Slider(parent)
{
    setCell(std::make_unique<KLCustomSliderCell>());
}

void KLSlider::setImageRemaining(const KLInterfaceImage &remaining, const KLInterfaceImage &completed,
                                 const KLInterfaceImage &indicator)
{
    customCell().setActiveImages({ remaining, completed, indicator });
    setNeedsDisplay(true);
}

void KLSlider::setDeactiveImageRemaining(const KLInterfaceImage &remaining, const KLInterfaceImage &completed,
                                         const KLInterfaceImage &indicator)
{
    customCell().setInactiveImages({ remaining, completed, indicator });
    setNeedsDisplay(true);
}
