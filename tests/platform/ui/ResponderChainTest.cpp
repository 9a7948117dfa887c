/*
 * Builds a real window with nested views, controllers and an application delegate, then checks in
 * which order they are asked to perform an action. Each responder writes its name and the action
 * into one shared log, so a test reads from the log who ran. Menu items, key equivalents and
 * direct sends all go through the same chain, and validation along it decides whether an item is
 * enabled. The fixture needs the window active and the inner view first responder before a test
 * body starts.
 */
#include "platform/ui/ResponderChain.h"

#include "UiTestSupport.h"
#include "platform/ui/ActionItem.h"
#include "platform/ui/MenuValidator.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowController.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using platform::ActionItem;
using platform::MenuValidator;
using platform::Responder;
using platform::ResponderChain;
using platform::View;
using platform::ViewController;
using platform::WindowController;

namespace {

// A responder that performs the actions it is given and records who ran.
template<typename Base>
class Performer : public Base
{
public:
    // The name is taken first and the rest is forwarded to the base, so one template can wrap
    // views, controllers and plain responders alike.
    template<typename... Args>
    explicit Performer(QString name, Args &&...args) : Base(std::forward<Args>(args)...), mName(std::move(name))
    {
    }

    // The handler keeps a reference to the log, so the log must outlive each later run of the
    // action.
    void perform(const QString &action, QStringList &log)
    {
        this->declareAction(action, [this, action, &log](QObject *) { log.append(mName + " " + action); });
    }

    // Refuses just the actions listed in refused; with the list empty, as it starts, every item is
    // accepted.
    bool validateMenuItem(QAction &item) override { return !refused.contains(ActionItem::action(&item)); }

    QStringList refused;

private:
    QString mName;
};

class FocusView : public Performer<View>
{
public:
    using Performer<View>::Performer;
    bool acceptsFirstResponder() const override { return true; }
};

class PlainController : public ViewController
{
};

// A window whose view hierarchy is window ⊃ outer ⊃ inner, with inner the
// first responder, the outer view owned by a view controller, a window
// controller and an application delegate.
class Chain : public ::testing::Test
{
protected:
    // The order matters: the views are put together before the window is shown, and the window
    // must be active before inner is made first responder and the tests send keys. A failed ASSERT
    // here keeps the test body from running.
    void SetUp() override
    {
        windowController.setWindow(window);
        outer = new Performer<View>(QStringLiteral("outer"));
        window->addSubview(outer);
        outer->setFrame(QRectF(0, 0, 200, 150));
        viewController.setView(outer);
        inner = new FocusView(QStringLiteral("inner"));
        outer->addSubview(inner);
        inner->setFrame(QRectF(10, 10, 50, 50));
        ResponderChain::setApplicationDelegate(&delegate);
        ASSERT_TRUE(uitest::showAt(*window, QRect(100, 100, 200, 150)));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(ResponderChain::makeFirstResponder(inner));

        inner->perform(QStringLiteral("delete:"), log);
        outer->perform(QStringLiteral("copy:"), log);
        viewController.perform(QStringLiteral("cut:"), log);
        window->perform(QStringLiteral("zoom:"), log);
        windowController.perform(QStringLiteral("selectAll:"), log);
        delegate.perform(QStringLiteral("undo:"), log);
        // Performed closer to the first responder, and further up.
        outer->perform(QStringLiteral("paste:"), log);
        // Both outer and the delegate now perform paste:, which lets the tests tell the nearest
        // performer from an explicit target.
        delegate.perform(QStringLiteral("paste:"), log);
    }

    // The delegate is registered through a static call and is a member of this fixture, so it is
    // unregistered before the fixture is destroyed.
    void TearDown() override { ResponderChain::setApplicationDelegate(nullptr); }

    QStringList log;
    Performer<WindowController> windowController { QStringLiteral("window controller") };
    Performer<View> *window = new Performer<View>(QStringLiteral("window"));
    Performer<View> *outer = nullptr;
    FocusView *inner = nullptr;
    Performer<PlainController> viewController { QStringLiteral("view controller") };
    Performer<Responder> delegate { QStringLiteral("delegate") };
};

} // namespace

TEST_F(Chain, RunsFromTheFirstResponderUpToTheApplicationDelegate)
{
    // A controller follows the view it owns: the view controller stands between outer and window,
    // the window controller after window.
    const QList<Responder *> expected { inner, outer, &viewController, window, &windowController, &delegate };
    EXPECT_EQ(ResponderChain::chain(window), expected);
    EXPECT_EQ(ResponderChain::firstResponder(window), inner);
    EXPECT_TRUE(inner->isFirstResponder());
}

