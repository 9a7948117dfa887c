/*
 * Supplies the fixed distances of the window layout. Several margins call topMargin(),
 * sideMargin() or sideBarBottomMargin(), so changing one of those moves its dependants. Others
 * hold the same number on their own and stay put, so check which kind a metric is before changing
 * a base value.
 */
#include "shared/values/KLLayoutMetrics.h"

double KLLayoutMetrics::topMargin() { return 4; }
double KLLayoutMetrics::sideMargin() { return 6; }
double KLLayoutMetrics::sideBarTopMargin() { return topMargin(); }
double KLLayoutMetrics::sideBarLeftMargin() { return sideMargin(); }
double KLLayoutMetrics::sideBarRightMargin() { return 0; }
double KLLayoutMetrics::sideBarBottomMargin() { return 26; }
double KLLayoutMetrics::sideBarLeadingConstraint() { return 0; }
double KLLayoutMetrics::sideBarWidth() { return 222; }
double KLLayoutMetrics::infoBarLeftMargin() { return 0; }
double KLLayoutMetrics::infoBarRightMargin() { return sideMargin(); }
double KLLayoutMetrics::browserTopMargin() { return 4; }
// Equals sideMargin() today but does not follow it, unlike browserRightMargin(); changing the side
// margin alone would make the two sides differ.
double KLLayoutMetrics::browserLeftMargin() { return 6; }
double KLLayoutMetrics::browserRightMargin() { return sideMargin(); }
double KLLayoutMetrics::browserBottomMargin() { return 0; }
double KLLayoutMetrics::browserTopConstraint() { return 4; }
double KLLayoutMetrics::browserBottomConstraint() { return 0; }
double KLLayoutMetrics::browserLeadingConstraint() { return 0; }
double KLLayoutMetrics::browserHeightConstraint() { return 182; }
// Follows the sidebar's bottom margin, now 26, so both change together.
double KLLayoutMetrics::browserPlaceholderBottomMargin() { return sideBarBottomMargin(); }
double KLLayoutMetrics::captureTrayHideButtonSpacingWhenHidden() { return 5; }
double KLLayoutMetrics::contentTopMargin() { return topMargin(); }
double KLLayoutMetrics::contentLeftMargin() { return 6; }
double KLLayoutMetrics::contentRightMargin() { return sideMargin(); }
double KLLayoutMetrics::contentBottomMargin() { return 12; }
double KLLayoutMetrics::contentLeadingConstraint() { return 0; }
double KLLayoutMetrics::layoutBorderWidth() { return 0.5; }
double KLLayoutMetrics::propertyViewSeparatorOffset() { return 20; }
// With a sidebar of 222 this is 182. The 40 is twice propertyViewSeparatorOffset() but written
// out, so a new offset needs a new number here.
double KLLayoutMetrics::propertyViewSeparatorWidth() { return sideBarWidth() - 40; }
double KLLayoutMetrics::toolbarHeight() { return 46; }
double KLLayoutMetrics::titleBarHeight() { return 22; }
