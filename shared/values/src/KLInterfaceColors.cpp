/*
 * Supplies the interface's colours, each computed on the call from constants through three small
 * helpers. Levels of 0 to 255 are divided by 255, fractions are passed as they are, and packed
 * hexadecimal values go to NSColorFromHex(), which has its own scaling.
 */
#include "shared/values/KLInterfaceColors.h"

#include "shared/values/NSColorFromHex.h"

namespace {

QColor shadeOfGrey(double white, double alpha = 1.0)
{
    return QColor::fromRgbF(float(white), float(white), float(white), float(alpha));
}

QColor shadeOfGrey255(int white)
{
    // Dividing by 255 makes level 255 exactly white; level 25 gives about 0.098.
    return shadeOfGrey(white / 255.0);
}

QColor rgb(double red, double green, double blue)
{
    return QColor::fromRgbF(float(red), float(green), float(blue));
}

} // namespace

QColor KLInterfaceColors::appWindowColor() { return shadeOfGrey255(25); }
QColor KLInterfaceColors::appDeactiveStateColor()
{
    QColor color = appWindowColor();
    // Keeps this state opaque even if appWindowColor() is given some transparency; as that colour
    // is already opaque, the two are equal now.
    color.setAlphaF(1.0f);
    return color;
}
QColor KLInterfaceColors::layoutBorderColor() { return shadeOfGrey255(37); }
QColor KLInterfaceColors::layoutSidebarBackgroundColor() { return shadeOfGrey255(37); }
QColor KLInterfaceColors::layoutSidebarDeactiveBackgroundColor() { return shadeOfGrey255(50); }
QColor KLInterfaceColors::contentBackgroundColor() { return shadeOfGrey255(37); }
QColor KLInterfaceColors::editPlaceholderBackgroundColor() { return shadeOfGrey255(37); }
QColor KLInterfaceColors::browserColor() { return shadeOfGrey255(37); }
QColor KLInterfaceColors::matrixBackgroundColor() { return shadeOfGrey255(48); }
QColor KLInterfaceColors::browserActiveStateColor() { return rgb(0.0, 138.0 / 255.0, 1.0); }
QColor KLInterfaceColors::brandingColor() { return rgb(0.07, 0.57, 1.0); }
QColor KLInterfaceColors::defaultColor() { return rgb(28.0 / 255.0, 178.0 / 255.0, 254.0 / 255.0); }
// This fraction is 54/256, not a level over 255, so shadeOfGrey255(54) would be slightly lighter.
QColor KLInterfaceColors::titleBarColor() { return shadeOfGrey(0.2109375); }
QColor KLInterfaceColors::tableViewSelectionColor() { return shadeOfGrey255(30); }
QColor KLInterfaceColors::tableViewDeSelectionColor() { return shadeOfGrey255(160); }
QColor KLInterfaceColors::hotKeyTableViewBackgroundColor() { return shadeOfGrey255(48); }
QColor KLInterfaceColors::preferenceTopBarViewBackgroundColor() { return shadeOfGrey255(59); }
QColor KLInterfaceColors::preferenceContentViewBackgroundColor() { return shadeOfGrey255(37); }
QColor KLInterfaceColors::recordBoxBackgroundColor() { return shadeOfGrey255(44); }
// White at 60% opacity, so the shade seen depends on the background; the placeholder colour works
// the same way at 30%.
QColor KLInterfaceColors::preferenceTextColor() { return shadeOfGrey(1.0, 0.6); }
QColor KLInterfaceColors::preferencePlaceHolderTextColor() { return shadeOfGrey(1.0, 0.3); }
QColor KLInterfaceColors::sliderFillColor() { return shadeOfGrey255(169); }
QColor KLInterfaceColors::sliderRemainingColor() { return shadeOfGrey255(85); }
QColor KLInterfaceColors::sliderDisableFillColor() { return shadeOfGrey255(55); }
QColor KLInterfaceColors::sliderRemainingDisableColor() { return shadeOfGrey255(40); }
// The fractions are 244/256 and 204/256; rewriting them as levels over 255 would shift the colour.
QColor KLInterfaceColors::timelineSelectionStateColor() { return rgb(0.953125, 0.796875, 0.0); }
// 169/256, close to but not equal to sliderFillColor(), which is 169/255.
QColor KLInterfaceColors::timelineTicksColor() { return shadeOfGrey(0.66015625); }
QColor KLInterfaceColors::timelineContainerColor() { return shadeOfGrey(0.0); }
QColor KLInterfaceColors::externalDeviceCaptureUIScopeBarColor() { return shadeOfGrey255(207); }
QColor KLInterfaceColors::externalDeviceBackgroundColor() { return shadeOfGrey255(38); }

QColor KLInterfaceColors::colorFromHex(quint32 rgbValue, double alphaValue)
{
    // The divisor here is 256, so 0xFF0000 gives a red of about 0.996, whereas rgb(1.0, 0.0, 0.0)
    // gives full red.
    return NSColorFromHex(rgbValue, alphaValue);
}
