/*
 * Opens the sheets for choosing and creating a library over the main window, and owns the action
 * behind each until its completion has run. The window is asked for through a function at each
 * opening, so it need not exist when the chooser is registered.
 */
#include "app/defaults/KLLibraryMenuActions.h"

#include "app/defaults/KLChooseLibraryAction.h"
#include "app/defaults/KLCreateLibraryAction.h"
#include "shared/appservices/KLAppServices.h"

#include <QTimer>

KLLibraryMenuActions::KLLibraryMenuActions(std::function<QWidget *()> mainWindow) : mMainWindow(std::move(mainWindow)) {}

KLLibraryMenuActions::~KLLibraryMenuActions() = default;

std::shared_ptr<KLLibraryMenuActions> KLLibraryMenuActions::registerChooser(std::function<QWidget *()> mainWindow)
{
    auto chooser = std::make_shared<KLLibraryMenuActions>(std::move(mainWindow));
    KLAppServices::appServices().registerServiceObject(chooser, kLibraryChooserService);
    return chooser;
}

void KLLibraryMenuActions::chooseLibrary()
{
    mChooseLibraryAction = std::make_unique<KLChooseLibraryAction>();
    KLChooseLibraryAction *action = mChooseLibraryAction.get();
    // Dropped once its completion has returned; a newer action has replaced
    // (and so ended) it already.
    action->showChooseLibraryWindowForWindow(
        mMainWindow(), [this, action] { QTimer::singleShot(0, action, [this] { mChooseLibraryAction.reset(); }); },
        KLChooseLibraryAction::Offer::EarlierLibrary);
}

void KLLibraryMenuActions::createLibrary()
{
    // Assigning the new action destroys an earlier one, so at most one create action is held.
    mCreateLibraryAction = std::make_unique<KLCreateLibraryAction>();
    KLCreateLibraryAction *action = mCreateLibraryAction.get();
    // The completion may still be running inside the action, so the reset waits for the event
    // loop. With the action as the timer's context, the reset is dropped if that action is
    // destroyed first.
    action->showCreateLibraryWindowForWindow(
        mMainWindow(), [this, action] { QTimer::singleShot(0, action, [this] { mCreateLibraryAction.reset(); }); });
}
