#pragma once

#include "platform/tray/ui/StatusItem.h"

#include <QPointer>

class QSystemTrayIcon;

namespace platform {

// The item as Qt's tray icon: a StatusNotifierItem where the session bus has
// a watcher, an XEmbed tray icon elsewhere. It appears once the panel hosts
// items, also when the panel starts after it is shown. A StatusNotifierItem's
// menu is exported and drawn by the panel: this program never shows it as a
// window of its own, which a Wayland compositor would place as an ordinary
// top-level window.
class QtStatusItem : public StatusItem
{
public:
    // Why it cannot serve in this session; empty when it can.
    static QString unavailableReason();

    QtStatusItem();
    ~QtStatusItem() override;

    QString name() const override;
    void setToolTip(const QString &toolTip) override;
    void setIcon(const QIcon &icon) override;
    void setMenu(QMenu *menu) override;
    Error show() override;
    void hide() override;
    QRect geometry() const override;
    bool hasHost() const override;

private:
    void showActionsOf(QMenu *menu);

    // The one menu the tray icon ever has: Qt's D-Bus tray crashes when its
    // menu is changed, so a new menu's actions are shown in this one instead.
    std::unique_ptr<QMenu> mShown;
    std::unique_ptr<QSystemTrayIcon> mIcon;
    QPointer<QMenu> mMenu;
    // Qt chose the StatusNotifierItem: the panel draws the exported menu.
    bool mMenuExported = false;
};

} // namespace platform
