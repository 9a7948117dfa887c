#pragma once

namespace platform {

class View;

// Places the subviews of a view that constraints tie (LayoutConstraint):
// the rules installed on the view and on its subviews that place one of
// its subviews, solved axis by axis in Qt's coordinates of the view.
class ConstraintLayout
{
public:
    ConstraintLayout() = delete;

    static void layoutSubviews(View &container);
};

} // namespace platform
