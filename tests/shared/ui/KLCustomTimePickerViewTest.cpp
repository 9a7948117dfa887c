/*
 * Drives the time picker with real key presses and focus changes, and checks both the texts in its
 * three fields and the times its delegate receives. Setting the time from code or stepping with
 * the arrows stays silent; a report comes when editing ends, through Return or a loss of focus.
 * The fixture therefore puts the picker beside a second field that can take the focus away. The
 * last test needs no fixture, as it is about which of the picker and its view is destroyed first.
 */
#include "shared/ui/KLCustomTimePickerView.h"

#include "shared/ui/KLCustomTimePickerDelegate.h"
#include "shared/ui/KLCustomTimePickerTextField.h"

#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Keeps the reports in order, so a test can check how many came as well as their values.
class Times : public KLCustomTimePickerDelegate
{
public:
    void setCurrentTime(double seconds, KLCustomTimePickerView &) override { reported.append(seconds); }
    QList<double> reported;
};

// A picker in a window beside another field, its delegate recording.
class KLCustomTimePickerViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected texts use a decimal point, as in 15.5, so the locale is pinned rather than
        // taken from the machine.
        QLocale::setDefault(QLocale(QLocale::English));
        auto *layout = new QVBoxLayout(&mWindow);
        layout->addWidget(picker.customPickerView());
        layout->addWidget(mOther = new QLineEdit);
        picker.setDelegate(&times);
        mWindow.show();
        // Focus changes, on which the reports depend, reach the fields only while their window is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mWindow));
    }
    void TearDown() override { QLocale::setDefault(mLocale); }

    QStringList shown() const
    {
        return { picker.hour()->text(), picker.minute()->text(), picker.seconds()->text() };
    }
    // Moving the focus to the other field ends the editing in the picker.
    void leave() { mOther->setFocus(); }

    // Built with the fixture, before SetUp changes the default, so it holds the locale that
    // TearDown puts back.
    QLocale mLocale;
    QWidget mWindow;
    QLineEdit *mOther = nullptr;

public:
    // Declared after mWindow and so destroyed before it, while the window that holds its view
    // still exists.
    KLCustomTimePickerView picker;
    Times times;
};

} // namespace

TEST_F(KLCustomTimePickerViewTest, ShowsATimeWithoutTellingTheDelegate)
{
    picker.setTime(75.5);
    EXPECT_EQ(shown(), (QStringList { "00", "01", "15.5" }));
    picker.setTime(3723.4);
    EXPECT_EQ(shown(), (QStringList { "01", "02", "03.4" }));
    // The seconds pass through a float, and 3.4f is not exactly 3.4. Comparing with plain 3723.4
    // would fail, because the error is far larger than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(picker.currentTime(), 3600 + 120 + double(3.4f));
    EXPECT_TRUE(times.reported.isEmpty());
}

TEST_F(KLCustomTimePickerViewTest, SeventyFiveMinutesShowAsAnHourAndAQuarter)
{
    picker.setTime(0);
    picker.minute()->setFocus();
    picker.minute()->selectAll();
    // The selected text is replaced by 75. On leaving, 75 minutes are 4500 seconds, which are
    // carried into the hour field as 1 hour 15 minutes and reported once.
    QTest::keyClicks(picker.minute(), QStringLiteral("75"));
    leave();
    EXPECT_EQ(shown(), (QStringList { "01", "15", "00.0" }));
    EXPECT_EQ(times.reported, QList<double> { 4500 });
}

