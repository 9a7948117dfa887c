/*
 * Pictures the menus open on screen, cut out of a frozen image of all displays. The way in is
 * performCaptureForMode, which shows the tutorial or goes straight to a count-down; the count-down
 * or executeAction then leads to captureMenu. That step fills mMenuRects, mBackgroundImage and
 * mBackgroundRect, from which capture composes the picture and passes it to the controller.
 * resetMenuCapture drops the tutorial, the count-down, the rects and the background image.
 */
#include "helper/capture/KLMenuCapture.h"

#include "helper/capture/KLCaptureController.h"
#include "helper/capture/KLCaptureEffectUtility.h"
#include "helper/capture/KLDiskSpaceValidator.h"
#include "helper/capture/KLMenuCaptureTutorialController.h"
#include "helper/capture/KLMultipleScreenCapture.h"
#include "helper/capture/KLWindowListing.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include "platform/capture/WindowCatalog.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcMenu, "pixmosa.helper.capture")

constexpr int kSecondStepDelayMilliseconds = 300;

// A type alone is not enough: the window must also be visible and override-redirect, that is,
// placed by its program without the window manager, as X11 pop-up menus are.
bool isMenu(const platform::WindowInfo &window)
{
    using platform::WindowType;
    return window.isVisible && window.isOverrideRedirect
        && (window.type == WindowType::Menu || window.type == WindowType::DropdownMenu
            || window.type == WindowType::PopupMenu);
}

} // namespace

KLMenuCapture::KLMenuCapture(KLCaptureController &controller) : mController(controller) {}

KLMenuCapture::~KLMenuCapture()
{
    resetProcess();
}

bool KLMenuCapture::endWhereMenusCannotBeFound()
{
    const platform::Error unavailable = KLWindowListing::menuCaptureUnavailability();
    if (!unavailable)
        return false;
    resetMenuCapture();
    mController.captureDidEndWithError(unavailable);
    return true;
}

void KLMenuCapture::performCaptureForMode(KLCaptureKind)
{
    if (endWhereMenusCannotBeFound())
        return;
    // capture sets this key once a menu picture is composed, so until then a start shows the
    // tutorial.
    if (KLUserDefaults::boolForKey(kMenuCaptureExecutedStateKey))
        startCountDown();
    else
        showTutorial();
}

void KLMenuCapture::showTutorial()
{
    mTutorial = std::make_unique<KLMenuCaptureTutorialController>(mController);
    // The tutorial ends from its own button: it goes once that call has returned.
    mTutorial->setCompletionHandler([this] { QTimer::singleShot(0, this, [this] { tutorialDidEnd(); }); });
    mTutorial->startMenuCaptureTutorial();
}

void KLMenuCapture::tutorialDidEnd()
{
    mTutorial.reset();
    if (KLUserDefaults::boolForKey(kApplicationRunningInFullScreenKey))
        cancel();
    else
        startCountDown();
}

void KLMenuCapture::startCountDown()
{
    mCountDown = std::make_unique<KLTimedCaptureMode>(mController.screenClearance(), mController.globalInput());
    mCountDown->setRequiresKeyEventMonitor(true);
    mCountDown->enableWithCompletionHandler([this](bool cancelled) {
        // captureMenu destroys the count-down, so it must not run inside the count-down's own
        // handler; the zero timer lets the handler return first.
        if (cancelled)
            cancel();
        else
            QTimer::singleShot(0, this, [this] { captureMenu(); });
    });
}

void KLMenuCapture::executeAction()
{
    if (endWhereMenusCannotBeFound())
        return;
    if (mCountDown)
        mCountDown->disable();
    // Rects already found mean a capture has got past detection, and no second one is scheduled.
    if (mMenuRects.empty())
        QTimer::singleShot(kSecondStepDelayMilliseconds, this, [this] { captureMenu(); });
}

void KLMenuCapture::captureMenu()
{
    mCountDown.reset();
    // The rects are read just before the screens are frozen, so that they match what the picture
    // shows.
    detectMenuWindows();
    if (mMenuRects.empty()) {
        qCInfo(lcMenu) << "no menu is open";
        platform::NotificationCenter::defaultCenter().post(kAppStatusChangeNotification, this,
                                                           { { kResetAppStatusKey, qint64(KLAppStatus::Capture) } });
        KLAppStatus::appStatus().resetAppStatus(KLAppStatus::Capture);
        return;
    }
    const KLMultipleScreenCaptureUtility screens;
    platform::Result<QImage> frozen = KLMultipleScreenCapture::frozenImageOfAllDisplays(screens, true);
    if (!frozen) {
        resetMenuCapture();
        mController.captureDidEndWithError(frozen.error());
        return;
    }
    mBackgroundImage = *frozen;
    mBackgroundRect = screens.geometry().unionDisplayRect();
    capture();
}

