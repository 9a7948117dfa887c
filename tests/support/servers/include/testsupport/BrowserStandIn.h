#pragma once

#include "platform/system/Workspace.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QUrl>

// The user's browser for sign-ins against the test services: each address
// opened is kept and, while it follows, fetched at once, so that a sign-in
// page that sends the browser on reaches its redirect address; a redirect to
// an address of another scheme (a program's sign-in callback) is kept for
// the desktop to hand to the program that takes it.
class BrowserStandIn : public platform::Workspace
{
public:
    platform::Error openURL(const QUrl &url) override;
    // Goes to the address as the user would in the browser.
    void follow(const QUrl &url);
    bool canOpenSettings(platform::SettingsPanel) const override { return false; }
    platform::Error openSettings(platform::SettingsPanel) override { return {}; }

    QList<QUrl> opened;
    // The addresses of other schemes the pages sent the browser to, in order.
    QList<QUrl> handedToTheDesktop;
    // Whether the user goes through the pages at once.
    bool follows = true;
    QNetworkAccessManager network;
};
