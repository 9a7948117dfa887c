#pragma once

#include <QColor>
#include <QtGlobal>

// The colours of the window, panels, lists, sliders and timeline. Each call
// makes a new colour. A part of KLValue, which callers name.
class KLInterfaceColors
{
public:
    KLInterfaceColors() = delete;

    // Colours of the window, panels and lists.
    static QColor appWindowColor();
    static QColor appDeactiveStateColor();
    static QColor layoutBorderColor();
    static QColor layoutSidebarBackgroundColor();
    static QColor layoutSidebarDeactiveBackgroundColor();
    static QColor contentBackgroundColor();
    static QColor editPlaceholderBackgroundColor();
    static QColor browserColor();
    static QColor matrixBackgroundColor();
    static QColor browserActiveStateColor();
    static QColor brandingColor();
    static QColor defaultColor();
    static QColor titleBarColor();
    static QColor tableViewSelectionColor();
    static QColor tableViewDeSelectionColor();
    static QColor hotKeyTableViewBackgroundColor();
    static QColor preferenceTopBarViewBackgroundColor();
    static QColor preferenceContentViewBackgroundColor();
    static QColor recordBoxBackgroundColor();
    static QColor preferenceTextColor();
    static QColor preferencePlaceHolderTextColor();
    static QColor sliderFillColor();
    static QColor sliderRemainingColor();
    static QColor sliderDisableFillColor();
    static QColor sliderRemainingDisableColor();
    static QColor timelineSelectionStateColor();
    static QColor timelineTicksColor();
    static QColor timelineContainerColor();
    static QColor externalDeviceCaptureUIScopeBarColor();
    static QColor externalDeviceBackgroundColor();

    // The colour of the low 24 bits of rgbValue, each byte divided by 256.
    static QColor colorFromHex(quint32 rgbValue, double alphaValue);
};
