#pragma once

#include "app/topbar/KLMainWindowLayoutHandler.h"

#include "shared/appservices/KLMainLayout.h"

#include "platform/ui/WindowController.h"

#include <functional>
#include <memory>

class KLTopBarController;

class QMainWindow;
class QMenuBar;

// The controller of the main window, registered under "MainLayoutService"
// while it lives. The window has no layouts yet: the application's menu bar
// and the top bar above the program's background colour, the library's
// layout as the one shown.
class KLMainWindowController : public platform::WindowController,
                               public KLMainLayout,
                               public KLMainWindowLayoutHandler
{
public:
    // menus fills the window's menu bar (the application's full main menu).
    explicit KLMainWindowController(std::function<void(QMenuBar *)> menus = {});
    ~KLMainWindowController() override;

    // Registers a new controller under "MainLayoutService".
    static std::shared_ptr<KLMainWindowController> make(std::function<void(QMenuBar *)> menus);

    // Shows the window and brings it forward.
    void showWindow();
    // Activates the program and brings the main window forward.
    void showKelvano();
    // The library has loaded.
    void didLoadLibrary();
    bool isLibraryLoaded() const { return mLibraryLoaded; }
    // Before quitting: pending editing and the window's state.
    void saveData();
    void saveToUserDefaults();

    void setEnabledToolbar(bool enabled) override;
    bool isToolbarEnabled() const { return mToolbarEnabled; }
    void validateToolbar() override;
    bool hasAttachedSheet() const override;
    KLTopBarController *appTopBarController() const { return mAppTopBarController.get(); }

    // KLMainWindowLayoutHandler: a window without layouts, editor or information panel.
    qint32 activeLayout() const override { return kOrganizerLayout; }
    void willSwitchLayout() override {}
    void changeLayout(qint32) override {}
    void activateEditLayout() override {}
    bool shouldEnableEditLayout() const override { return false; }
    bool shouldEnableVideoEditLayout() const override { return false; }
    qint32 activeDocumentMediaType() const override { return -1; }
    bool hasSelectedDocuments() const override { return false; }
    QList<qint32> sendToMediaTypes() const override { return {}; }
    bool isInCropMode() const override { return false; }
    KLZoomResponder *zoomFirstResponder() const override { return nullptr; }
    bool isInfoShown() const override { return false; }
    void showInfo(bool) override {}
    void didHideToolbarTitleAnimated(bool) override {}
    void didShowToolbarTitleAnimated(bool) override {}
    QWidget *mainWindow() const override;

protected:
    void loadWindow() override;

private:
    std::function<void(QMenuBar *)> mMenus;
    std::unique_ptr<KLTopBarController> mAppTopBarController;
    bool mToolbarEnabled = true;
    bool mLibraryLoaded = false;
};
