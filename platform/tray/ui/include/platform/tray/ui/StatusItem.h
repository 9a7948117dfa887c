#pragma once

#include "platform/foundation/Error.h"

#include <QRect>
#include <QString>
#include <memory>

class QIcon;
class QMenu;

namespace platform {

inline const QString kStatusItemErrorDomain = QStringLiteral("pixmosa.platform.StatusItem");

enum StatusItemErrorCode : qint64 {
    kStatusItemUnavailable = 1, // no back-end can show a status item in this session
};

// The program's item in the desktop's panel: a picture with a tool tip that
// opens a menu. Where the panel hosts StatusNotifierItems it draws the menu
// itself, read over DBusMenu, on the click it chooses; elsewhere the item
// opens it on a right click and on a plain one alike. Made hidden, by the
// back-end the loader chooses under the facility name "tray": "qt" (Qt's tray
// icon), else "null", which shows nothing and says why. Main thread only.
class StatusItem
{
public:
    virtual ~StatusItem() = default;

    virtual QString name() const = 0;

    virtual void setToolTip(const QString &toolTip) = 0;
    virtual void setIcon(const QIcon &icon) = 0;
    // The menu it opens; not owned, and it must outlive the item or be
    // replaced before it goes.
    virtual void setMenu(QMenu *menu) = 0;

    virtual Error show() = 0;
    virtual void hide() = 0;
    // Its place on the screen; empty when the panel does not tell.
    virtual QRect geometry() const = 0;
    // Whether the desktop has a place that shows it: a panel that hosts
    // StatusNotifierItems or an XEmbed tray.
    virtual bool hasHost() const = 0;

    // A new item of the back-end chosen for this session.
    static std::unique_ptr<StatusItem> make();
};

} // namespace platform
