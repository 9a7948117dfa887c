/*
 * Builds the main window on first request: a top bar above an empty, coloured content area.
 * Toolbar calls are passed on to the top bar once it exists. Asking for the window creates it, so
 * queries that must not have this effect check first whether it is loaded. Controllers obtained
 * through make() can also be found in the service registry.
 */
#include "app/shell/KLMainWindowController.h"

#include "app/topbar/KLTopBarController.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/values/KLValue.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QVBoxLayout>

namespace {
constexpr QSize kDefaultSize(1100, 720);
} // namespace

KLMainWindowController::KLMainWindowController(std::function<void(QMenuBar *)> menus)
    : mMenus(std::move(menus))
{
}

// Defaulted here, where KLTopBarController is a complete type, as destroying the owned top bar
// requires.
KLMainWindowController::~KLMainWindowController() = default;

std::shared_ptr<KLMainWindowController> KLMainWindowController::make(std::function<void(QMenuBar *)> menus)
{
    auto controller = std::make_shared<KLMainWindowController>(std::move(menus));
    KLAppServices::appServices().registerServiceObject(controller, kMainLayoutService);
    return controller;
}

QWidget *KLMainWindowController::mainWindow() const
{
    // The window is made on first use.
    return const_cast<KLMainWindowController *>(this)->window();
}

void KLMainWindowController::loadWindow()
{
    auto *window = new QMainWindow;
    window->setWindowTitle(KLAppInfo::appName());
    window->setObjectName(QStringLiteral("KLMainWindow"));
    auto *content = new QWidget(window);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // colour set below would not show.
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, KLValue::appWindowColor());
    content->setPalette(palette);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the spare height, so the bar inserted at index 0 later stays at the top
    // edge.
    layout->addStretch(1);
    window->setCentralWidget(content);
    // Calling an empty std::function throws. Skipping it also avoids menuBar(), which creates a
    // menu bar when there is none.
    if (mMenus)
        mMenus(window->menuBar());
    window->resize(kDefaultSize);
    // The window is set before the top bar is built, because the bar receives this controller and
    // may ask it for its window.
    setWindow(window);
    mAppTopBarController = std::make_unique<KLTopBarController>(this);
    layout->insertWidget(0, mAppTopBarController->topBarView());
}

void KLMainWindowController::showWindow()
{
    platform::WindowController::showWindow();
    mainWindow()->raise();
}

void KLMainWindowController::showKelvano()
{
    QWidget *window = mainWindow();
    // Raising a minimized window does not restore it, so it is brought back to normal size first.
    if (window->isMinimized())
        window->showNormal();
    showWindow();
}

void KLMainWindowController::didLoadLibrary()
{
    mLibraryLoaded = true;
}

void KLMainWindowController::saveData()
{
    // The empty window has no pending editing.
}

void KLMainWindowController::saveToUserDefaults()
{
    // The empty window keeps no state between starts.
}

void KLMainWindowController::setEnabledToolbar(bool enabled)
{
    mToolbarEnabled = enabled;
    if (mAppTopBarController)
        mAppTopBarController->setEnableToolbar(enabled);
}

void KLMainWindowController::validateToolbar()
{
    if (mAppTopBarController)
        mAppTopBarController->validateToolbar();
}

bool KLMainWindowController::hasAttachedSheet() const
{
    // Answers without a window, since window() would otherwise build one just to be searched.
    if (!isWindowLoaded())
        return false;
    const QWidget *window = const_cast<KLMainWindowController *>(this)->window();
    for (const QObject *child : window->children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        // Looks only at direct children. A visible dialog that is its own window and window-modal
        // counts; a modeless tool window or an embedded widget does not.
        if (widget && widget->isWindow() && widget->isVisible() && widget->windowModality() == Qt::WindowModal)
            return true;
    }
    return false;
}
