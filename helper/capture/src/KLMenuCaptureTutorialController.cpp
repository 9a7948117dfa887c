/*
 * Runs a short tutorial on top of darkened screens before a menu capture. startMenuCaptureTutorial
 * covers the screens if needed, puts a page container on the overlay window and starts navigation,
 * which has this object as its data source and gets its pages from activePage.
 * stopMenuCaptureTutorial undoes this and then runs the completion handler; the page's button
 * leads there too. The overlay is reached through the capture controller, and whether it is
 * visible decides what there is to set up or take down.
 */
#include "helper/capture/KLMenuCaptureTutorialController.h"

#include "helper/capture/KLCaptureController.h"
#include "helper/capture/KLCaptureWindowController.h"
#include "helper/capture/KLMenuCaptureTutorialPage.h"

#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLPageContainerView.h"
#include "shared/ui/QFPageViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/ImageView.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QString localizedCaptureString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("Capture"));
}

QSizeF mainScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? QSizeF(screen->geometry().size()) : QSizeF();
}

} // namespace

KLMenuCaptureTutorialController::KLMenuCaptureTutorialController(KLCaptureController &controller, platform::Clock &clock)
    : mController(controller), mClock(clock)
{
}

KLMenuCaptureTutorialController::~KLMenuCaptureTutorialController()
{
    // The view controller goes before the page it shows.
    mPageViewController.reset();
    delete mPage.data();
}

KLMenuCaptureTutorialPage *KLMenuCaptureTutorialController::page() const
{
    return mPage;
}

QString KLMenuCaptureTutorialController::pageText(qint64 index)
{
    switch (index) {
    case 0:
        return localizedCaptureString(QStringLiteral("Open a Menu"));
    case 1: {
        // Read on each call, so the text follows the shortcut now stored; with no stored table the
        // shortcut is left empty.
        const std::optional<KLHotKeyTable> hotKeys = KLHotKeyTable::stored();
        const QString shortcut = hotKeys ? hotKeys->record(KLHotKeyActions::kMenuCapture).shortcutString() : QString();
        return localizedCaptureString(QStringLiteral("Press Key to select")).arg(shortcut);
    }
    default:
        return localizedCaptureString(QStringLiteral("Press key to capture or cancel"));
    }
}

bool KLMenuCaptureTutorialController::overlaysAreVisible() const
{
    return mController.selectionWindow().isVisible();
}

void KLMenuCaptureTutorialController::setBlackOutScreens()
{
    KLCaptureWindowController &overlays = mController.selectionWindow();
    overlays.loadViewForScreen(QGuiApplication::screens());
    overlays.setBackgroundColor(kDarkeningColor);
    overlays.makeKeyAndOrderFront();
}

void KLMenuCaptureTutorialController::removeBlackoutScreens()
{
    if (!overlaysAreVisible())
        return;
    mController.selectionWindow().orderOut();
    mController.dropSelectionWindow();
}

void KLMenuCaptureTutorialController::startMenuCaptureTutorial()
{
    if (!overlaysAreVisible())
        setBlackOutScreens();
    KLCaptureWindow *overlay = mController.selectionWindow().selectionWindow();
    if (!overlay)
        return;
    const QSizeF size = mainScreenSize();
    if (!mPage)
        mPage = new KLMenuCaptureTutorialPage(size, [this] { stopMenuCaptureTutorial(); });
    mPageViewController = std::make_unique<QFPageViewController>(size.width(), size.height(), mClock);
    mPageViewController->setDataSource(this);
    KLPageContainerView *container = mPageViewController->pageView();
    // As a child of the overlay, the container is placed in the overlay's coordinates and starts
    // at its top left corner.
    container->setParent(overlay);
    container->setGeometry(QRect(QPoint(), size.toSize()));
    container->show();
    container->setFocus();
    mPageViewController->startNavigation();
}

platform::View *KLMenuCaptureTutorialController::activePage(qint64 index)
{
    if (!mPage)
        return nullptr;
    // One page widget serves every index; only its picture and text change. Picture names count
    // from 1, so index 0 uses number 1.
    mPage->imageView()->setImage(KLInterfaceImages::imageNamed(kPageImageFormat.arg(index + 1)));
    mPage->setTutorialText(pageText(index));
    return mPage;
}

// The completion runs once, whether or not the darkening was still there:
// the menu capture waits for it to go on.
void KLMenuCaptureTutorialController::stopMenuCaptureTutorial()
{
    if (overlaysAreVisible()) {
        // Navigation is taken down before the screens, because its container is a child of the
        // overlay window that is dropped next.
        if (mPageViewController) {
            mPageViewController->stopNavigation();
            mPageViewController->unloadPage(mPageViewController->activePageIndex());
        }
        mPageViewController.reset();
        removeBlackoutScreens();
    }
    // The handler is moved out before it runs, so a second stop, even from within the handler,
    // finds none to call.
    if (std::function<void()> completion = std::exchange(mCompletionHandler, nullptr))
        completion();
}
