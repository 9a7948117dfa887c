/*
 * Checks the two ways errors reach the user: a sheet whose call blocks until a button is chosen
 * and returns that button's response, and a window that lists components with their locations.
 * Because both block in an event loop of their own, every answer is put on a timer before the call
 * that waits for it. The sheet tests need a window that is already exposed; the list tests mostly
 * read the table without showing it.
 */
#include "app/shell/KLErrorListDisplayController.h"
#include "app/ui/KLErrorHandler.h"

#include "platform/ui/Button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMainWindow>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the newest sheet of the window with the button of that title.
void answerSheet(QWidget &window, const QString &title, int delay = 0)
{
    // Using the window as the timer's context drops the answer if the window is destroyed first.
    // The title is copied, since the caller's string may be gone when the timer fires.
    QTimer::singleShot(delay, &window, [&window, title] {
        const QList<QMessageBox *> sheets = window.findChildren<QMessageBox *>();
        // Children are listed in the order they were added, so walking backwards meets the newest
        // sheet first. Sheets already answered may still be children of the window and are skipped
        // as invisible.
        for (auto sheet = sheets.crbegin(); sheet != sheets.crend(); ++sheet) {
            if (!(*sheet)->isVisible())
                continue;
            for (QAbstractButton *button : (*sheet)->buttons())
                if (button->text() == title)
                    return button->click();
        }
    });
}

} // namespace

TEST(KLErrorHandler, TheSheetAnswersTheResponseOfTheChosenButtonOnceTheUserHasAnswered)
{
    QMainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct
    {
        const char *button;
        qint64 response;
    } cases[] = { { "Replace", 1000 }, { "Cancel", 1001 } };
    for (const auto &c : cases) {
        // The delay lets the call below put its sheet up first; an answer that fired without a
        // visible sheet would do nothing and leave the call waiting.
        answerSheet(window, QString::fromLatin1(c.button), 50);
        EXPECT_EQ(KLErrorHandler::indicateErrorConditionWithTitle(QStringLiteral("A file of that name exists"),
                                                                  QStringLiteral("Replace it?"), QStringLiteral("Replace"),
                                                                  QStringLiteral("Cancel"), QString(), &window),
                  c.response);
    }
}

TEST(KLErrorHandler, TwoSheetsAnsweredInTurnEachAnswerTheirOwn)
{
    QMainWindow first;
    QMainWindow second;
    first.show();
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    // The second call runs nested inside the first one's event loop. At 20 ms the first sheet is
    // answered while the second still waits, and at 60 ms the second is answered. The inner call
    // then returns 1001 and only after it can the outer one return 1002, so the first answer has
    // to be kept until then.
    qint64 inner = 0;
    // While the first waits, the second is asked; the first is answered first.
    QTimer::singleShot(0, &second, [&] {
        answerSheet(first, QStringLiteral("Other"), 20);
        answerSheet(second, QStringLiteral("Cancel"), 60);
        inner = KLErrorHandler::indicateErrorConditionWithTitle(QStringLiteral("Second"), QString(), QStringLiteral("OK"),
                                                                QStringLiteral("Cancel"), QString(), &second);
    });
    const qint64 outer = KLErrorHandler::indicateErrorConditionWithTitle(QStringLiteral("First"), QString(), QStringLiteral("OK"),
                                                                         QStringLiteral("Cancel"), QStringLiteral("Other"), &first);
    EXPECT_EQ(inner, 1001);
    EXPECT_EQ(outer, 1002);
}

TEST(KLErrorListDisplayController, OpensWithItsDetailsInTwoColumnsOfTheSameTotalWidth)
{
    KLErrorListDisplayController list;
    QTableWidget *table = list.errorDetailsTableView();
    EXPECT_TRUE(list.showsDetails());
    EXPECT_EQ(list.tableDisclosureButton()->state(), platform::Button::kOnState);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Component"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Location"));
    EXPECT_EQ(table->columnWidth(0), KLErrorListDisplayController::kNameColumnWidth);
    // The new header's columns are all as wide; the total stays.
    EXPECT_EQ(table->columnWidth(0) + table->columnWidth(1), 2 * table->horizontalHeader()->defaultSectionSize());

    // One row has an empty description and the other a path too long for its column, so the two
    // differ in height.
    list.setErrorDetailsArray({
        { { kErrorTitle, QStringLiteral("Old Codec") }, { kErrorDescription, QString() } },
        { { kErrorTitle, QStringLiteral("Screen Helper") },
          { kErrorDescription, QStringLiteral("/usr/lib/x86_64-linux-gnu/pixmosa/plug-ins/a/rather/long/path/to/a/"
                                              "component/that/wraps/over/lines/screen-helper.so") } },
    });
    // The first column is asked for by the identifier Icon, although its header reads Component,
    // and it answers the error's title.
    EXPECT_EQ(list.objectValue(QStringLiteral("Icon"), 0), QStringLiteral("Old Codec"));
    EXPECT_EQ(list.objectValue(QStringLiteral("Location"), 1).left(4), QStringLiteral("/usr"));
    // A row without wrapped text is the font's point size plus 10 high: 19 for a font of 9 points.
    EXPECT_DOUBLE_EQ(list.heightOfRow(0), QApplication::font().pointSizeF() + 10);
    EXPECT_GT(list.heightOfRow(1), list.heightOfRow(0));
}

TEST(KLErrorListDisplayController, RunsModallyUntilOK)
{
    KLErrorListDisplayController list;
    list.setErrorDetailsArray({ { { kErrorTitle, QStringLiteral("Codec") }, { kErrorDescription, QStringLiteral("/opt") } } });
    // Queued first because runModal() returns only after OK() has ended the loop.
    QTimer::singleShot(0, [&] { list.OK(); });
    list.runModal();
    EXPECT_FALSE(list.errorDetailsWindow()->isVisible());
    // The table keeps its rows after the window has closed.
    EXPECT_EQ(list.errorDetailsTableView()->item(0, 0)->text(), QStringLiteral("Codec"));
}
