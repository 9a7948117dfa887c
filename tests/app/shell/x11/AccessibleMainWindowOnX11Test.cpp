// The main window as a screen reader and a keyboard user meet it: the real
// top bar, source list, browser, image editor and palette on a real library,
// in a window on an X server of the test's own. Every control a user works
// with tells its role and its name, and every stop of the Tab key is a
// control the user can see.
#include "LibraryTestSupport.h"
#include "MainWindowOnX11.h"

#include "app/imageeditor/KLImageMediaEditor.h"
#include "app/library/KLSourceListPart.h"
#include "app/library/KLThumbnailBrowserPart.h"
#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowController.h"
#include "app/shell/KLMainProcess.h"
#include "app/topbar/KLTopBarController.h"

#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/library/KLActiveCollectionAction.h"

#include "testsupport/AccessibleTree.h"
#include "testsupport/EventLoopWait.h"

#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Whether any of the widget shows within its window: its rectangle cut by
// each of its parents' in turn.
bool showsOnScreen(const QWidget &widget)
{
    QRect shown = widget.rect();
    for (const QWidget *child = &widget; !child->isWindow() && !shown.isEmpty(); child = child->parentWidget())
        shown = shown.translated(child->pos()) & child->parentWidget()->rect();
    return !shown.isEmpty();
}

// The stops of the Tab key in the window that a user cannot see: showing,
// but with no part of them on the screen, as "class 'objectName' w×h".
QStringList invisibleTabStops(QWidget &window)
{
    QStringList invisible;
    QWidget *widget = &window;
    // Once round the window's focus chain.
    do {
        widget = widget->nextInFocusChain();
        const bool tabStop = (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->window() == &window;
        if (tabStop && widget->isVisible() && !showsOnScreen(*widget))
            invisible << QStringLiteral("%1 '%2' %3x%4 in %5")
                             .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                             .arg(widget->width())
                             .arg(widget->height())
                             .arg(QString::fromLatin1(widget->parentWidget()->metaObject()->className()));
    } while (widget != &window);
    return invisible;
}

class AccessibleMainWindowOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KLMainProcess::installEditorParts();
        mainwindowtests::markEditorToursSeen();
        KLMainWindowContentFactory &parts = KLMainWindowContentFactory::shared();
        parts.makeTopBar = [](KLMainWindowLayoutHandler *handler) { return std::make_unique<KLTopBarController>(handler); };
        parts.makeThumbnailBrowser = [this] { return std::make_unique<KLThumbnailBrowserPart>(library.organizer()); };
        parts.makeSourceList = [this] { return std::make_unique<KLSourceListPart>(library.organizer()); };
        capture = library.addCapture(QStringLiteral("Told"));
        controller = KLMainWindowController::make();
        window = controller->mainWindow();
        window->resize(1200, 800);
        controller->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        KLActiveCollectionAction::executeActivateCollection(
            library.organizer().collectionsManager().defaultCollectionKey(), nullptr);
        librarytests::settle();
        mainwindowtests::settleLayouts(*controller);
    }

    void TearDown() override { mainwindowtests::releaseMainWindow(controller); }

    librarytests::TestLibrary library;
    std::shared_ptr<KLImageDocument> capture;
    std::shared_ptr<KLMainWindowController> controller;
    QMainWindow *window = nullptr;
};

TEST_F(AccessibleMainWindowOnX11, EveryControlOfTheLibraryAndOfTheEditorTellsItsRoleAndName)
{
    EXPECT_EQ(testsupport::untoldControls(*window), QStringList()) << "the library";
    EXPECT_EQ(invisibleTabStops(*window), QStringList()) << "the library";

    KLDocumentActiveAction::setActiveDocument(capture);
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        auto *editor = dynamic_cast<KLImageMediaEditor *>(controller->editModeController()->mediaEditorUIController());
        return editor && editor->viewController().document() == capture && controller->editModeController()->palletteView();
    }));
    mainwindowtests::settleLayouts(*controller);
    EXPECT_EQ(testsupport::untoldControls(*window), QStringList()) << "the editor with its capture";
    EXPECT_EQ(invisibleTabStops(*window), QStringList()) << "the editor with its capture";
}

} // namespace