TEST_F(KLCustomTimePickerViewTest, ArrowsStepWithinThreeDigitsWithoutReporting)
{
    struct Case
    {
        QString text;
        Qt::Key key;
        QString after;
    };
    // Stepping stops at 000 and 999. From 59 it goes on to 60, because the carry into hours does
    // not happen while the field is being edited.
    const Case cases[] = {
        { "999", Qt::Key_Up, "999" },
        { "000", Qt::Key_Down, "000" },
        { "58", Qt::Key_Up, "59" },
        { "59", Qt::Key_Up, "60" },
    };
    picker.minute()->setFocus();
    for (const Case &c : cases) {
        picker.minute()->setText(c.text);
        QTest::keyClick(picker.minute(), c.key);
        EXPECT_EQ(picker.minute()->text(), c.after) << c.text.toStdString();
    }
    picker.seconds()->setText(QStringLiteral("12.5"));
    EXPECT_TRUE(times.reported.isEmpty());
    // The delegate hears of the stepped time when the field's editing ends.
    picker.seconds()->setFocus();
    // Moving from minutes to seconds ends the editing of the minutes, and that gives the first
    // report.
    EXPECT_EQ(times.reported.size(), 1);
    QTest::keyClick(picker.seconds(), Qt::Key_Up);
    // The step goes from 12.5 to the whole second 13.0, not to 13.5.
    EXPECT_EQ(picker.seconds()->text(), QStringLiteral("13.0"));
    EXPECT_EQ(times.reported.size(), 1);
    leave();
    // This must stop the test on a mismatch, since last() may not be called on an empty list.
    ASSERT_EQ(times.reported.size(), 2);
    EXPECT_DOUBLE_EQ(times.reported.last(), picker.currentTime());
}

TEST_F(KLCustomTimePickerViewTest, ReturnReportsOnceAfterTheFieldChanged)
{
    picker.setTime(10);
    picker.seconds()->setFocus();
    picker.seconds()->selectAll();
    QTest::keyClicks(picker.seconds(), QStringLiteral("20"));
    QTest::keyClick(picker.seconds(), Qt::Key_Return);
    EXPECT_EQ(times.reported, QList<double> { 20 });
    // A report switches the field's action off, so the second Return adds nothing to the list.
    EXPECT_FALSE(picker.seconds()->actionEnabled());
    QTest::keyClick(picker.seconds(), Qt::Key_Return);
    EXPECT_EQ(times.reported, QList<double> { 20 });
    // Typing again makes the next Return report.
    QTest::keyClicks(picker.seconds(), QStringLiteral("5"));
    QTest::keyClick(picker.seconds(), Qt::Key_Return);
    // The 5 is added to the 20 still in the field, so the second report is 205 seconds.
    EXPECT_EQ(times.reported, (QList<double> { 20, 205 }));
}

TEST_F(KLCustomTimePickerViewTest, ADisabledPickerShowsItsTextsInGrey)
{
    const QColor grey = QColor::fromRgbF(26 / 255.0f, 26 / 255.0f, 26 / 255.0f);
    picker.setEnabled(false);
    for (KLCustomTimePickerTextField *field : { picker.hour(), picker.minute(), picker.seconds() }) {
        EXPECT_FALSE(field->isEnabled());
        EXPECT_EQ(field->textColor(), grey);
    }
    EXPECT_EQ(picker.firstColonField()->palette().color(QPalette::WindowText), grey);
    picker.setEnabled(true);
    EXPECT_EQ(picker.seconds()->textColor(), QColor(Qt::white));
    EXPECT_EQ(picker.secondColonField()->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST(KLCustomTimePickerView, MayGoWithTheViewItShows)
{
    // A host that keeps the picker as a child of the picker's own view: the
    // fields go first, then the picker.
    auto *picker = new KLCustomTimePickerView;
    QWidget *view = picker->customPickerView();
    // The view now owns the picker, so deleting the view deletes the picker from within the view's
    // own destruction. The picker's destructor must not touch or delete the view again.
    picker->setParent(view);
    QPointer<QObject> gone(picker);
    delete view;
    EXPECT_TRUE(gone.isNull());

    // And the other way round: the view stays when the picker goes.
    QWidget window;
    auto *kept = new KLCustomTimePickerView;
    QPointer<QWidget> plate(kept->customPickerView());
    // The window becomes the plate's parent and destroys it at the end of the test.
    plate->setParent(&window);
    delete kept;
    ASSERT_FALSE(plate.isNull());
    // The key goes to a field whose picker no longer exists. There is nothing to compare: the step
    // passes if the field copes without its picker.
    QTest::keyClick(plate->findChild<QLineEdit *>(), Qt::Key_Up);
}
