/*
 * Takes a snapshot of the main window for the tutorial: where its parts lie, which are hidden, and
 * the state of the video palette. Everything is reached from the layout service on each call, and
 * nothing is cached. Frames are converted from Qt's top-left origin to a scene whose origin is at
 * the bottom left. A part that is missing or not visible leaves an empty frame instead of failing
 * the snapshot.
 */
#include "app/tutorial/KLTutorialWindowParts.h"

#include "app/inspectors/KLPalleteProtocol.h"
#include "app/inspectors/KLPalletteTutorialHandler.h"
#include "app/mainwindow/KLBaseInfoController.h"
#include "app/mainwindow/KLCaptureLayoutContent.h"
#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLMainWindowLayoutHandler.h"
#include "app/mainwindow/KLSourceList.h"
#include "app/mainwindow/KLThumbnailBrowser.h"
#include "app/timeline/KLTimelineViewController.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLToolsPosition.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QWidget>

namespace {

std::shared_ptr<KLMainWindowLayoutHandler> mainLayout()
{
    return KLAppServices::appServices().serviceForKey<KLMainWindowLayoutHandler>(kMainLayoutService);
}

KLMainWindowLayoutTutorialInterface *tutorialInterface(const std::shared_ptr<KLMainWindowLayoutHandler> &layout)
{
    // Gives null both for a null layout and for one that does not implement the tutorial
    // interface. The result does not own the layout.
    return dynamic_cast<KLMainWindowLayoutTutorialInterface *>(layout.get());
}

} // namespace

QRectF KLTutorialWindowParts::sceneFrame(const QRectF &widgetFrame, double windowHeight)
{
    if (widgetFrame.isEmpty())
        return {};
    // Flips the vertical axis and keeps the size. In a window 600 high, a widget at y 100 with
    // height 50 gets the scene y 450, the distance from the window's bottom to the widget's lower
    // edge.
    return { widgetFrame.x(), windowHeight - widgetFrame.y() - widgetFrame.height(), widgetFrame.width(),
             widgetFrame.height() };
}

QRectF KLTutorialWindowParts::sceneFrameOf(const QWidget *widget, const QWidget *window)
{
    // isVisibleTo() asks whether the widget would show if the window did, so frames can be read
    // before the window is on screen. The window must be an ancestor of the widget for mapTo() to
    // work.
    if (!widget || !window || !widget->isVisibleTo(window))
        return {};
    return sceneFrame(QRectF(widget->mapTo(window, QPoint(0, 0)), widget->size()), window->height());
}

QWidget *KLMainWindowTutorialParts::window() const
{
    const auto layout = mainLayout();
    return layout ? layout->mainWindow() : nullptr;
}

KLTutorialScene KLMainWindowTutorialParts::scene() const
{
    KLTutorialScene scene;
    // Held for the whole method, so the interface pointer taken from it stays valid while the
    // parts are read.
    const auto layout = mainLayout();
    KLMainWindowLayoutTutorialInterface *parts = tutorialInterface(layout);
    QWidget *window = layout ? layout->mainWindow() : nullptr;
    // The caller then gets a default scene, with none of the fields below filled in.
    if (!parts || !window)
        return scene;
    const double height = window->height();
    scene.windowWidth = window->width();
    scene.windowHeight = height;
    scene.palletteOnRight = KLUserDefaults::integerForKey(kToolPosition) == 1;
    scene.infoShown = layout->isInfoShown();
    scene.palletteHidden = layout->isPalletShown();
    scene.captureTrayHidden = parts->isCaptureTrayHidden();
    if (const KLBaseInfoController *info = parts->infoController())
        scene.info = sceneFrame(info->layoutFrame(), height);
    if (KLThumbnailBrowser *browser = parts->browserController()) {
        scene.browser = sceneFrameOf(browser->thumbnailView(), window);
        scene.collectionPopup = sceneFrame(browser->collectionPopupFrame(), height);
    }
    if (KLSourceList *organizer = parts->organizerController())
        scene.organizer = sceneFrameOf(organizer->contentView(), window);
    if (KLWebCaptureContent *web = parts->webController()) {
        scene.web = sceneFrameOf(web->contentView(), window);
        if (const QWidget *strip = web->topView()) {
            // Finds a control by its object name, so these strings must match the names set on the
            // strip's widgets. A name that is not found gives an empty frame.
            const auto control = [&](const char *name) {
                return sceneFrameOf(strip->findChild<QWidget *>(QString::fromLatin1(name)), window);
            };
            // One frame around the three buttons. Uniting with a null rectangle returns the other
            // one, so a hidden button does not stretch the result towards the origin.
            scene.webCaptureButtons = control("WebDOMCaptureButton") | control("WebAreaCaptureButton") | control("WebPageCaptureButton");
            scene.webPdfButton = control("WebPDFButton");
            scene.webExitButton = control("WebExitButton");
        }
    }
    scene.captureTrayControl = sceneFrame(parts->captureTrayControlFrame(), height);
    if (KLEditModeController *edit = parts->editModeController()) {
        if (KLPalleteProtocol *pallette = edit->editOptionsUIController())
            scene.pallette = sceneFrame(pallette->layoutFrame(), height);
        if (KLTimelineViewController *timeline = edit->timelineViewController())
            scene.timeline = sceneFrameOf(timeline->view(), window);
    }
    if (KLVideoPalletteTutorialHandler *video = videoPallette()) {
        // KLTutorialRun picks the first step of a video tutorial from this number.
        scene.activeTab = int(video->activeTab());
        scene.hasAudioTracks = video->hasAudioTracks();
        scene.hasTutorialVideo = video->hasTutorialVideo();
    }
    return scene;
}

KLVideoPalletteTutorialHandler *KLMainWindowTutorialParts::videoPallette() const
{
    KLMainWindowLayoutTutorialInterface *parts = tutorialInterface(mainLayout());
    KLEditModeController *edit = parts ? parts->editModeController() : nullptr;
    KLPalleteProtocol *pallette = edit ? edit->editOptionsUIController() : nullptr;
    // The chain gives null as soon as one link is missing, and also when the palette's handler is
    // not the one for video.
    return pallette ? dynamic_cast<KLVideoPalletteTutorialHandler *>(pallette->tutorialHandler()) : nullptr;
}

void KLMainWindowTutorialParts::restoreKeyView()
{
    if (const auto layout = mainLayout())
        layout->setKeyViewResopnder();
}
