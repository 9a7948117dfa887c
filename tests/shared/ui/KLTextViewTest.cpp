/*
 * Drives line edits in a shown, active window through the one field editor attached to it, using
 * key clicks, menu actions and focus changes, and checks the text, focus and palettes that result.
 * Each test builds an EditedWindow and calls edit() to focus a field before it types or sends an
 * action. Menu state is read through validated(), which asks the responder chain about an action
 * without performing it. The clipboard and the application status are shared by the whole process,
 * so the test that changes the status puts it back.
 */
#include "shared/ui/KLTextView.h"

#include "platform/ui/ActionItem.h"
#include "platform/ui/ResponderChain.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/ui/KLColorTextField.h"
#include "shared/ui/KLTextViewDelegate.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A field that hears the end of its editing.
class EndingField : public QLineEdit, public KLTextViewDelegate
{
public:
    bool handlesEndEditing() const override { return true; }
    // Counted rather than flagged, so that one key ending the editing twice would show as a wrong
    // total.
    void handleEndEditing() override { ++ends; }
    int ends = 0;
};

// A window whose fields the field editor edits.
struct EditedWindow
{
    EditedWindow()
    {
        // The layout hands its widgets to the window, which deletes them, so the raw pointers
        // below are good for as long as the window lives.
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field = new QLineEdit);
        layout->addWidget(ending = new EndingField);
        layout->addWidget(colour = new KLColorTextField);
        KLTextView::fieldEditor().attachToWindow(&window);
        window.show();
        // A field gets the focus only in an active window, so edit() depends on this wait having
        // succeeded.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Moving the focus here also ends the editing of the field that had it before.
    void edit(QLineEdit *edited)
    {
        edited->setFocus();
        EXPECT_TRUE(edited->hasFocus());
    }

    QWidget window;
    QLineEdit *field = nullptr;
    EndingField *ending = nullptr;
    KLColorTextField *colour = nullptr;
};

bool validated(const QString &action, QWidget &window)
{
    // A throwaway item is enough, since validation needs only the action's name and the window.
    QAction item;
    platform::ActionItem::setAction(&item, action);
    return platform::ResponderChain::validateItem(item, &window);
}

} // namespace

TEST(KLTextView, PastingPutsLineBreaksInAsBlanksAndLeavesTheClipboardAlone)
{
    EditedWindow edited;
    edited.edit(edited.field);
    auto *data = new QMimeData;
    // One break is a bare line feed and the other a two-character pair. The pair must turn into a
    // single blank, which gives "a b c" and not two blanks before the c.
    data->setText(QStringLiteral("a\nb\r\nc"));
    data->setHtml(QStringLiteral("<b>a</b>"));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keyClick(edited.field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edited.field->text(), QStringLiteral("a b c"));
    // The clipboard still holds both forms, line breaks and all.
    const QMimeData *after = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(after->text(), QStringLiteral("a\nb\r\nc"));
    EXPECT_TRUE(after->hasHtml());
    // The menu's "paste:" goes to the field editor too.
    EXPECT_TRUE(platform::ResponderChain::sendAction(QStringLiteral("paste:"), nullptr, &edited.window));
    // The cursor stands behind the first paste, so the second follows it directly: "a b c" and "a
    // b c" with nothing between.
    EXPECT_EQ(edited.field->text(), QStringLiteral("a b ca b c"));
}

TEST(KLTextView, SelectAllAndSelectNoneAreEnabledByTheSelection)
{
    EditedWindow edited;
    edited.edit(edited.field);
    struct Case
    {
        QString text;
        bool selectAll;
        bool selectAllEnabled;
        bool selectNoneEnabled;
    };
    // An empty field has nothing to select, so neither action is enabled, even after selectAll().
    // With text, "selectAll:" is enabled while nothing is selected and "selectNone:" once
    // everything is.
    const Case cases[] = {
        { "", false, false, false },
        { "", true, false, false },
        { "text", false, true, false },
        { "text", true, false, true },
    };
    for (const Case &c : cases) {
        // The text has to come first, because setText() drops the selection.
        edited.field->setText(c.text);
        if (c.selectAll)
            edited.field->selectAll();
        else
            edited.field->deselect();
        EXPECT_EQ(validated(QStringLiteral("selectAll:"), edited.window), c.selectAllEnabled) << c.text.toStdString();
        EXPECT_EQ(validated(QStringLiteral("selectNone:"), edited.window), c.selectNoneEnabled)
            << c.text.toStdString();
    }
    // This relies on the last case above, which left "text" fully selected; without a selection
    // the action would have nothing to do.
    ASSERT_TRUE(platform::ResponderChain::sendAction(QStringLiteral("selectNone:"), nullptr, &edited.window));
    EXPECT_FALSE(edited.field->hasSelectedText());
}

