/*
 * Runs alerts as a user would and checks which button they report, either in a modal run or as a
 * sheet on a window. A modal run blocks the test, so the click or close that ends it is queued
 * beforehand on a zero timer and fires inside the alert's own event loop. A sheet returns at once,
 * so the test clicks it directly. Where an answer arrives through a callback, pending events are
 * processed before the answers are compared, so that a late or repeated one would show up.
 */
#include "shared/ui/KLAlertWindowController.h"
#include "shared/ui/KLCustomAlertUIHandler.h"
#include "shared/ui/KLHotKeyErrorHandler.h"
#include "shared/ui/KLStrokeButton.h"

#include "platform/ui/Button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Returns the first button with the tag, or null if none has it, so callers check the result
// before using it.
platform::Button *buttonTagged(const QList<platform::Button *> &buttons, qint64 tag)
{
    for (platform::Button *button : buttons)
        if (button->tag() == tag)
            return button;
    return nullptr;
}

// Counts the requests to show the shortcut preferences, so that one request too many is noticed as
// well as a missing one.
struct PreferenceOpener : KLHotKeyErrorHandlerDelegate
{
    void showShortcutPreference() override { ++opened; }
    int opened = 0;
};

} // namespace

TEST(KLAlertWindowController, TextButtonsAreAtLeastAHundredPointsWide)
{
    // A width of 150 comes back as 170, 20 more; 50 would give only 70 by the same sum and is
    // raised to the minimum of 100.
    EXPECT_EQ(KLAlertWindowController::textButtonWidth(50), 100);
    EXPECT_EQ(KLAlertWindowController::textButtonWidth(150), 170);
}

TEST(KLAlertWindowController, LaysTheRowsOutFromTheRightAndAnswersTheTagOfTheClickedButton)
{
    KLAlertWindowController controller;
    controller.setAlertTitle(QStringLiteral("Recording stopped"));
    controller.setAlertDescription(QStringLiteral("The disk is almost full."));
    controller.setAlertDefaultButtons({ QStringLiteral("OK"), QStringLiteral("Cancel") },
                                      { QStringLiteral("Open Settings") });
    const QList<platform::Button *> buttons = controller.buttons();
    ASSERT_EQ(buttons.size(), 3);
    // Tags run on across both rows in the order the titles were given: OK is 0, Cancel is 1, and
    // the alternate row continues with 2.
    platform::Button *ok = buttonTagged(buttons, 0);
    platform::Button *cancel = buttonTagged(buttons, 1);
    platform::Button *settings = buttonTagged(buttons, 2);
    ASSERT_TRUE(ok && cancel && settings);
    EXPECT_EQ(ok->parentWidget(), controller.defaultButtonContainerView());
    EXPECT_EQ(settings->parentWidget(), controller.alternateButtonContainerView());
    // The first item is the rightmost; the next stands 12 points to its left.
    EXPECT_GT(ok->frame().x(), cancel->frame().x());
    // Left edge of OK minus right edge of Cancel. The same 12 points are kept between OK and the
    // right end of the row.
    EXPECT_DOUBLE_EQ(ok->frame().x() - (cancel->frame().x() + cancel->frame().width()), 12);
    const QRectF row = controller.defaultButtonContainerView()->bounds();
    EXPECT_DOUBLE_EQ(row.width() - (ok->frame().x() + ok->frame().width()), 12);
    EXPECT_NE(qobject_cast<KLStrokeButton *>(ok), nullptr);
    EXPECT_EQ(ok->frame().height(), 30);

    // Must be queued before runModal, which returns only once a button has been clicked. With the
    // button as context object, the timer does not fire if the button is gone by then.
    QTimer::singleShot(0, settings, [settings] { settings->performClick(); });
    EXPECT_EQ(controller.runModal(), 2);
}

