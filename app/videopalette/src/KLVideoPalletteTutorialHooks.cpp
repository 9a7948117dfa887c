/*
 * Gives tutorial code one narrow surface over the video palette, so that it can read the palette's
 * state and steer it without handling its controller or pages. The layout frame, the active tab,
 * tab switches and the image tool go straight to the palette controller. The two content questions
 * instead look up a page and ask its view controller. Nothing is cached, so each answer reflects
 * the moment of the call.
 */
#include "app/videopalette/KLVideoPalletteTutorialHooks.h"

#include "app/videopalette/KLVideoPalettePages.h"
#include "app/videopalette/KLVideoPalleteUIController.h"

#include "app/videoeditor/camera/KLCameraViewController.h"
#include "app/videoeditor/sound/KLAudioViewController.h"

// Both arguments are kept as references, so the palette controller and the pages must outlive this
// object.
KLVideoPalletteTutorialHooks::KLVideoPalletteTutorialHooks(KLVideoPalleteUIController &pallette,
                                                           const KLVideoPalettePages &pages)
    : mPallette(pallette), mPages(pages)
{
}

QRect KLVideoPalletteTutorialHooks::layoutFrame() const
{
    return mPallette.layoutFrame();
}

qint64 KLVideoPalletteTutorialHooks::activeTab() const
{
    return mPallette.activeTab();
}

void KLVideoPalletteTutorialHooks::switchToMediaTab()
{
    mPallette.switchToTab(KLVideoPalleteUIController::kMediaTab);
}

void KLVideoPalletteTutorialHooks::switchToToolsTab()
{
    mPallette.switchToTab(KLVideoPalleteUIController::kToolsTab);
}

void KLVideoPalletteTutorialHooks::switchToAnnotationTab()
{
    mPallette.switchToTab(KLVideoPalleteUIController::kAnnotationTab);
}

void KLVideoPalletteTutorialHooks::switchToAudioTab()
{
    mPallette.switchToTab(KLVideoPalleteUIController::kAudioTab);
}

void KLVideoPalletteTutorialHooks::switchToCameraTab()
{
    mPallette.switchToTab(KLVideoPalleteUIController::kCameraTab);
}

void KLVideoPalletteTutorialHooks::switchToVideoEditImageAnnotationTool()
{
    mPallette.executeVideoEditActionTool(KLVideoPalleteUIController::kImageTool);
}

// A missing camera page gives an engaged false, not an empty optional, because the && expression
// is a plain bool before it is wrapped.
std::optional<bool> KLVideoPalletteTutorialHooks::hasTutorialVideo() const
{
    const KLCameraViewController *camera = mPages.cameraPage();
    return camera && camera->hasTutorialClip();
}

std::optional<bool> KLVideoPalletteTutorialHooks::hasAudioTracks() const
{
    const KLAudioViewController *audio = mPages.audioPage();
    return audio && audio->hasAudioTracks();
}
