/*
 * Checks how one press in a hot-key field is recorded or refused. Focus starts a session in the
 * attached editor, the press goes in either as a made-up event or as a real Qt key click, and the
 * result is read from the field's text and from the editor's key code and modifier. A session ends
 * after one press or when the focus leaves, and its start, end and reset are announced through the
 * notification center. Refusals for menu shortcuts are read from recorded alerts, so no message
 * box blocks the run.
 */
#include "app/defaults/KLShortCutKeyFieldEditor.h"
#include "app/defaults/KLHotKeyTextField.h"

#include "PreferencesTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "shared/appservices/KLMainLayout.h"
#include "testsupport/AlertRecorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using platform::Event;
using platform::EventType;

namespace {

constexpr quint64 kCommand = Event::kCommandKeyMask;
constexpr quint64 kShift = Event::kShiftKeyMask;
constexpr quint64 kOption = Event::kAlternateKeyMask;

Event keyDown(quint64 flags, const QString &characters, int keyCode)
{
    return Event::keyEvent(EventType::KeyDown, {}, flags, 0, nullptr, characters, characters, false, keyCode);
}

// A window with one hot-key field of a row and a plain field beside it.
class EditorWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        row = new QWidget(&window);
        // The row's object name is what the reset notification carries as its identifier, so the
        // value 3 returns in the test of the announcements.
        row->setObjectName(QStringLiteral("3"));
        field = new KLHotKeyTextField(row);
        field->setText(QStringLiteral("Shift+Ctrl+4"));
        // Gives the focus somewhere else to go, which is how a session is ended without a press.
        plain = new QLineEdit(&window);
        layout->addWidget(row);
        layout->addWidget(plain);
        editor.attach(field);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Starts a session in the field and hands it the press.
    QString record(const Event &press)
    {
        // Taking the focus is what starts the session; the press is then handed over directly,
        // past Qt's own key handling.
        field->setFocus();
        EXPECT_TRUE(editor.isEditingInProgress());
        editor.handleTheEvent(press);
        return field->text();
    }

    // Members are destroyed in reverse order: the editor goes before the window that owns its
    // field, and the recorder goes last.
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    QWidget window;
    QWidget *row = nullptr;
    KLHotKeyTextField *field = nullptr;
    QLineEdit *plain = nullptr;
    KLShortCutKeyFieldEditor editor;
};

// A main layout that reports the information view as shown, which changes the title of the menu
// item named in a refusal.
class InformationShown : public KLMainLayout
{
public:
    void setEnabledToolbar(bool) override {}
    void validateToolbar() override {}
    bool hasAttachedSheet() const override { return false; }
    bool isInfoShown() const override { return true; }
};

struct PressCase
{
    const char *what;
    Event press;
    QString shown; // empty: nothing is recorded
    // A refused press leaves both numbers at 0. Key code 0 alone does not mean a refusal, since
    // command-A has it too; there the modifier and the text make the difference.
    qint64 keyCode;
    qint64 modifier;
};

} // namespace

TEST_F(EditorWindow, OnePressIsRecordedOrRefusedAndEndsTheSession)
{
    // A press needs command, shift or a usable function key to be recorded here. Caps lock is
    // dropped from the modifier, and F5 is stored with modifier 0 although its event carries the
    // function flag.
    const QList<PressCase> cases = {
        { "command-Q", keyDown(kCommand, QStringLiteral("q"), 12), QStringLiteral("Ctrl+Q"), 12, 0x100000 },
        { "command-return", keyDown(kCommand, QStringLiteral("\r"), 36), QStringLiteral("Ctrl+↩"), 36, 0x100000 },
        { "command-escape", keyDown(kCommand, QStringLiteral("\x1b"), 53), QStringLiteral("Ctrl+Esc"), 53, 0x100000 },
        { "F5 alone", keyDown(Event::kFunctionKeyMask, QString(QChar(0xF708)), 96), QStringLiteral("F5"), 96, 0 },
        { "shift-tab", keyDown(kShift, QString(QChar(0x19)), 48), QStringLiteral("Shift+⇥"), 48, 0x020000 },
        { "command-A with caps lock", keyDown(kCommand | Event::kCapsLockKeyMask, QStringLiteral("a"), 0),
          QStringLiteral("Ctrl+A"), 0, 0x100000 },
        { "a plain letter", keyDown(0, QStringLiteral("a"), 0), {}, 0, 0 },
        { "escape alone", keyDown(0, QStringLiteral("\x1b"), 53), {}, 0, 0 },
        { "return alone", keyDown(0, QStringLiteral("\r"), 36), {}, 0, 0 },
        { "F20 alone", keyDown(Event::kFunctionKeyMask, QString(QChar(0xF717)), 90), {}, 0, 0 },
    };
    for (const PressCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before each press, so that a code left by the case before cannot pass for this
        // one's.
        editor.setDefaultValue();
        const QString shown = record(c.press);
        EXPECT_FALSE(editor.isEditingInProgress());
        EXPECT_FALSE(field->hasFocus());
        EXPECT_EQ(editor.keyCode(), c.keyCode);
        EXPECT_EQ(editor.modifier(), c.modifier);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_TRUE(editor.shortcutCharacter().isEmpty());
        } else {
            EXPECT_EQ(shown, c.shown);
        }
    }
    // Presses that make no hot key are dropped silently; an alert is kept for combinations that
    // are already taken.
    EXPECT_TRUE(alerts->alerts.isEmpty());
}

