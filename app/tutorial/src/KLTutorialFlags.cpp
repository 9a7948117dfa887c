/*
 * Keeps one stored yes-or-no value per part of the tutorial and tells which of them a step raises.
 */
#include "app/tutorial/KLTutorialFlags.h"

#include "shared/defaults/KLUserDefaults.h"

QString KLTutorialFlags::key(Flag flag)
{
    // These strings name values in the user's defaults; changing one would make its flag read as
    // not set for existing users.
    switch (flag) {
    case Organizer:
        return QStringLiteral("KLOrganizerAppTutorialStatusKey");
    case ImageEdit:
        return QStringLiteral("KLImageEditAppTutorialStatusKey");
    case WebBrowser:
        return QStringLiteral("KLWebBrowserTutorialStatusKey");
    case VideoEdit:
        return QStringLiteral("KLVideoEditAppTutorialStatusKey");
    case VideoEditAudio:
        return QStringLiteral("KLVideoEditAudioTutorialStatusKey");
    case VideoEditCamera:
        return QStringLiteral("KLVideoEditCameraTutorialStatusKey");
    case VideoEditImageTool:
        return QStringLiteral("KLVideoEditImageToolTutorialStatusKey");
    }
    return {};
}

bool KLTutorialFlags::isSet(Flag flag)
{
    return KLUserDefaults::boolForKey(key(flag));
}

void KLTutorialFlags::set(Flag flag)
{
    KLUserDefaults::setBool(true, key(flag));
}

QList<KLTutorialFlags::Flag> KLTutorialFlags::raisedBy(int step)
{
    if (step >= 0 && step <= 6)
        return { Organizer };
    if (step >= 7 && step <= 10)
        return { ImageEdit };
    if (step >= 11 && step <= 13)
        return { WebBrowser };
    // Steps 19, 20 and 23 are tested before the range 14 to 24 that contains them, otherwise their
    // second flag would be lost: step 20 gives VideoEdit and VideoEditAudio, step 21 just
    // VideoEdit. Steps below 0 or above 24 raise nothing.
    if (step == 19)
        return { VideoEdit, VideoEditImageTool };
    if (step == 20)
        return { VideoEdit, VideoEditAudio };
    if (step == 23)
        return { VideoEdit, VideoEditCamera };
    if (step >= 14 && step <= 24)
        return { VideoEdit };
    return {};
}
