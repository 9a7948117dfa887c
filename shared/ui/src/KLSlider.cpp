#include "shared/ui/KLSlider.h"

KLSlider::KLSlider(QWidget *parent) : Slider(parent)
{
    setCell(std::make_unique<KLCustomSliderCell>());
}

void KLSlider::setImageRemaining(const platform::Image &remaining, const platform::Image &completed,
                                 const platform::Image &indicator)
{
    customCell().setActiveImages({ remaining, completed, indicator });
    setNeedsDisplay(true);
}

void KLSlider::setDeactiveImageRemaining(const platform::Image &remaining, const platform::Image &completed,
                                         const platform::Image &indicator)
{
    customCell().setInactiveImages({ remaining, completed, indicator });
    setNeedsDisplay(true);
}