TEST_F(Chain, AnActionRunsOnTheFirstResponderThatPerformsIt)
{
    for (const char *action : { "delete:", "copy:", "cut:", "zoom:", "selectAll:", "undo:", "paste:" })
        EXPECT_TRUE(ResponderChain::sendAction(QString::fromLatin1(action), nullptr, window)) << action;
    // Seven sends leave seven entries. paste: appears once, from outer, because the search ends at
    // the first performer and does not go on to the delegate.
    EXPECT_EQ(log,
              (QStringList { "inner delete:", "outer copy:", "view controller cut:", "window zoom:",
                             "window controller selectAll:", "delegate undo:", "outer paste:" }));

    log.clear();
    EXPECT_FALSE(ResponderChain::sendAction(QStringLiteral("print:"), nullptr, window));
    // An explicit target takes the action whatever the chain says.
    EXPECT_TRUE(ResponderChain::sendAction(QStringLiteral("paste:"), nullptr, window, &delegate));
    // The single entry also shows that print:, which nobody performs, logged nothing after the
    // clear.
    EXPECT_EQ(log, QStringList { "delegate paste:" });
    // Without an active window only the delegate is asked.
    EXPECT_EQ(ResponderChain::chain(nullptr).size(), 6);
    // Hiding the window leaves no active one, so the chain for a null window shrinks from six
    // responders to the delegate.
    window->hide();
    EXPECT_EQ(ResponderChain::chain(nullptr), QList<Responder *> { &delegate });
}

TEST_F(Chain, MenuItemsAreValidatedAlongTheChainBeforeTheMenuOpens)
{
    QMenu menu(window);
    MenuValidator::attach(&menu);
    auto item = [&](const char *action) {
        QAction *added = menu.addAction(QString::fromLatin1(action));
        ActionItem::setAction(added, QString::fromLatin1(action));
        // A new action is enabled, so this turns it off; copy and undo can be found enabled later
        // only if validation ran.
        added->setEnabled(!added->isEnabled()); // stale, either way
        return added;
    };
    QAction *copy = item("copy:");
    QAction *undo = item("undo:");
    QAction *print = item("print:");
    QAction *selectAll = item("selectAll:");
    QAction *plain = menu.addAction(QStringLiteral("No action"));
    plain->setEnabled(false);
    windowController.refused = QStringList { "selectAll:" };

    // popup() returns without waiting for a choice, unlike exec(), so the items can be checked
    // while the menu is open.
    menu.popup(window->mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(print->isEnabled());     // nobody performs it
    EXPECT_FALSE(selectAll->isEnabled()); // its performer says no
    EXPECT_FALSE(plain->isEnabled());     // not ours to decide
    menu.hide();

    // Choosing an item sends its action along the chain.
    copy->trigger();
    EXPECT_EQ(log, QStringList { "outer copy:" });

    // A change of state shows at the next validation.
    windowController.refused.clear();
    // The menu is closed by now and is not opened again, so it is this call that brings selectAll
    // up to date.
    MenuValidator::validateWindow(window);
    EXPECT_TRUE(selectAll->isEnabled());
}

TEST_F(Chain, AnItemWithATargetIsValidatedByItsTarget)
{
    QMenu menu(window);
    QAction *item = menu.addAction(QStringLiteral("Paste"));
    ActionItem::setAction(item, QStringLiteral("paste:"), &delegate);
    ActionItem::setTag(item, 3011);
    // outer performs paste: too and would accept it, but with a target set only the delegate's
    // answer counts, so the item is disabled.
    delegate.refused = QStringList { "paste:" };
    MenuValidator::validate(menu.actions());
    EXPECT_FALSE(item->isEnabled());
    delegate.refused.clear();
    MenuValidator::validate(menu.actions());
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(log, QStringList { "delegate paste:" });
    EXPECT_EQ(ActionItem::tag(item), 3011);

    // An action its target does not perform is disabled.
    ActionItem::setAction(item, QStringLiteral("copy:"), &delegate);
    MenuValidator::validate(menu.actions());
    // outer performs copy:, yet the item stays disabled: validation does not fall back from the
    // target to the chain.
    EXPECT_FALSE(item->isEnabled());
}

TEST_F(Chain, AKeyEquivalentIsValidatedAndTravelsTheChain)
{
    QMenu menu(window);
    QAction *copy = menu.addAction(QStringLiteral("Copy"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Adding the action to the window itself makes its shortcut work there while the menu is
    // closed.
    window->addAction(copy);
    ActionItem::setAction(copy, QStringLiteral("copy:"));
    copy->setEnabled(false); // as a menu that was last open elsewhere left it

    // Qt does not trigger a disabled action by its shortcut, so the logged entry means the item
    // was validated and enabled before the key was handled.
    QTest::keyClick(inner, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(log, QStringList { "outer copy:" });

    outer->refused = QStringList { "copy:" };
    QTest::keyClick(inner, Qt::Key_C, Qt::ControlModifier);
    // Still the one entry from the first key press: the refused action did not run a second time.
    EXPECT_EQ(log, QStringList { "outer copy:" });
    EXPECT_FALSE(copy->isEnabled());
}

TEST_F(Chain, ViewsThatDoNotAcceptFirstResponderAreRefused)
{
    // outer lacks the override that FocusView has. The refusal must also leave inner in place as
    // first responder.
    EXPECT_FALSE(ResponderChain::makeFirstResponder(outer));
    EXPECT_EQ(ResponderChain::firstResponder(window), inner);
}

TEST(ResponderChain, ARespondersThatGoesAwayIsForgotten)
{
    QAction item;
    {
        // Lives only to the end of the block, while the application's delegate and the item's
        // target still refer to it. Both must read as null afterwards instead of dangling.
        Responder delegate;
        ResponderChain::setApplicationDelegate(&delegate);
        ActionItem::setAction(&item, QStringLiteral("undo:"), &delegate);
    }
    EXPECT_EQ(ResponderChain::applicationDelegate(), nullptr);
    EXPECT_EQ(ActionItem::target(&item), nullptr);
}
