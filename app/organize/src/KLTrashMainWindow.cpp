/*
 * Asks the shared application for its main window; null without an application.
 */
#include "KLTrashMainWindow.h"

#include "shared/ui/KLApplication.h"

QWidget *trashMainWindow()
{
    const KLApplication *application = KLApplication::sharedApplication();
    return application ? application->mainWindow() : nullptr;
}
