#pragma once

#include "app/tutorial/KLTutorialGeometry.h"

class KLVideoPalletteTutorialHandler;
class QWidget;

// The main window as a tutorial reads it: the window the overlay covers,
// the frames and states of its layout's parts, the video palette while a
// movie is edited, and the layout's key view to go back to.
class KLTutorialWindowParts
{
public:
    virtual ~KLTutorialWindowParts() = default;
    virtual QWidget *window() const = 0;
    virtual KLTutorialScene scene() const = 0;
    virtual KLVideoPalletteTutorialHandler *videoPallette() const = 0;
    virtual void restoreKeyView() = 0;

    // A frame given in a window's widget coordinates (y down) in the
    // scene's (y up), for a window windowHeight high.
    static QRectF sceneFrame(const QRectF &widgetFrame, double windowHeight);
    // The frame of a widget shown in window, in the scene's coordinates; a
    // zero rectangle for none or one not shown.
    static QRectF sceneFrameOf(const QWidget *widget, const QWidget *window);
};

// The parts of the program's main window, from the main layout service.
class KLMainWindowTutorialParts : public KLTutorialWindowParts
{
public:
    QWidget *window() const override;
    KLTutorialScene scene() const override;
    KLVideoPalletteTutorialHandler *videoPallette() const override;
    void restoreKeyView() override;
};
