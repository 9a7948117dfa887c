#pragma once

#include "FakeBlogService.h"

#include "app/shell/KLInterAppNotificationService.h"

// The blog service's answer to a sign-in as the browser hands it to the
// running program: an address of the program's scheme "pixmosatumblr".
inline void handBlogAnswerToTheProgram(const FakeBlogService &service)
{
    KLInterAppNotificationService links;
    links.startService();
    links.didTriggerURLSchemeEvent(QStringLiteral("pixmosatumblr://oauth/callback?oauth_token=%1&oauth_verifier=%2").arg(service.requestToken, service.verifier));
}
