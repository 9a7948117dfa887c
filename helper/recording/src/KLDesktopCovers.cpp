/*
 * Hides the desktop behind one overlay window per screen. prepareDesktopHideSettings removes the
 * old covers and, if the settings ask for it, builds new ones; changeDesktopHideSettings applies
 * changed settings to those in place. mCovers and mCoveredScreens run in parallel, the same index
 * meaning the same screen, so they must be filled and emptied together.
 */
#include "helper/recording/KLDesktopCovers.h"

#include "RecordingLog.h"
#include "helper/recording/KLDesktopHideSettings.h"
#include "helper/recording/KLDesktopOverlayView.h"

#include "shared/capture/KLMultipleScreenCaptureUtility.h"

#include "platform/capture/OverlayHost.h"

#include <QWindow>

// Callers may supply their own source of screens; an empty function falls back to the attached
// ones.
KLDesktopCovers::KLDesktopCovers(Screens screens)
    : mScreens(screens ? std::move(screens) : Screens(&KLDesktopCovers::attachedScreens))
{
}

KLDesktopCovers::~KLDesktopCovers() = default;

QList<KLDesktopCovers::Screen> KLDesktopCovers::attachedScreens()
{
    const KLMultipleScreenCaptureUtility utility;
    QList<Screen> screens;
    for (const platform::Display &display : utility.attachedDisplays())
        screens.append({ display, utility.geometry().globalBounds(display) });
    return screens;
}

QList<KLDesktopCovers::Screen> KLDesktopCovers::coveredScreens(const QList<Screen> &screens)
{
    QList<Screen> covered;
    for (const Screen &screen : screens) {
        // A mirror shows what its source shows, so one cover serves both: if display 2 has
        // mirrorOf 1, only display 1 is covered.
        if (screen.display.mirrorOf == 0)
            covered.append(screen);
    }
    return covered;
}

void KLDesktopCovers::prepareDesktopHideSettings()
{
    removeWindowOverDesktop();
    if (!KLDesktopHideSettings::shouldHideDesktop())
        return;
    for (const Screen &screen : coveredScreens(mScreens())) {
        std::unique_ptr<KLDesktopOverlayView> cover = makeCover(screen);
        // It is all or none: makeCover has already removed the covers built before the one that
        // failed.
        if (!cover)
            return;
        mCovers.push_back(std::move(cover));
        mCoveredScreens.append(screen);
    }
    // Shown in a second pass, so no cover appears until all of them could be made.
    for (const std::unique_ptr<KLDesktopOverlayView> &cover : mCovers)
        cover->show();
}

std::unique_ptr<KLDesktopOverlayView> KLDesktopCovers::makeCover(const Screen &screen)
{
    auto cover = std::make_unique<KLDesktopOverlayView>();
    cover->setWindowTitle(QStringLiteral("Pixmosa desktop cover"));
    // Rounds outwards, so fractional bounds leave no strip open: a width of 1366.5 from 0 becomes
    // 1367.
    cover->setGeometry(screen.bounds.toAlignedRect());
    // Creates the native window; before that windowHandle() is null and could not be dereferenced
    // below.
    cover->winId();
    if (const platform::Error error = platform::OverlayHost::shared().prepareDesktopCover(*cover->windowHandle()); !error.isNull()) {
        qCWarning(lcRecording).noquote() << "the desktop stays as it is:" << error.localizedDescription();
        removeWindowOverDesktop();
        return nullptr;
    }
    cover->setGeometry(screen.bounds.toAlignedRect());
    configure(*cover, screen);
    return cover;
}

void KLDesktopCovers::changeDesktopHideSettings()
{
    for (size_t index = 0; index < mCovers.size(); ++index) {
        configure(*mCovers[index], mCoveredScreens[qsizetype(index)]);
        mCovers[index]->update();
    }
}

void KLDesktopCovers::configure(KLDesktopOverlayView &view, const Screen &screen)
{
    // The settings are read afresh for each cover. A value outside the three known cases leaves
    // the view as it was.
    switch (KLDesktopHideSettings::drawingMatrix()) {
    case KLDesktopHideSettings::PlainColour:
        view.setFillColor(KLDesktopHideSettings::fillingColor());
        break;
    case KLDesktopHideSettings::ChosenImage:
        view.setImagePath(KLDesktopHideSettings::imagePath());
        view.setImagescalingOption(KLDesktopHideSettings::imageScaling());
        view.setFillColor(KLDesktopHideSettings::imageFillColor());
        break;
    case KLDesktopHideSettings::DesktopPicture:
        // The picture is fetched once per cover and kept, so switching to another choice and back
        // does not load it again.
        if (view.desktopWinowImage().isNull())
            view.setDesktopWinowImage(KLDesktopOverlayView::desktopPicture(screen.display, screen.bounds));
        break;
    default:
        break;
    }
}

void KLDesktopCovers::removeWindowOverDesktop()
{
    for (const std::unique_ptr<KLDesktopOverlayView> &cover : mCovers)
        cover->hide();
    mCovers.clear();
    mCoveredScreens.clear();
}
