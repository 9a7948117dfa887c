/*
 * Opens the fixed invitation address and, only when a program took it, turns off the stored
 * setting for the join button.
 */
#include "app/menus/KLCommunityInvite.h"

#include "app/menus/KLWebPageOpener.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/NotificationCenter.h"

QUrl KLCommunityInvite::inviteUrl()
{
    return QUrl(QStringLiteral("https://discord.gg/pixmosa"));
}

void KLCommunityInvite::join(QWidget *window)
{
    if (!KLWebPageOpener::open(inviteUrl(), window))
        return;
    // Stored before the post, so observers that read it see the new value.
    KLUserDefaults::setShowDiscordJoinButton(false);
    platform::NotificationCenter::defaultCenter().post(kUserJoinDiscordNotification);
}