TEST(KLCustomAlertUIHandler, ReportsTheTagOfTheChosenButtonOnceAndMinusTwoWhenClosed)
{
    KLCustomAlertUIHandler alert(QStringLiteral("Delete the account?"), QStringLiteral("Its uploads stay online."));
    alert.addButtonWithTitle(QStringLiteral("Delete"));
    alert.addButtonWithTitle(QStringLiteral("Keep"));
    alert.addCancelButtonWithTitle(QStringLiteral("Cancel"));
    QList<qint64> answers;
    alert.setCompletionHandler([&](qint64 index) { answers.append(index); });
    // Captures by reference are fine here: the timer fires during runModal, while the alert and
    // the list of answers are still alive.
    QTimer::singleShot(0, [&] {
        platform::Button *keep = alert.buttonAtIndex(1);
        ASSERT_NE(keep, nullptr);
        EXPECT_GE(keep->frame().width(), 80);
        EXPECT_EQ(keep->frame().height(), 28);
        keep->performClick();
        // The second click comes after the alert has already been answered and must not add
        // another entry to the list.
        keep->performClick();
    });
    alert.runModal();
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, QList<qint64> { 1 });
    EXPECT_FALSE(alert.alertWindow()->isVisible());
    // Three buttons were added and none has the index 7, which gives null.
    EXPECT_EQ(alert.buttonAtIndex(7), nullptr);
    // The default button comes first from the right, the cancel button last.
    EXPECT_GT(alert.buttonAtIndex(0)->frame().x(), alert.buttonAtIndex(1)->frame().x());
    EXPECT_LT(alert.buttonAtIndex(KLCustomAlertUIHandler::kCancelTag)->frame().x(), alert.buttonAtIndex(1)->frame().x());

    KLCustomAlertUIHandler closed(QStringLiteral("Title"), QStringLiteral("Message"));
    closed.addButtonWithTitle(QStringLiteral("OK"));
    QList<qint64> closing;
    closed.setCompletionHandler([&](qint64 index) { closing.append(index); });
    // Closes the window itself without any button, which has to be reported with a tag of its own.
    QTimer::singleShot(0, [&] { closed.alertWindow()->close(); });
    closed.runModal();
    QCoreApplication::processEvents();
    EXPECT_EQ(closing, QList<qint64> { KLCustomAlertUIHandler::kClosedTag });
}

TEST(KLCustomAlertUIHandler, AsASheetItAnswersOnceWhenAButtonEndsIt)
{
    QMainWindow window;
    window.show();
    // Waits until the window is really on screen, and stops the test if that does not happen
    // within the time limit.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    KLCustomAlertUIHandler alert(QStringLiteral("Quit now?"), QStringLiteral("The upload goes on."));
    alert.addButtonWithTitle(QStringLiteral("Quit"));
    alert.addCancelButtonWithTitle(QStringLiteral("Cancel"));
    QList<qint64> answers;
    alert.setCompletionHandler([&](qint64 index) { answers.append(index); });
    alert.beginSheetModalForWindow(&window);
    EXPECT_TRUE(alert.alertWindow()->isVisible());
    // Window modality blocks input to the parent window and its ancestors, not to the whole
    // application.
    EXPECT_EQ(alert.alertWindow()->windowModality(), Qt::WindowModal);
    alert.buttonAtIndex(KLCustomAlertUIHandler::kCancelTag)->performClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, QList<qint64> { KLCustomAlertUIHandler::kCancelTag });
    EXPECT_FALSE(alert.alertWindow()->isVisible());
}

TEST(KLHotKeyErrorHandler, OpensTheShortcutPreferencesOnlyFromItsFirstButton)
{
    QMainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Each case is the index of the button to click and the number of requests expected from it.
    const struct
    {
        int button;
        int opened;
    } cases[] = { { 0, 1 }, { 1, 0 } };
    KLHotKeyErrorHandler handler;
    for (const auto &c : cases) {
        // A fresh counter in each round, so the expected number does not depend on the round
        // before.
        auto opener = std::make_shared<PreferenceOpener>();
        handler.informMenuPreferenceNotSet(opener, &window);
        const QList<QMessageBox *> sheets = window.findChildren<QMessageBox *>();
        ASSERT_FALSE(sheets.isEmpty());
        QMessageBox *sheet = sheets.last();
        // Named after the program; buttons from the interface's texts.
        EXPECT_TRUE(sheet->text().contains(QStringLiteral("Pixmosa"))) << sheet->text().toStdString();
        EXPECT_EQ(sheet->buttons().size(), 2);
        sheet->buttons().at(c.button)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(opener->opened, c.opened);
        // Removes this round's message box from the window's children, so that the next search
        // does not find it again.
        delete sheet;
    }
}
