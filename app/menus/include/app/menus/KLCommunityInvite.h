#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// The invitation to the community chat service, from the main menu and the
// top bar alike.
class KLCommunityInvite
{
public:
    KLCommunityInvite() = delete;

    // Posted (no sender) once the user has followed the invitation.
    inline static const QString kUserJoinDiscordNotification = QStringLiteral("UserJoinDiscordNotification");

    // A fixed https address, never a setting: what the desktop opens must not
    // be chosen by whatever can write the settings.
    static QUrl inviteUrl();
    // Opens the invitation in the browser, offers it no more and posts
    // kUserJoinDiscordNotification; without a browser, a sheet on the window
    // says so and the invitation stays offered.
    static void join(QWidget *window);
};