TEST(KLTextView, EnablesNoItemWhileUserActionsAreHeldBack)
{
    EditedWindow edited;
    edited.edit(edited.field);
    edited.field->setText(QStringLiteral("text"));
    edited.field->selectAll();
    // Both actions must be enabled before anything is held back, otherwise finding them disabled
    // below would prove nothing.
    const QString actions[] = { QStringLiteral("paste:"), QStringLiteral("selectNone:") };
    for (const QString &action : actions)
        ASSERT_TRUE(validated(action, edited.window)) << action.toStdString();
    KLAppStatus &status = KLAppStatus::appStatus();
    status.setTutorialMode(true);
    for (const QString &action : actions)
        EXPECT_FALSE(validated(action, edited.window)) << action.toStdString();
    // The two ways of holding actions back are tried one at a time, so tutorial mode is off again
    // before the launch query starts to answer false.
    status.setTutorialMode(false);
    status.setLaunchStageQuery([] { return false; });
    for (const QString &action : actions)
        EXPECT_FALSE(validated(action, edited.window)) << action.toStdString();
    // An empty query takes the place of the one set above, which enables the actions again here
    // and for the tests that run later on the same status.
    status.setLaunchStageQuery({});
    EXPECT_TRUE(validated(QStringLiteral("selectNone:"), edited.window));
}

TEST(KLTextView, EscapeUndoesTheTypingAndLeavesTheField)
{
    EditedWindow edited;
    edited.edit(edited.field);
    edited.field->setText(QStringLiteral("kept"));
    // Position 4 is the end of "kept", so the typing is appended. As setText() also clears the
    // undo history, undoing cannot go back beyond "kept".
    edited.field->setCursorPosition(4);
    QTest::keyClicks(edited.field, QStringLiteral(" typed"));
    ASSERT_EQ(edited.field->text(), QStringLiteral("kept typed"));
    QTest::keyClick(edited.field, Qt::Key_Escape);
    EXPECT_EQ(edited.field->text(), QStringLiteral("kept"));
    EXPECT_FALSE(edited.field->hasFocus());
}

TEST(KLTextView, CommandZUndoesAndRedoesTheFieldsOwnTyping)
{
    EditedWindow edited;
    edited.edit(edited.field);
    QTest::keyClicks(edited.field, QStringLiteral("abc"));
    // One undo takes back all three characters and one redo returns them, as a line edit joins
    // consecutive typing into one step. Qt maps ControlModifier to the Command key on macOS.
    QTest::keyClick(edited.field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edited.field->text(), QString());
    QTest::keyClick(edited.field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edited.field->text(), QStringLiteral("abc"));
}

TEST(KLTextView, AFieldHearsOnlyTheKeysThatEndEditing)
{
    EditedWindow edited;
    edited.edit(edited.ending);
    for (Qt::Key key : { Qt::Key_A, Qt::Key_Space, Qt::Key_Left, Qt::Key_Backspace })
        QTest::keyClick(edited.ending, key);
    // Typing, moving the cursor and deleting stay within the editing, so nothing has been counted
    // yet.
    EXPECT_EQ(edited.ending->ends, 0);
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter })
        QTest::keyClick(edited.ending, key);
    // Return and Enter are separate key codes and each counts once, with no new edit() between
    // them.
    EXPECT_EQ(edited.ending->ends, 2);
    QTest::keyClick(edited.ending, Qt::Key_Tab);
    EXPECT_EQ(edited.ending->ends, 3);
    // Tab moved the focus on to the next field, so this one has to be edited again before Escape
    // can end its editing.
    edited.edit(edited.ending);
    QTest::keyClick(edited.ending, Qt::Key_Escape);
    EXPECT_EQ(edited.ending->ends, 4);
}

TEST(KLTextView, EditingShowsWhiteOrTheDarkFieldsGrey)
{
    EditedWindow edited;
    // A text colour of its own shows that editing leaves it alone: this field stays yellow on dark
    // grey, while the plain one turns to black on white.
    edited.colour->setTextColor(Qt::yellow);
    // Taken before the first edit, since editing replaces the base colour and the old one must
    // come back afterwards.
    const QColor before = edited.field->palette().color(QPalette::Base);
    edited.edit(edited.field);
    EXPECT_EQ(edited.field->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(edited.field->palette().color(QPalette::Text), QColor(Qt::black));
    edited.edit(edited.colour);
    // Focusing the colour field ended the plain field's editing, which restores its base.
    EXPECT_EQ(edited.field->palette().color(QPalette::Base), before);
    EXPECT_EQ(edited.colour->palette().color(QPalette::Base), QColor::fromRgbF(0.2734375f, 0.2734375f, 0.2734375f));
    EXPECT_EQ(edited.colour->palette().color(QPalette::Text), QColor(Qt::yellow));
}
