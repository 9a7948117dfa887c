/*
 * Lays out five coloured child panels in a plain window and reports their frames as a
 * KLTutorialScene. scene() reads the widgets afresh on each call, so a test can move or hide a
 * panel and ask again.
 */
#include "TutorialStandIn.h"

#include <QLineEdit>

namespace {

QWidget *panel(QWidget *parent, const QRect &frame, const QColor &colour)
{
    auto *widget = new QWidget(parent);
    widget->setGeometry(frame);
    // Without this a plain child widget would not paint its palette's Window colour.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    return widget;
}

} // namespace

StandInWindow::StandInWindow()
{
    resize(1000, 700);
    organizer = panel(this, { 0, 40, 200, 660 }, QColor(80, 160, 80));
    browser = panel(this, { 200, 40, 560, 660 }, QColor(240, 240, 240));
    info = panel(this, { 760, 40, 240, 660 }, QColor(80, 120, 220));
    pallette = panel(this, { 10, 60, 180, 620 }, QColor(220, 180, 60));
    timeline = panel(this, { 200, 500, 560, 190 }, QColor(200, 80, 80));
    // Both start hidden because they lie over other panels: pallette inside organizer, timeline
    // across the lower part of browser.
    pallette->hide();
    timeline->hide();
    focusTarget = new QLineEdit(browser);
    focusTarget->setGeometry(10, 10, 200, 24);
}

QRect RecordingVideoPallette::layoutFrame() const
{
    // The frame is in the coordinates of the view's top-level window, not of its parent.
    return QRect(mView->mapTo(mView->window(), QPoint(0, 0)), mView->size());
}

KLTutorialScene StandInParts::scene() const
{
    KLTutorialScene scene;
    scene.windowWidth = mWindow.width();
    scene.windowHeight = mWindow.height();
    scene.infoShown = infoShown;
    scene.palletteHidden = palletteHidden;
    scene.info = sceneFrameOf(mWindow.info, &mWindow);
    scene.browser = sceneFrameOf(mWindow.browser, &mWindow);
    scene.organizer = sceneFrameOf(mWindow.organizer, &mWindow);
    scene.pallette = sceneFrameOf(mWindow.pallette, &mWindow);
    scene.timeline = sceneFrameOf(mWindow.timeline, &mWindow);
    // Without a video palette these three fields keep the scene's own defaults.
    if (video) {
        scene.activeTab = int(video->tab);
        scene.hasAudioTracks = video->hasAudioTracks();
        scene.hasTutorialVideo = video->hasTutorialVideo();
    }
    return scene;
}
