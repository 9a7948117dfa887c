/*
 * Checks when controllers build their view or window, which hooks they hear and who deletes the
 * result. PanelController records the name of each hook it overrides in the order they run, and
 * PanelWindowController counts its loads. The tests first make a call that needs the view or
 * window, which triggers the load, then compare the records and find the way back from a widget to
 * its controller.
 */
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowController.h"

#include "UiTestSupport.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using platform::View;
using platform::ViewController;
using platform::WindowController;

namespace {

// The builder of a small interface: a view with one subview, its outlet set.
struct PanelOutlets
{
    View *field = nullptr;
};

View *buildPanel(PanelOutlets &outlets)
{
    auto *panel = new View;
    panel->resize(120, 40);
    outlets.field = new View;
    panel->addSubview(outlets.field);
    // The field lies 10 points in from every side of the panel: 120 - 10 - 10 = 100 wide and 40 -
    // 10 - 10 = 20 high.
    outlets.field->setFrame(QRectF(10, 10, 100, 20));
    return panel;
}

class PanelController : public ViewController
{
public:
    PanelOutlets outlets;
    QStringList hooks;

protected:
    void loadView() override
    {
        hooks.append(QStringLiteral("loadView"));
        // buildPanel fills the outlet before setView hands the view over, so a viewDidLoad that
        // runs afterwards can already use it.
        setView(buildPanel(outlets));
    }
    void viewDidLoad() override { hooks.append(QStringLiteral("viewDidLoad")); }
    void viewWillAppear() override { hooks.append(QStringLiteral("viewWillAppear")); }
    void viewDidAppear() override { hooks.append(QStringLiteral("viewDidAppear")); }
    void viewWillDisappear() override { hooks.append(QStringLiteral("viewWillDisappear")); }
    void viewDidDisappear() override { hooks.append(QStringLiteral("viewDidDisappear")); }
};

class PanelWindowController : public WindowController
{
public:
    int loads = 0;
    int didLoads = 0;

protected:
    void loadWindow() override
    {
        ++loads;
        setWindow(new View);
    }
    void windowDidLoad() override { ++didLoads; }
};

} // namespace

TEST(ViewController, BuildsItsViewOnFirstUseAndHearsItAppearAndDisappear)
{
    PanelController controller;
    EXPECT_FALSE(controller.isViewLoaded());
    QWidget *view = controller.view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(controller.view(), view);
    EXPECT_NE(controller.outlets.field, nullptr);
    EXPECT_EQ(controller.hooks, (QStringList { "loadView", "viewDidLoad" }));
    EXPECT_EQ(ViewController::forView(view), &controller);
    EXPECT_EQ(static_cast<View *>(view)->viewController(), &controller);

    // Dropping the load hooks leaves just those of showing and hiding for the comparison below.
    controller.hooks.clear();
    ASSERT_TRUE(uitest::showAt(*view, QRect(100, 100, 120, 40)));
    QCoreApplication::processEvents();
    view->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.hooks,
              (QStringList { "viewWillAppear", "viewDidAppear", "viewWillDisappear", "viewDidDisappear" }));
}

TEST(ViewController, OwnsItsViewButNotOneItsSuperviewDeleted)
{
    // A QPointer turns null when its widget is deleted, so it can still be tested after the
    // controller is gone, where a plain pointer would dangle.
    QPointer<QWidget> view;
    {
        PanelController controller;
        view = controller.view();
    }
    EXPECT_TRUE(view.isNull());

    PanelController controller;
    auto *container = new View;
    container->addSubview(controller.view());
    // The container deletes its subviews with it. The controller is still alive then and must
    // forget the view, or it would delete it a second time in its own destructor.
    delete container;
    EXPECT_FALSE(controller.isViewLoaded());
    EXPECT_EQ(ViewController::forView(view), nullptr);
}

TEST(WindowController, BuildsItsWindowOnceAndShowsIt)
{
    PanelWindowController controller;
    controller.showWindow();
    QWidget *window = controller.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(controller.loads, 1);
    EXPECT_EQ(controller.didLoads, 1);
    auto *child = new View;
    static_cast<View *>(window)->addSubview(child);
    // The lookup starts from a child, so it has to climb to the window before it can find the
    // controller.
    EXPECT_EQ(WindowController::forWindow(child), &controller);
    controller.close();
    EXPECT_FALSE(window->isVisible());
}
