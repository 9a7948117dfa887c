#pragma once

#include "LibraryTestSupport.h"

#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowController.h"
#include "app/tutorial/KLTutorialFlags.h"

#include "shared/annotations/KLPropertiesManager.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"

#include "testsupport/EventLoopWait.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

// What the tests of the real main window on X11 share.
namespace mainwindowtests {

// A user who has seen the editors' tours: opening an editor starts none.
inline void markEditorToursSeen()
{
    for (KLTutorialFlags::Flag flag : { KLTutorialFlags::ImageEdit, KLTutorialFlags::VideoEdit, KLTutorialFlags::VideoEditAudio })
        KLTutorialFlags::set(flag);
}

// Until the side bars and the tray have stopped moving for a while.
inline void settleLayouts(const KLMainWindowController &controller)
{
    QElapsedTimer quiet;
    quiet.start();
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        if (controller.areas()->isAnimating())
            quiet.restart();
        return quiet.elapsed() > 600;
    }));
}

// Lets the window, its document and the services it registered go.
inline void releaseMainWindow(std::shared_ptr<KLMainWindowController> &controller)
{
    KLDocumentActiveAction::setActiveDocument(nullptr);
    librarytests::settle();
    controller.reset();
    // The saves of what the test edited end while its library is still there.
    EXPECT_TRUE(testsupport::processEventsUntil([] { return !KLDocumentSerializeService::sharedService()->hasUnfinishedSaves(); }));
    KLAppServices::appServices().unregisterService(kMainLayoutService);
    KLMainWindowContentFactory::shared() = {};
    KLPropertiesManager::setSharedPropertiesManager(nullptr);
}

} // namespace mainwindowtests
