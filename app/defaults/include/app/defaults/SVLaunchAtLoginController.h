#pragma once

#include <QString>
#include <QStringList>

// The autostart entries that earlier versions left for the helper: entries
// named "PixmosaHelper" other than the helper's and the launcher's own.
class SVLaunchAtLoginController
{
public:
    SVLaunchAtLoginController();

    bool isAppItemFromLoginExist() const { return !mLoginItems.isEmpty(); }
    void removeAllAppItemsFromLogin();
    // The helper program inside the installation.
    static QString appURL();

    QStringList loginItems() const { return mLoginItems; }

private:
    QStringList mLoginItems;
};
