#include "app/menus/KLCommunityInvite.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/NotificationCenter.h"

#include <QDesktopServices>

QUrl KLCommunityInvite::inviteUrl()
{
    return QUrl(QStringLiteral("https://discord.gg/pixmosa"));
}

void KLCommunityInvite::join()
{
    QDesktopServices::openUrl(inviteUrl());
    KLUserDefaults::setShowDiscordJoinButton(false);
    platform::NotificationCenter::defaultCenter().post(kUserJoinDiscordNotification);
}
