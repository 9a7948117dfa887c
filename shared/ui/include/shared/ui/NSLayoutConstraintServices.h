#pragma once

#include "platform/ui/LayoutConstraint.h"

#include <QMap>
#include <QString>
#include <vector>

namespace platform {
class View;
}

// The interface's one way of placing a view by constraints that keep its
// present frame (as frame() reports it in its superview, x, y, width and
// height below): each edge keeps its distance from the same edge of the
// container, so the view keeps its place and, as the container grows,
// stretches with it. A null container counts as a zero frame; a null item
// makes nothing (the dictionary forms answer an empty dictionary).
class NSLayoutConstraintServices
{
public:
    NSLayoutConstraintServices() = delete;

    using ConstraintMap = QMap<QString, platform::LayoutConstraintPtr>;

    // leading = C.leading + x, trailing = C.trailing − (C.width − (x + width)),
    // top = C.top + (C.height − (y + height)), bottom = C.bottom − y; on the
    // container, which then lays out.
    static void addConstraintwithItem(platform::View *item, platform::View *container);
    // The same with top = C.top + constant.
    static void addConstraintwithItem(platform::View *item, platform::View *container, double constant);
    // Fixed width and height (on the item), centres kept (on the container).
    static void addCenterConstraintsForItem(platform::View *item, platform::View *container);
    // Fixed width and height (on the item), horizontal centre and bottom kept.
    static void addCenterXBottomYConstraintsForItem(platform::View *item, platform::View *container);
    // Leading, trailing and bottom kept and a fixed height, on the container;
    // the bottom under "Bottom" and the height under "Height".
    static ConstraintMap addBottomHeightFixedConstraintWithItem(platform::View *item, platform::View *container);
    // Leading, trailing and bottom kept and top = C.top, on the container;
    // the bottom under "Bottom" and the top under "Top".
    static ConstraintMap addBottomTopFixedConstraintWithItem(platform::View *item, platform::View *container);
    // a's four edges equal b's; installed on a.
    static void addLeftRightTopBottomConstraintForView(platform::View *a, platform::View *b);
    // a's leading, trailing and top equal b's and b keeps its height; installed
    // on a, in the order height, leading, trailing, top.
    static void addConstraintForView(platform::View *a, platform::View *b);
    // a frames b one point larger on every side (a border around b); b keeps
    // its height and at least its width. On a's superview, which lays out.
    static void addConstraintForView(platform::View *a, platform::View *b, double constant, double offset);
    // a becomes a line of height 1 along b's bottom edge; installed on b.
    static void addLeadingTrailingBottomHeightContraintBetView(platform::View *a, platform::View *b);
    // The constraints installed on view whose first or second item is other,
    // in the view's order.
    static std::vector<platform::LayoutConstraintPtr> constraintsOfItem(const platform::View *view,
                                                                        const platform::View *other);
};
