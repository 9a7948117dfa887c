/*
 * Drives the alert window's controller directly, then the static alert call that returns an index.
 * Most checks read widget state without showing anything: titles are set and the places, lines and
 * check box are inspected. Where a modal window has to be answered, the click is queued before the
 * blocking call and runs inside that call's event loop, so the order of those two statements
 * matters.
 */
#include "app/shell/KLCustomAlertWindowController.h"
#include "app/shell/KLAlert.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Reads isHidden() and not isVisible(), because a child of a window that has not been shown is
// never visible, while its hidden flag already tells whether the titles gave it a place.
QList<bool> shown(const KLCustomAlertWindowController &controller)
{
    QList<bool> visible;
    for (const KLTextButton *button : controller.buttonsArray())
        visible.append(!button->isHidden());
    return visible;
}

// Clicks a button of the custom alert window that shows next.
void clickButtonOfNextAlert(qsizetype index)
{
    // The zero timer fires only once an event loop runs, here the one of the modal call that
    // follows. The captured copy of the index counts down over unhidden buttons alone: with 1, the
    // first such button lowers it to 0 and the second is clicked.
    QTimer::singleShot(0, [index]() mutable {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            for (KLTextButton *button : widget->findChildren<KLTextButton *>())
                if (!button->isHidden() && index-- == 0)
                    return button->performClick();
        }
    });
}

} // namespace

TEST(KLCustomAlertWindowController, ShowsOneButtonPlacePerTitleWithTheLinesBetweenThem)
{
    KLCustomAlertWindowController controller;
    ASSERT_EQ(controller.buttonsArray().size(), 4);
    controller.setAlertButtonTitles({ QStringLiteral("Keep"), QStringLiteral("Delete") });
    EXPECT_EQ(shown(controller), (QList<bool> { true, true, false, false }));
    EXPECT_FALSE(controller.verticalLine(1)->isHidden());
    EXPECT_TRUE(controller.verticalLine(2)->isHidden());
    EXPECT_FALSE(controller.horizontalLine()->isHidden());
    EXPECT_EQ(controller.buttonsArray()[1]->title(), QStringLiteral("Delete"));

    // Going from three titles to one shows that a shorter list hides the places and lines the
    // longer one had used.
    controller.setAlertButtonTitles({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
    controller.setAlertButtonTitles({ QStringLiteral("Only") });
    EXPECT_EQ(shown(controller), (QList<bool> { true, false, false, false }));
    EXPECT_TRUE(controller.verticalLine(1)->isHidden());

    controller.setAlertButtonTitles({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4") });
    EXPECT_FALSE(controller.verticalLine(2)->isHidden());
    // The hover title is the accent blue; the title a light grey.
    const KLTextButton *first = controller.buttonsArray().first();
    EXPECT_EQ(first->attributedAlternateTitle().attributesAt(0).foregroundColor, QColor(53, 158, 184));
}

TEST(KLCustomAlertWindowController, AnswersTheIndexOfTheClickedPlace)
{
    KLCustomAlertWindowController controller;
    controller.setAlertTitle(QStringLiteral("Move to Trash?"));
    controller.setAlertButtonTitles({ QStringLiteral("Cancel"), QStringLiteral("Move") });
    clickButtonOfNextAlert(1);
    EXPECT_EQ(controller.runModal(), 1);
}

TEST(KLCustomAlertWindowController, TheSuppressionCheckBoxIsSetUpOnceAndReportsItsState)
{
    KLCustomAlertWindowController controller;
    controller.showSuppressButtonWithTitle(QStringLiteral("Don't ask again"), 1);
    // The second call must change neither title nor state: the title stays the first one and the
    // state stays 1, not 0.
    controller.showSuppressButtonWithTitle(QStringLiteral("Another title"), 0);
    EXPECT_EQ(controller.accessoryView(), controller.suppressCheckboxButton());
    EXPECT_EQ(controller.suppressCheckboxButton()->title(), QStringLiteral("Don't ask again"));
    EXPECT_EQ(controller.suppressButtonState(), 1);
    // Its click turns it over.
    controller.suppressCheckboxButton()->performClick();
    EXPECT_EQ(controller.suppressButtonState(), 0);
    controller.suppressCheckboxButton()->performClick();
    EXPECT_EQ(controller.suppressButtonState(), 1);
    // Between the description and the buttons, right of the icon.
    const QRect box = controller.suppressCheckboxButton()->geometry();
    EXPECT_GT(box.height(), 0);
    // The left edge adds up to 124: 24, then 64, then 36.
    EXPECT_EQ(box.x(), 24 + 64 + 36);
}

TEST(KLAlert, AnswersTheIndexOfTheClickedButtonOfItsKeys)
{
    clickButtonOfNextAlert(1);
    EXPECT_EQ(KLAlert::showAlertWithTitle(QStringLiteral("Delete this capture?"), QStringLiteral("It goes to the Trash."),
                                          { QStringLiteral("Cancel"), QStringLiteral("Delete") }),
              1);
    // Without a title and a description, or without buttons, nothing shows.
    EXPECT_EQ(KLAlert::showAlertWithTitle({}, {}, { QStringLiteral("OK") }), -1);
    // No click is queued for these two calls, so they have to return -1 without entering a modal
    // loop; a window that opened here would wait for an answer that never comes.
    EXPECT_EQ(KLAlert::showAlertWithTitle(QStringLiteral("Title"), {}, {}), -1);
}
