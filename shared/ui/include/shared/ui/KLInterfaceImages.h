#pragma once

#include "platform/graphics/Image.h"

#include <QIcon>
#include <QString>

// The interface's pictures by name ("Select_bt_active", "CheckBox01"): the
// file of that name in the main bundle's resources, its extension given or
// looked for (".svg", then ".png" and ".tiff"). Artwork in SVG draws sharp at
// every scale. Each picture is read once and kept for the life of the
// process; a missing or unreadable one gives a null image, logged, and is
// looked for again on the next request. Safe from any thread.
class KLInterfaceImages
{
public:
    KLInterfaceImages() = delete;

    static platform::Image imageNamed(const QString &name);
    // The picture as the icon of a menu item or a tool button, drawn at twice its size.
    static QIcon iconNamed(const QString &name);
};
