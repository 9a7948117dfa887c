// The sections of windows that are made whole: the alert windows and the
// permission guidance, shown here as views of the page.

#include "GallerySection.h"

#include "app/shell/KLCustomAlertWindowController.h"
#include "shared/ui/KLAlertWindowController.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLPermissionUI.h"

#include <QScrollArea>

namespace {

// The window's content on the page: the window turned into a child view.
QWidget *embed(GalleryCanvas *canvas, QWidget *window, const QPointF &at)
{
    // Clearing the window type lets the canvas show it as an ordinary child. Changing the flags
    // also hides a widget, which is why show() follows.
    window->setWindowFlags(Qt::Widget);
    // The size is taken once, at this call, so callers fill in titles, texts and buttons before
    // they embed.
    canvas->place(window, QRectF(at, QSizeF(window->size())));
    window->show();
    return window;
}

} // namespace

QWidget *makeAlertSection()
{
    auto *canvas = new GalleryCanvas({ 900, 250 });
    // The controllers live as long as the page: the windows are theirs.
    auto *custom = new KLCustomAlertWindowController;
    custom->setAlertTitle(QStringLiteral("Delete this capture?"));
    custom->setAlertDescription(QStringLiteral("It moves to the Trash of the library, where you can still restore it."));
    custom->setAlertIconImage(KLInterfaceImages::imageNamed(QStringLiteral("image_screen_recording")));
    custom->setAlertButtonTitles({ QStringLiteral("Cancel"), QStringLiteral("Delete") });
    custom->showSuppressButtonWithTitle(QStringLiteral("Do not ask again"), 0);
    QWidget *customWindow = embed(canvas, custom->window(), { 10, 10 });
    QObject::connect(canvas, &QObject::destroyed, [custom] { delete custom; });
    Q_UNUSED(customWindow);

    auto *dark = new KLAlertWindowController;
    dark->setTitleColor(QColor(53, 158, 184));
    dark->setAlertTitle(QStringLiteral("Recording stopped"));
    dark->setAlertDescription(QStringLiteral("The disk is almost full. Free some space and record again."));
    dark->setAlertIconImage(KLInterfaceImages::imageNamed(QStringLiteral("image_microphone")));
    // The buttons go in as two separate lists, so the page shows both groups side by side.
    dark->setAlertDefaultButtons({ QStringLiteral("OK"), QStringLiteral("Cancel") }, { QStringLiteral("Open Folder") });
    embed(canvas, dark->window(), { 440, 10 });
    QObject::connect(canvas, &QObject::destroyed, [dark] { delete dark; });
    return canvas;
}

// Shows two forms of the guidance, the single window for a screen session and the double one for a
// camera session. Session and media types are set before showWindow(), and the windows are fetched
// after it.
QWidget *makePermissionSection()
{
    auto *canvas = new GalleryCanvas({ 1140, 480 });
    auto *screen = new KLPermissionUI;
    screen->setSessionType(kScreenRecordingSession);
    screen->setMediaType(9);
    screen->showWindow();
    auto *camera = new KLPermissionUI;
    camera->setSessionType(kCameraRecordingSession);
    camera->setMediaType(7);
    camera->setPermissionTrigger(1);
    camera->showWindow();
    // showWindow() has already shown them as windows; embed() turns them into children of the
    // canvas. The second starts at 580, which leaves the first 570 points of width.
    embed(canvas, screen->singlePermissionWindow(), { 10, 10 });
    embed(canvas, camera->doublePreferenceWindow(), { 580, 10 });
    // One connection frees both controllers, so neither may be deleted elsewhere.
    QObject::connect(canvas, &QObject::destroyed, [screen, camera] {
        delete screen;
        delete camera;
    });
    return canvas;
}
