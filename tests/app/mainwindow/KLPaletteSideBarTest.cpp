// The image palette in the tool side bar of a real main window: its height
// follows the window's, and its tab control, tool matrix and panel keep
// their places in it.
#include "LibraryTestSupport.h"
#include "MainWindowTestSupport.h"

#include "app/inspectors/KLCommonPropertiesHandler.h"
#include "app/inspectors/KLPalletteUIController.h"
#include "app/mainwindow/KLMainWindowAreas.h"

#include "shared/values/KLValue.h"

#include "testsupport/AccessibleTree.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TestPaths.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace mainwindowtests;

namespace {

QRect frameIn(const QWidget *palette, const QWidget *view)
{
    return QRect(view->mapTo(palette, QPoint(0, 0)), view->size());
}

class PaletteSideBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KLMainWindowContentFactory::shared().makeImagePalette = [this](const auto &document, auto *delegate) {
            auto made = std::make_unique<KLPalletteUIController>(document, delegate, std::make_shared<KLCommonPropertiesHandler>());
            palette = made.get();
            return made;
        };
        controller = makeController(parts);
        controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
        settleLayouts(parts);
        ASSERT_NE(palette, nullptr);
    }

    // Resizes the window and waits until it has its new height and its areas have settled.
    void resizeWindow(int height)
    {
        QMainWindow *window = controller->mainWindow();
        window->resize(window->width(), height);
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return window->height() == height; }));
        settleLayouts(parts);
    }

    FakeParts parts;
    KLPalletteUIController *palette = nullptr;
    std::shared_ptr<KLMainWindowController> controller;
};

} // namespace

TEST_F(PaletteSideBar, FollowsTheWindowsHeightWithItsTabsAndToolsInPlace)
{
    QWidget *view = palette->getPalleteView();
    const QWidget *sideBar = controller->areas()->organizerPlaceHolderView();
    ASSERT_EQ(view->parentWidget(), sideBar);
    const QWidget *tab = view->findChild<QWidget *>(QStringLiteral("tab0"));
    const QAbstractButton *tool = palette->toolSet()->button(int(KLPalletteUIController::kSelectToolActionId));
    ASSERT_TRUE(tab && tool);
    const QWidget *tabs = tab->parentWidget();
    const QWidget *tools = tool->parentWidget();
    const int margins = int(KLValue::sideBarTopMargin() + KLValue::sideBarBottomMargin());
    const int first = controller->mainWindow()->height();

    for (const int height : { first - 50, controller->mainWindow()->minimumHeight(), first }) {
        SCOPED_TRACE(height);
        resizeWindow(height);
        EXPECT_EQ(view->y(), int(KLValue::sideBarTopMargin()));
        EXPECT_EQ(view->height(), sideBar->height() - margins);
        const QRect tabFrame = frameIn(view, tabs);
        const QRect toolFrame = frameIn(view, tools);
        EXPECT_GE(tabFrame.top(), 0);
        EXPECT_LT(tabFrame.bottom(), toolFrame.top()) << "the tool matrix lies over the tab control";
        EXPECT_LE(toolFrame.bottom(), view->height());
        const QImage shot = controller->mainWindow()->grab().toImage();
        EXPECT_TRUE(shot.save(testsupport::buildPath(QStringLiteral("tests/app/mainwindow/palette-%1.png").arg(height))));
    }
}

TEST_F(PaletteSideBar, TheToolsAreInTheFocusOrderNamedAndChosenByTheKeyboard)
{
    librarytests::TestLibrary library;
    palette->didChangeDocument(library.addCapture(QStringLiteral("Palette")));
    QWidget *view = palette->getPalleteView();
    QMainWindow *window = controller->mainWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto *select = view->findChild<QAbstractButton *>(QStringLiteral("tool3001"));
    auto *arrow = view->findChild<QAbstractButton *>(QStringLiteral("tool1008"));
    ASSERT_NE(select, nullptr);
    ASSERT_NE(arrow, nullptr);
    select->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(select->hasFocus()) << "the tools take the focus";
    // As in a group of radio buttons the arrow keys go from tool to tool and
    // choose it; the arrow tool is below and right of the select tool.
    QTest::keyClick(select, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), arrow);
    EXPECT_TRUE(arrow->isChecked());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(arrow)->text(QAccessible::Name), arrow->toolTip());
    EXPECT_EQ(testsupport::untoldControls(*view), QStringList()) << "the tools and the arrow's panel";
    // Space on the chosen tool sends the keys on to the canvas.
    QTest::keyClick(arrow, Qt::Key_Space);
    EXPECT_TRUE(arrow->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), parts.editor->keyView());
}
