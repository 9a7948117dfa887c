#pragma once

#include "shared/appservices/KLMainLayout.h"

#include "platform/ui/WindowController.h"

#include <functional>

class QMainWindow;
class QMenuBar;

// The controller of the main window, registered under "MainLayoutService"
// while it lives. The window is empty for now: the application's menu bar
// above the program's background colour.
class KLMainWindowController : public platform::WindowController, public KLMainLayout
{
public:
    // menus fills the window's menu bar (the application's full main menu).
    explicit KLMainWindowController(std::function<void(QMenuBar *)> menus = {});
    ~KLMainWindowController() override;

    // Registers a new controller under "MainLayoutService".
    static std::shared_ptr<KLMainWindowController> make(std::function<void(QMenuBar *)> menus);

    QMainWindow *mainWindow();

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

protected:
    void loadWindow() override;

private:
    std::function<void(QMenuBar *)> mMenus;
    bool mToolbarEnabled = true;
    bool mLibraryLoaded = false;
};