void KLMenuCapture::detectMenuWindows()
{
    // Cleared first, so a failed listing leaves no rects and captureMenu treats it as no open
    // menu.
    mMenuRects.clear();
    const platform::Result<QList<platform::WindowInfo>> windows = platform::WindowCatalog::shared().windows();
    if (!windows) {
        qCWarning(lcMenu).noquote() << "the windows could not be listed:" << windows.error().localizedDescription();
        return;
    }
    for (const platform::WindowInfo &window : *windows) {
        if (isMenu(window))
            mMenuRects[window.id] = window.frame;
    }
}

QPainterPath KLMenuCapture::menuOutline() const
{
    QPainterPath outline;
    for (const auto &[id, rect] : mMenuRects) {
        QPainterPath menu;
        menu.addRect(rect);
        // Uniting merges overlapping menus. Plain addRect calls on one path would leave the
        // overlap as a hole under the default odd-even fill.
        outline = outline.united(menu);
    }
    return outline;
}

QImage KLMenuCapture::menuImage() const
{
    const QPainterPath outline = menuOutline();
    const QRectF bounds = outline.boundingRect();
    // Rounded outwards to whole points so no edge is cut: 10.4 to 50.2 becomes 10 to 51, 41 wide,
    // which is 82 pixels at a scale of 2.
    const QRectF out(std::floor(bounds.left()), std::floor(bounds.top()),
                     std::ceil(bounds.right()) - std::floor(bounds.left()), std::ceil(bounds.bottom()) - std::floor(bounds.top()));
    const qreal scale = mBackgroundImage.devicePixelRatio();
    QImage image(QSize(int(std::ceil(out.width() * scale)), int(std::ceil(out.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    // Screen coordinates run upwards, the picture's rows downwards.
    const QTransform toImage(1, 0, 0, -1, -out.left(), out.bottom());
    QPainter painter(&image);
    // The transform gives x - left and bottom - y: with bounds starting at x 100 and reaching up
    // to y 900, the point (130, 880) lands at (30, 20). The clip leaves everything outside the
    // menus transparent.
    painter.setClipPath(toImage.map(outline));
    painter.drawImage(toImage.mapRect(mBackgroundRect), mBackgroundImage);
    return image;
}

void KLMenuCapture::capture()
{
    if (!KLDiskSpaceValidator(KLValue::minimumDiskSpaceForImageCapture()).hasDiskSpace()) {
        mController.exitCaptureProcess();
        mController.captureDidEndWithError(KLDiskSpaceValidator::diskFullError());
        return;
    }
    // The finished picture is held locally, so from here on it no longer depends on the rects and
    // background that a reset clears.
    const QImage image = menuImage();
    KLUserDefaults::setBool(true, kMenuCaptureExecutedStateKey);
    KLUserDefaults::synchronize();
    KLCaptureEffectUtility::playClickSoundForCapture();
    // The menus were pictured before the highlight showed.
    KLCaptureEffectUtility::flashScreenForCapture();
    mController.exitCaptureProcess();
    mController.getCapturedImageList({ KLCaptureImageInfo { image, float(image.devicePixelRatio()), {}, false } });
}

void KLMenuCapture::cancel()
{
    mController.exitCaptureProcess();
    mController.captureDidCancelled();
}

void KLMenuCapture::resetProcess()
{
    resetMenuCapture();
}

void KLMenuCapture::resetCaptureProcess()
{
    resetMenuCapture();
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::Capture);
}

void KLMenuCapture::resetMenuCapture()
{
    if (mTutorial) {
        // stopMenuCaptureTutorial runs the completion handler, which would go on to the
        // count-down; clearing it first keeps a reset from starting a new capture.
        mTutorial->setCompletionHandler(nullptr);
        mTutorial->stopMenuCaptureTutorial();
        mTutorial.reset();
    }
    mCountDown.reset();
    mMenuRects.clear();
    mBackgroundImage = QImage();
}
