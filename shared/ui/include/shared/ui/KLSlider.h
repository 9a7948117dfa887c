#pragma once

#include "platform/ui/Slider.h"
#include "shared/ui/KLCustomSliderCell.h"

// A slider drawn from pictures by its KLCustomSliderCell.
class KLSlider : public platform::Slider
{
    Q_OBJECT
public:
    explicit KLSlider(QWidget *parent = nullptr);

    KLCustomSliderCell &customCell() const { return static_cast<KLCustomSliderCell &>(cell()); }
    // The pictures for an active window.
    void setImageRemaining(const platform::Image &remaining, const platform::Image &completed,
                           const platform::Image &indicator);
    // The pictures for an inactive one.
    void setDeactiveImageRemaining(const platform::Image &remaining, const platform::Image &completed,
                                   const platform::Image &indicator);
};
