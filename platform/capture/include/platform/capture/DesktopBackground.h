#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace platform {

// The picture the desktop shows behind its icons on one display, for the
// covers that hide the desktop while a recording runs. It is asked of the
// desktop in this order: GNOME's background settings (picture-uri, or
// picture-uri-dark under the dark style, with picture-options and
// primary-color), Xfce's backdrop of the monitor, and the pixmap that X11
// desktops leave on the root window (_XROOTPMAP_ID). Without any the
// picture is empty and the colour black; that is logged once.
//
// The picture of a desktop window with its icons is not this: that is the
// window catalog's.
struct DesktopBackground
{
    // How the picture fits the display, in the numbers of the covers'
    // scaling: 0 not drawn, 1 stretched, 2 centred at its size, 3 fitted
    // inside, 4 filling (clipped), 5 tiled with one tile centred.
    enum Scaling { None = 0,
                   Stretch = 1,
                   Centre = 2,
                   Fit = 3,
                   Fill = 4,
                   Tile = 5 };

    QImage image;
    int scaling = Stretch;
    // Around the picture, or all of the display without one.
    QColor colour = Qt::black;
    // Where it came from: "gsettings", "xfconf", "root pixmap"; empty for none.
    QString source;

    // The background of the display whose pixels are `pixels` (root
    // coordinates) and whose output is named `outputName` ("HDMI-1").
    static DesktopBackground forDisplay(const QRect &pixels, const QString &outputName, bool darkStyle);

    // GNOME's "picture-options" and Xfce's "image-style" as a scaling.
    static int scalingOfGnomeOption(const QString &option);
    static int scalingOfXfceStyle(int style);
};

} // namespace platform
