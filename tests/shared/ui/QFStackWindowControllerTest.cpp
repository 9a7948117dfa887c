/*
 * Opens a stack of buttons in a window and checks which elements fan out, how the list arranges
 * them and what the delegate hears when the stack closes. Fan, list and folding take real time, so
 * the tests poll the alpha and the position of the subviews until they have arrived. Elements
 * carry their place in the list as a number, by which a button is traced back to its element.
 * Closing reports a single choice, which is null when nothing was tapped.
 */
#include "shared/ui/QFStackWindowController.h"

#include "platform/ui/Button.h"
#include "shared/ui/QFStackButton.h"
#include "shared/ui/QFStackElement.h"
#include "shared/ui/QFStackFanGeometry.h"
#include "shared/ui/QFStackWindowControllerDelegate.h"
#include "shared/ui/StackWindow.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class Element : public QFStackElement
{
public:
    explicit Element(int number) : number(number) {}
    // Draws nothing, as the tests tell buttons apart by the number of their element and not by
    // their looks.
    void drawInRect(const QRectF &) override {}
    bool isSelected() const override { return selected; }
    void setIsSelected(bool value) override { selected = value; }

    int number;
    bool selected = false;
};

class StackWindowDelegate : public QFStackWindowControllerDelegate
{
public:
    // Null is recorded like any other choice, so the size of the list is the number of calls.
    void didSelectStackElement(const std::shared_ptr<QFStackElement> &element) override { choices.append(element); }
    QList<std::shared_ptr<QFStackElement>> choices;
};

QList<std::shared_ptr<QFStackElement>> elements(int count)
{
    QList<std::shared_ptr<QFStackElement>> list;
    for (int i = 0; i < count; ++i)
        list.append(std::make_shared<Element>(i));
    return list;
}

// Gives -1 for null and for a view that is no QFStackButton. The cast to Element is unchecked and
// relies on the stack having been filled from elements().
int numberOf(const platform::View *view)
{
    const auto *button = qobject_cast<const QFStackButton *>(view);
    return button ? static_cast<Element *>(button->stackElement().get())->number : -1;
}

// The buttons in the fan once it has opened, lowest first: element numbers,
// -1 for the more button.
QList<int> fanned(QFStackWindowController &stack)
{
    // Alpha above 0.99 leaves out buttons still fading in, and y of at least 0 those waiting at
    // the hidden frame, whose y is -40. Pairs sort by height first, and y points up, so the lowest
    // button leads.
    QList<std::pair<double, int>> shown;
    for (const platform::View *view : stack.outlets().annotationsview->subviews())
        if (view->alphaValue() > 0.99 && view->frame().y() >= 0)
            shown.append({ view->frame().y(), numberOf(view) });
    std::sort(shown.begin(), shown.end());
    QList<int> numbers;
    for (const auto &entry : shown)
        numbers.append(entry.second);
    return numbers;
}

bool settled(QFStackWindowController &stack)
{
    // A view is on its way while its alpha lies strictly between 0 and 1. Hidden ones at 0 count
    // as at rest, so they do not hold up the wait; after 3 seconds it gives false.
    return QTest::qWaitFor(
        [&] {
            for (const platform::View *view : stack.outlets().annotationsview->subviews())
                if (view->alphaValue() > 0.0 && view->alphaValue() < 1.0)
                    return false;
            return true;
        },
        3000);
}

} // namespace

TEST(QFStackWindowController, SixElementsFanOutWithoutAMoreButton)
{
    QFStackWindowController stack;
    stack.setLocation(QPointF(100, 100));
    stack.showElements(elements(6));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fanned(stack).size() == 6; }, 3000));
    // The last element sits lowest, nearest the location.
    EXPECT_EQ(fanned(stack), (QList<int> { 5, 4, 3, 2, 1, 0 }));
    // With six elements the more button is not needed and must not be in any view.
    EXPECT_FALSE(stack.outlets().moreButton->parentWidget());
    EXPECT_TRUE(stack.outlets().window->isVisible());
}

TEST(QFStackWindowController, SevenElementsShowTheLastFiveAndTheMoreButtonThenAllInTheList)
{
    QFStackWindowController stack;
    stack.showElements(elements(7));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fanned(stack).size() == 6; }, 3000));
    // Six places are filled: five elements, counted from the last one down, and the more button
    // above them.
    EXPECT_EQ(fanned(stack), (QList<int> { 6, 5, 4, 3, 2, -1 }));

    stack.outlets().moreButton->performClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack.isListMode(); }, 3000));
    // Taken in the order of the subviews and not sorted, so the check covers both that order and
    // the height that goes with each button. The more button is left out by its number of -1.
    QList<int> listed;
    QList<double> heights;
    for (const platform::View *view : stack.outlets().annotationsview->subviews()) {
        if (numberOf(view) >= 0 && view->alphaValue() > 0.99) {
            listed.append(numberOf(view));
            heights.append(view->frame().y());
        }
    }
    // Every element, the first at the top, 40 points apart.
    EXPECT_EQ(listed, (QList<int> { 6, 5, 4, 3, 2, 1, 0 }));
    EXPECT_EQ(heights, (QList<double> { 12, 52, 92, 132, 172, 212, 252 }));
}

TEST(QFStackWindowController, TheDelegateHearsOnceWhichElementClosedTheStack)
{
    struct Case
    {
        const char *name;
        int tapped; // -1: none
    };
    for (const Case &c : { Case { "closed without a tap", -1 }, Case { "a tap", 2 } }) {
        QFStackWindowController stack;
        StackWindowDelegate delegate;
        stack.setDelegate(&delegate);
        const QList<std::shared_ptr<QFStackElement>> list = elements(4);
        stack.showElements(list);
        // Waits for the fan to come to rest before a button is tapped.
        ASSERT_TRUE(settled(stack)) << c.name;
        if (c.tapped >= 0) {
            // A number of 0 or more proves that the view is a QFStackButton, which the cast below
            // relies on.
            for (platform::View *view : stack.outlets().annotationsview->subviews())
                if (numberOf(view) == c.tapped)
                    static_cast<QFStackButton *>(view)->performClick();
            // The fan folds and the window closes, which closes the stack.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !delegate.choices.isEmpty(); }, 3000)) << c.name;
        }
        // Without a tap this call is what makes the report. After a tap the choice has been
        // reported already, and closing again must not add a second one.
        stack.close();
        ASSERT_EQ(delegate.choices.size(), 1) << c.name;
        EXPECT_EQ(delegate.choices.first(), c.tapped >= 0 ? list.at(c.tapped) : nullptr) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !stack.outlets().window->isVisible(); }, 3000)) << c.name;
        // Counted again once the window is gone, to catch a report that comes late, after the
        // window has closed.
        EXPECT_EQ(delegate.choices.size(), 1) << c.name;
    }
}

TEST(QFStackWindowController, TheMainWindowHidingClosesTheStack)
{
    QFStackWindowController stack;
    StackWindowDelegate delegate;
    stack.setDelegate(&delegate);
    stack.showElements(elements(2));
    // The notification is handled before post() returns, so the null choice can be checked without
    // waiting.
    platform::NotificationCenter::defaultCenter().post(kMainWindowDidHideNotification);
    ASSERT_EQ(delegate.choices.size(), 1);
    EXPECT_EQ(delegate.choices.first(), nullptr);
    EXPECT_FALSE(stack.isUIExpanded());
}
