#pragma once

#include "shared/appservices/KLLibraryChooser.h"

#include <functional>
#include <memory>

class KLChooseLibraryAction;
class KLCreateLibraryAction;
class QWidget;

// The main menu's library commands, each holding its action until the action
// calls back: choosing a library of the earlier product (migrated, then
// switched to) and creating a new library. Registered under
// "LibraryChooserService" by registerChooser().
class KLLibraryMenuActions : public KLLibraryChooser
{
public:
    explicit KLLibraryMenuActions(std::function<QWidget *()> mainWindow);
    ~KLLibraryMenuActions() override;

    void chooseLibrary() override;
    void createLibrary() override;

    // The sheets' actions while they run; null otherwise.
    KLChooseLibraryAction *chooseLibraryAction() const { return mChooseLibraryAction.get(); }
    KLCreateLibraryAction *createLibraryAction() const { return mCreateLibraryAction.get(); }

    static std::shared_ptr<KLLibraryMenuActions> registerChooser(std::function<QWidget *()> mainWindow);

private:
    std::function<QWidget *()> mMainWindow;
    std::unique_ptr<KLChooseLibraryAction> mChooseLibraryAction;
    std::unique_ptr<KLCreateLibraryAction> mCreateLibraryAction;
};
