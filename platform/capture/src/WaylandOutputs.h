#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace platform {

// One output as the Wayland compositor tells it: its name and place in the
// compositor's logical points (xdg-output) and the pixels of its current
// mode, turned as the output is.
struct WaylandOutput
{
    QString name;
    QRect logical;
    QSize pixels;
};

// The outputs of the Wayland display of WAYLAND_DISPLAY, read over a
// connection of its own that is closed before the answer. Qt's screens
// carry the output's integral buffer scale, which is not its pixels per
// point on an output of a fractional scale (1.5 shows as 2); the mode is.
// Empty when no compositor answers.
QList<WaylandOutput> readWaylandOutputs();

} // namespace platform
