#pragma once

// The layout metrics of the window, the sidebar, the browser and the content
// area (points); a derived metric calls the one it is derived from. A part of
// KLValue, which callers name.
class KLLayoutMetrics
{
public:
    KLLayoutMetrics() = delete;

    // Layout metrics (points).
    static double topMargin();
    static double sideMargin();
    static double sideBarTopMargin();
    static double sideBarLeftMargin();
    static double sideBarRightMargin();
    static double sideBarBottomMargin();
    static double sideBarLeadingConstraint();
    static double sideBarWidth();
    static double infoBarLeftMargin();
    static double infoBarRightMargin();
    static double browserTopMargin();
    static double browserLeftMargin();
    static double browserRightMargin();
    static double browserBottomMargin();
    static double browserTopConstraint();
    static double browserBottomConstraint();
    static double browserLeadingConstraint();
    static double browserHeightConstraint();
    static double browserPlaceholderBottomMargin();
    static double captureTrayHideButtonSpacingWhenHidden();
    static double contentTopMargin();
    static double contentLeftMargin();
    static double contentRightMargin();
    static double contentBottomMargin();
    static double contentLeadingConstraint();
    static double layoutBorderWidth();
    static double propertyViewSeparatorOffset();
    static double propertyViewSeparatorWidth();
    static double toolbarHeight();
    static double titleBarHeight();
};
