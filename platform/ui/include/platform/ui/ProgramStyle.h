#pragma once

#include <QProxyStyle>

namespace platform {

// The programs' style: Fusion, which paints every control with the palette
// whatever the desktop's theme, with one change. Fusion outlines a check
// box's box in a shade of the window's colour, which on a dark ground is as
// dark as the box itself: on a dark palette the box is outlined in a blend of
// the palette's text and window colours instead, so that an unchecked box
// reads on the ground it sits on.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ProgramStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

    // The outline of a check box's box on a dark palette's window colour.
    static QColor darkCheckBoxOutline(const QPalette &palette);
};

} // namespace platform