TEST_F(EditorWindow, AMenuShortcutIsRefusedWithTheMenuItemNamed)
{
    EXPECT_TRUE(record(keyDown(kCommand, QStringLiteral("s"), 1)).isEmpty());
    EXPECT_EQ(editor.keyCode(), 0);
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_TRUE(alerts->alerts[0].informativeText.contains(QStringLiteral("Ctrl+S")));
    EXPECT_TRUE(alerts->alerts[0].informativeText.contains(QStringLiteral("Save")));

    // While the information view is shown, its menu item hides it.
    KLAppServices::appServices().registerServiceObject(std::make_shared<InformationShown>(), kMainLayoutService);
    record(keyDown(kOption | kCommand, QStringLiteral("i"), 34));
    // Unregistered before the checks, so that a failing ASSERT cannot leave the layout behind for
    // other tests.
    KLAppServices::appServices().unregisterService(kMainLayoutService);
    ASSERT_EQ(alerts->alerts.size(), 2);
    EXPECT_TRUE(alerts->alerts[1].informativeText.contains(QStringLiteral("Hide Information View")));
}

TEST_F(EditorWindow, SessionsAreAnnouncedAndOneWithoutAPressAsksForTheStoredText)
{
    // Showing the window may have put the focus in the hot-key field; moving it away first makes
    // the next focus begin a session that is observed.
    plain->setFocus();
    QStringList posted;
    QVariantMap resetInfo;
    auto &center = platform::NotificationCenter::defaultCenter();
    // Declared after the variables the observers write to, so the tokens are destroyed before
    // them.
    std::vector<platform::ObserverToken> tokens;
    for (const QString &name : { kKLShortCutKeyFieldEditorBeginEditing, kKLShortCutKeyFieldEditorEndEditing,
                                 kResetHotKeyNotification })
        tokens.push_back(center.addObserver(name, [&](const platform::Notification &n) {
            posted.append(n.name);
            if (n.name == kResetHotKeyNotification)
                resetInfo = n.userInfo;
        }));

    field->setFocus();
    plain->setFocus();
    // The reset is asked for before the end is announced, so the stored text can be back by the
    // time observers hear of the end.
    EXPECT_EQ(posted, (QStringList { kKLShortCutKeyFieldEditorBeginEditing, kResetHotKeyNotification, kKLShortCutKeyFieldEditorEndEditing }));
    EXPECT_EQ(resetInfo.value(QStringLiteral("identifier")).toString(), QStringLiteral("3"));

    // A field that is not a hot-key field is edited as usual and announces nothing.
    posted.clear();
    // This field was never attached to the editor, so the letter arrives as text.
    QLineEdit other(&window);
    other.show();
    other.setFocus();
    QTest::keyClick(&other, Qt::Key_X);
    EXPECT_EQ(other.text(), QStringLiteral("x"));
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(EditorWindow, KeyEquivalentsAreTheEditorsWhileRecording)
{
    bool fired = false;
    // Outside a session this action would take Ctrl+Q before the field sees it. While recording,
    // the field must claim the key first, or a hot key that is also a shortcut of the window could
    // not be recorded.
    QAction quit(&window);
    quit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    window.addAction(&quit);
    QObject::connect(&quit, &QAction::triggered, [&] { fired = true; });
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(fired);
    EXPECT_EQ(field->text(), QStringLiteral("Ctrl+Q"));
}
