#pragma once

#include "app/inspectors/KLPalletteTutorialHandler.h"

class KLVideoPalettePages;
class KLVideoPalleteUIController;

// The video palette as the video editor's tutorial works it: the tabs are
// the tab row's segments 0 to 4, switched as a click on them would; the image
// tool starts as its button would start it; the movie's audio tracks and
// camera clip are those the palette's pages show (none while a page is not
// made).
class KLVideoPalletteTutorialHooks : public KLVideoPalletteTutorialHandler
{
public:
    KLVideoPalletteTutorialHooks(KLVideoPalleteUIController &pallette, const KLVideoPalettePages &pages);

    QRect layoutFrame() const override;
    qint64 activeTab() const override;
    void switchToMediaTab() override;
    void switchToToolsTab() override;
    void switchToAnnotationTab() override;
    void switchToAudioTab() override;
    void switchToCameraTab() override;
    void switchToVideoEditImageAnnotationTool() override;
    std::optional<bool> hasTutorialVideo() const override;
    std::optional<bool> hasAudioTracks() const override;

private:
    KLVideoPalleteUIController &mPallette;
    const KLVideoPalettePages &mPages;
};
