/*
 * Works the Shortcut Keys pane inside a real preferences window, from a key press in a row to the
 * stored record and the calls to the helper. The fixture stores the factory hot keys, clears the
 * desktop's shortcut sources and then opens the pane, and the tests find rows by action instead of
 * by number. A press passes through the field editor to the table, which stores it or refuses it
 * with an alert, and the helper registers the keys after the recording has ended. Services, alerts
 * and the workspace are recording doubles, so calls can be counted. The later tests cover the
 * binding report, the help page, the command view and the fields' width.
 */
#include "app/defaults/KLHotKeyCommandsView.h"
#include "app/defaults/KLHotKeyTextField.h"
#include "app/defaults/KLPreferenceController.h"
#include "app/defaults/KLShortCutKeyFieldEditor.h"
#include "app/defaults/KLShortCutKeyTableViewController.h"
#include "app/defaults/KLShortCutPreferences.h"

#include "PreferencesTestSupport.h"
#include "platform/system/SystemShortcuts.h"
#include "platform/system/Workspace.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyBindings.h"
#include "shared/defaults/KLHotKeyCommandLine.h"
#include "shared/defaults/KLUserDefaults.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ScopedGlobals.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using preferencestest::storedRecord;

namespace {

// The desktop uses one combination.
class OneDesktopShortcut : public platform::SystemShortcutSource
{
public:
    OneDesktopShortcut(int keyCode, quint32 mask) : mKeyCode(keyCode), mMask(mask) {}
    QString name() const override { return QStringLiteral("GNOME key bindings"); }
    platform::Result<bool> usesCombination(int keyCode, quint32 mask) const override
    {
        // Both parts must match exactly, so the same key with other modifiers stays free.
        return keyCode == mKeyCode && mask == mMask;
    }

private:
    int mKeyCode;
    quint32 mMask;
};

// The Shortcut Keys pane of a shown preferences window, with the factory hot keys.
class ShortCutPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The stored values must be in place before the controller is built, because the pane
        // fills its rows from them.
        preferencestest::storeDefaultHotKeys();
        KLUserDefaults::setInteger(5, QStringLiteral("CountDowntimer"));
        // With no sources, the shortcuts of the desktop the tests run on cannot refuse a press.
        platform::SystemShortcuts::shared().setSources({});
        controller = std::make_unique<KLPreferenceController>();
        controller->switchToShortCutView();
        controller->window()->show();
        controller->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(controller->window()));
        // Registrations made while the window opened are dropped, so the tests count only what
        // they cause.
        services.link->registrations = 0;
    }
    // The sources are shared by the whole process, so one set by a test must not reach the next.
    void TearDown() override { platform::SystemShortcuts::shared().setSources({}); }

    KLShortCutKeyTableViewController &table() { return controller->shortCutPreferences().table(); }
    // Asks the action list row by row, so the tests do not depend on the table's order. An action
    // without a row gives -1, which is not a valid row.
    qsizetype rowOf(const QString &action)
    {
        for (qsizetype row = 0; row < table().numberOfRows(); ++row)
            if (KLHotKeyActions::mapKeys(row) == action)
                return row;
        return -1;
    }
    // Presses the combination in the row's field, as the user would after clicking it.
    void press(const QString &action, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // Setting the focus starts the recording and the key ends it, so each call is a whole
        // session.
        KLHotKeyTextField *field = table().hotKeyField(rowOf(action));
        field->setFocus();
        QTest::keyClick(field, key, modifiers);
    }

    // The services are declared first and the controller last, so the window is destroyed while
    // the services and the alert recorder still exist.
    preferencestest::RegisteredServices services;
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    std::unique_ptr<KLPreferenceController> controller;
};

} // namespace

TEST_F(ShortCutPane, ARecordedHotKeyIsStoredAndTheHelperRegistersItWhenRecordingEnds)
{
    press(KLHotKeyActions::kSelectionCapture, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);

    const KLHotKeyRecord record = storedRecord(KLHotKeyActions::kSelectionCapture);
    EXPECT_EQ(record.shortcutString(), QStringLiteral("Alt+Ctrl+K"));
    EXPECT_EQ(record.shortCut(), 40);
    // Control is stored as 0x100000 and Alt as 0x080000, which together give 0x180000; the key K
    // has code 40.
    EXPECT_EQ(record.modifier(), 0x180000u);
    EXPECT_EQ(record.shortcutCharacter(), QStringLiteral("k"));
    EXPECT_EQ(table().hotKeyField(rowOf(KLHotKeyActions::kSelectionCapture))->text(), QStringLiteral("Alt+Ctrl+K"));
    // The helper hears that editing began and ended, and registers once. Registering for each
    // change during a recording would raise the count.
    EXPECT_EQ(services.link->editingModes, (QList<bool> { true, false }));
    EXPECT_EQ(services.link->registrations, 1);
    // The editor is cleared once the record is stored, so the next recording does not start with
    // this key.
    EXPECT_EQ(controller->fieldEditor().keyCode(), 0);
    EXPECT_TRUE(alerts->alerts.isEmpty());
}

TEST_F(ShortCutPane, AShortcutOfAnotherActionIsRefusedNamingItAndThePaneIsKeptOnce)
{
    const KLHotKeyRecord fullscreen = storedRecord(KLHotKeyActions::kFullscreenCapture);
    const KLHotKeyRecord selection = storedRecord(KLHotKeyActions::kSelectionCapture);
    // The press below makes a conflict only if the full screen action really holds this
    // combination.
    ASSERT_EQ(fullscreen.shortcutString(), QStringLiteral("Shift+Ctrl+3"));
    press(KLHotKeyActions::kSelectionCapture, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);

    EXPECT_EQ(storedRecord(KLHotKeyActions::kSelectionCapture), selection);
    EXPECT_EQ(storedRecord(KLHotKeyActions::kFullscreenCapture), fullscreen);
    // Recording had emptied the field, so a refusal has to put the stored text back.
    EXPECT_EQ(table().hotKeyField(rowOf(KLHotKeyActions::kSelectionCapture))->text(), selection.shortcutString());
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_TRUE(alerts->alerts[0].informativeText.contains(QStringLiteral("Shift+Ctrl+3")));
    EXPECT_TRUE(alerts->alerts[0].informativeText.contains(QStringLiteral("Capture Full Screen")));
    EXPECT_TRUE(table().isConflictingHotkeys());

    // The conflict holds the pane for one switch, so that the user sees the refusal; the attempt
    // uses it up, and the same call then goes through.
    controller->switchToGeneralView();
    EXPECT_EQ(KLUserDefaults::stringForKey(kLastSelectedView), kShortCutToolbarItem);
    controller->switchToGeneralView();
    EXPECT_EQ(KLUserDefaults::stringForKey(kLastSelectedView), kGeneralToolbarItem);
}

TEST_F(ShortCutPane, ItsOwnShortcutAgainIsAcceptedSilently)
{
    // The row holding the combination is the one being edited, so it must not count as a conflict
    // with itself.
    press(KLHotKeyActions::kFullscreenCapture, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(alerts->alerts.isEmpty());
    EXPECT_FALSE(table().isConflictingHotkeys());
    EXPECT_EQ(storedRecord(KLHotKeyActions::kFullscreenCapture).shortcutString(), QStringLiteral("Shift+Ctrl+3"));
}

TEST_F(ShortCutPane, ADesktopShortcutIsRefusedWithTheReasonUnlessHotKeysMayOverrideIt)
{
    // 40 and 0x180000 are what Ctrl+Alt+K becomes when recorded, so the press below meets the
    // desktop's shortcut exactly.
    platform::SystemShortcuts::shared().setSources({ std::make_shared<OneDesktopShortcut>(40, 0x180000) });
    const KLHotKeyRecord before = storedRecord(KLHotKeyActions::kMenuCapture);
    press(KLHotKeyActions::kMenuCapture, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(storedRecord(KLHotKeyActions::kMenuCapture), before);
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_TRUE(alerts->alerts[0].informativeText.contains(QStringLiteral("GNOME key bindings")));

    // With this state set to 1 the same press is stored although the desktop still claims it, and
    // the count of alerts stays at 1.
    KLUserDefaults::setInteger(1, kEnableAssistiveDeviceState);
    press(KLHotKeyActions::kMenuCapture, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(storedRecord(KLHotKeyActions::kMenuCapture).shortcutString(), QStringLiteral("Alt+Ctrl+K"));
    EXPECT_EQ(alerts->alerts.size(), 1);
}

TEST_F(ShortCutPane, AClickElsewhereEndsTheRecordingWithTheStoredHotKeyKept)
{
    const KLHotKeyRecord before = storedRecord(KLHotKeyActions::kObjectCapture);
    KLHotKeyTextField *field = table().hotKeyField(rowOf(KLHotKeyActions::kObjectCapture));
    field->setFocus();
    // The field is empty while it waits for a key, so the old text seen later was put back and not
    // merely left there.
    EXPECT_TRUE(field->text().isEmpty());
    QWidget *background = controller->shortCutPreferences().view();
    // The pane's background is not an editor, yet a click on it must still end the recording.
    QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(controller->isEditingInProgress());
    EXPECT_EQ(field->text(), before.shortcutString());
    EXPECT_EQ(storedRecord(KLHotKeyActions::kObjectCapture), before);
}

TEST_F(ShortCutPane, SwitchingARowOffAndOnChangesItsStateEditabilityAndTellsTheHelper)
{
    const qsizetype row = rowOf(KLHotKeyActions::kMenuCapture);
    QCheckBox *box = table().hotKeyStateButton(row);
    ASSERT_TRUE(box->isChecked());
    box->click();
    EXPECT_EQ(storedRecord(KLHotKeyActions::kMenuCapture).hotkeyEnabledState(), KLHotKeyRecord::kNo);
    // The record also says what the helper has to do with it: a row switched off is to be
    // unregistered, which the single registration call passes on.
    EXPECT_EQ(storedRecord(KLHotKeyActions::kMenuCapture).hotKeyControlState(), KLHotKeyRecord::kUnregister);
    EXPECT_FALSE(table().hotKeyField(row)->isEnabled());
    EXPECT_EQ(services.link->registrations, 1);

    // With the override on, switching a row on asks the helper for its alert instead of
    // registering, so the registrations stay at 1 while the alert requests go to 1.
    KLUserDefaults::setInteger(1, kEnableAssistiveDeviceState);
    box->click();
    EXPECT_EQ(storedRecord(KLHotKeyActions::kMenuCapture).hotkeyEnabledState(), KLHotKeyRecord::kYes);
    EXPECT_TRUE(table().hotKeyField(row)->isEnabled());
    EXPECT_EQ(services.link->alertRequests, 1);
    EXPECT_EQ(services.link->registrations, 1);

    // One event for each click, in order, each naming the direction and the action.
    ASSERT_EQ(services.usage->events.size(), 2);
    EXPECT_EQ(services.usage->events[0].first, kHotKeysUsageEvent);
    EXPECT_EQ(services.usage->events[0].second,
              (QVariantMap { { QStringLiteral("Hotkey-Turned-Off"), KLHotKeyActions::kMenuCapture } }));
    EXPECT_EQ(services.usage->events[1].second,
              (QVariantMap { { QStringLiteral("Hotkey-Turned-On"), KLHotKeyActions::kMenuCapture } }));
}

TEST_F(ShortCutPane, TheTimedCaptureLabelFollowsTheCountdown)
{
    // The 5 is the countdown stored in SetUp before the pane was built.
    EXPECT_EQ(table().descriptionLabel(rowOf(KLHotKeyActions::kTimedFullscreenCapture))->text(),
              QStringLiteral("Capture Full Screen with Delay (5 sec)"));
}

TEST_F(ShortCutPane, RestoringTheDefaultsEndsARecordingShowsThemAndRegistersThem)
{
    // Three things are made to differ from the defaults: a recorded key, the override switch and a
    // recording left open in another row.
    press(KLHotKeyActions::kSelectionCapture, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    controller->shortCutPreferences().overrideCheckBox()->setChecked(true);
    table().hotKeyField(rowOf(KLHotKeyActions::kObjectCapture))->setFocus();

    QString registered;
    // Reads the stored key at the moment of the call, which proves that the defaults are stored
    // before the helper is told to register.
    services.link->onRegister = [&] { registered = storedRecord(KLHotKeyActions::kSelectionCapture).shortcutString(); };

    // The open recording has to end first; left running, it could still take a key for a row that
    // was just restored.
    controller->shortCutPreferences().restoreDefaultButton()->click();
    EXPECT_FALSE(controller->isEditingInProgress());
    // The factory keys, which this desktop leaves free.
    EXPECT_EQ(storedRecord(KLHotKeyActions::kSelectionCapture).shortcutString(), QStringLiteral("Shift+Ctrl+4"));
    EXPECT_EQ(table().hotKeyField(rowOf(KLHotKeyActions::kSelectionCapture))->text(), QStringLiteral("Shift+Ctrl+4"));
    EXPECT_FALSE(controller->shortCutPreferences().overrideCheckBox()->isChecked());
    EXPECT_EQ(registered, QStringLiteral("Shift+Ctrl+4"));
}

TEST_F(ShortCutPane, TheOverrideStateFromTheHelperChangesOnlyTheSwitch)
{
    KLUserDefaults::setInteger(0, kEnableAssistiveDeviceState);
    // With true as the second argument only the check box moves and the stored 0 stays; with false
    // the same state is stored as well.
    controller->setOverrideSystemDefaultState(1, true);
    EXPECT_TRUE(controller->shortCutPreferences().overrideCheckBox()->isChecked());
    EXPECT_EQ(KLUserDefaults::integerForKey(kEnableAssistiveDeviceState), 0);
    controller->setOverrideSystemDefaultState(1, false);
    EXPECT_EQ(KLUserDefaults::integerForKey(kEnableAssistiveDeviceState), 1);
}

TEST_F(ShortCutPane, ShowsWhatHoldsTheKeysAndTheTriggersTheDesktopBound)
{
    QLabel *label = controller->shortCutPreferences().hotKeyBindingsLabel();
    // Taken before the report arrives, so that the growth caused by its lines can be measured.
    const int windowHeight = controller->window()->height();
    KLHotKeyBindingsReport::shared().setLatest(
        { QStringLiteral("KDE's global shortcuts"),
          { { KLHotKeyActions::kSelectionCapture, QStringLiteral("Ctrl+Shift+4") }, { KLHotKeyActions::kStopVideoRecording, QStringLiteral("Meta+S") } },
          QStringLiteral("1 of the hot keys are held by other actions.") });
    ASSERT_TRUE(label->isVisible());
    // The names are read from the table, so the label has to use the same wording as the rows.
    const QString area = table().descriptionLabel(rowOf(KLHotKeyActions::kSelectionCapture))->text();
    const QString stop = table().descriptionLabel(rowOf(KLHotKeyActions::kStopVideoRecording))->text();
    // In the table's order.
    EXPECT_EQ(label->text(), QStringLiteral("Hot keys held by KDE's global shortcuts.\n%1: Ctrl+Shift+4\n%2: Meta+S\n"
                                            "1 of the hot keys are held by other actions.")
                                 .arg(area, stop));

    // The window grows by the lines, so that they take nothing from the table.
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        // The label must be high enough for its wrapped text, and the window must have grown by
        // the label's height less one line. For a window of 500, a label of 64 and lines of 16,
        // that is at least 548.
        return label->height() >= label->heightForWidth(label->width())
            && controller->window()->height() >= windowHeight + label->height() - label->fontMetrics().lineSpacing();
    })) << controller->window()->height()
        << " for " << windowHeight;

    // A report with a holder but no bindings and no note gives the heading alone, which then ends
    // in a full stop with no empty line after it.
    KLHotKeyBindingsReport::shared().setLatest({ QStringLiteral("X11 global hot keys"), {}, {} });
    EXPECT_EQ(label->text(), QStringLiteral("Hot keys held by X11 global hot keys."));

    // Nothing holds them: why, and what to do instead.
    KLHotKeyBindingsReport::shared().setLatest({ {}, {}, QStringLiteral("Global hot keys cannot be held: no portal.") });
    const QStringList lines = label->text().split(u'\n');
    // Stops here on another count, since the lines are then read by index.
    ASSERT_EQ(lines.size(), 3) << qPrintable(label->text());
    EXPECT_EQ(lines.at(0), QStringLiteral("This desktop gives %1 no global hot keys.").arg(KLAppInfo::appName()));
    EXPECT_EQ(lines.at(1), QStringLiteral("Global hot keys cannot be held: no portal."));
    EXPECT_TRUE(lines.at(2).contains(QStringLiteral("keyboard shortcut settings"))) << qPrintable(lines.at(2));
}

namespace {

class WorkspaceRecorder : public platform::Workspace
{
public:
    // Without a browser every address is refused.
    explicit WorkspaceRecorder(QList<QUrl> &opened, bool hasBrowser = true) : mOpened(opened), mHasBrowser(hasBrowser) {}
    platform::Error openURL(const QUrl &url) override
    {
        // The address is noted before the answer is chosen, so a refused page can be checked as
        // well.
        mOpened.append(url);
        return mHasBrowser ? platform::Error() : platform::Error(platform::kWorkspaceErrorDomain, platform::kWorkspaceCannotOpen);
    }
    bool canOpenSettings(platform::SettingsPanel) const override { return false; }
    platform::Error openSettings(platform::SettingsPanel) override { return {}; }

private:
    // Refers to the test's own list, so the recorder must be taken out of use before that list
    // goes.
    QList<QUrl> &mOpened;
    bool mHasBrowser;
};

} // namespace

TEST_F(ShortCutPane, HelpOpensThePageAboutTheDesktopsShortcuts)
{
    QList<QUrl> opened;
    platform::Workspace::setShared(std::make_unique<WorkspaceRecorder>(opened));
    controller->shortCutPreferences().hotKeyHelp();
    // Removed before the checks, because a failing ASSERT leaves the test and would keep a shared
    // workspace that points to a list already gone.
    platform::Workspace::setShared(nullptr);
    ASSERT_EQ(opened.size(), 1);
    // The help is a file that comes with the program, so it needs no network, and the next check
    // makes sure it is really there.
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_TRUE(QFileInfo(opened[0].toLocalFile()).isFile()) << opened[0].toString().toStdString();
}

TEST_F(ShortCutPane, HelpWithoutABrowserSaysSoAndShowsWhereThePageIs)
{
    QList<QUrl> opened;
    platform::Workspace::setShared(std::make_unique<WorkspaceRecorder>(opened, false));
    controller->shortCutPreferences().hotKeyHelp();
    platform::Workspace::setShared(nullptr);
    ASSERT_EQ(opened.size(), 1);
    QMessageBox *sheet = nullptr;
    // The sheet may appear only after the call has returned, so the loop runs until it is visible.
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        sheet = controller->window()->findChild<QMessageBox *>();
        return sheet && sheet->isVisible();
    }));
    // The failed wait is already reported; going on would dereference null.
    if (!sheet)
        return;
    EXPECT_TRUE(sheet->informativeText().contains(opened[0].toString())) << sheet->informativeText().toStdString();
    // Closes the sheet, so that it is not still open when the fixture destroys the window.
    sheet->done(0);
}

TEST_F(ShortCutPane, TheFieldsButtonStartsARecordingAndRevertsIt)
{
    const KLHotKeyRecord before = storedRecord(KLHotKeyActions::kFullscreenRecording);
    KLHotKeyTextField *field = table().hotKeyField(rowOf(KLHotKeyActions::kFullscreenRecording));
    // The button starts a recording when none is running and cancels a running one, so the second
    // click below is a revert and not a new start.
    field->button()->click();
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->buttonMode(), KLHotKeyTextField::kEditingMode);
    EXPECT_TRUE(controller->isEditingInProgress());

    field->button()->click();
    EXPECT_FALSE(controller->isEditingInProgress());
    EXPECT_EQ(field->buttonMode(), KLHotKeyTextField::kNonEditingMode);
    EXPECT_EQ(field->text(), before.shortcutString());
    EXPECT_EQ(storedRecord(KLHotKeyActions::kFullscreenRecording), before);

    // Each press needs a session of its own.
    press(KLHotKeyActions::kFullscreenRecording, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    // Sent straight to the field with no new focus, so no session is running and the second key
    // must change nothing.
    QTest::keyClick(field, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(storedRecord(KLHotKeyActions::kFullscreenRecording).shortcutString(), QStringLiteral("Alt+Ctrl+K"));
}

// Under the table, each hot key that has a command can be chosen to show
// its command as the desktop's shortcut settings should run it, and the
// button copies it.
TEST_F(ShortCutPane, TheHotKeysCommandsShowReadyToPasteAndCopy)
{
    auto *commands = controller->shortCutPreferences().view()->findChild<KLHotKeyCommandsView *>();
    ASSERT_NE(commands, nullptr);
    // Built from the same helper path as the view uses, so the test holds wherever the program was
    // built.
    const QString program = KLHotKeyCommandLine::programForShortcuts(KLHotKeyCommandsView::helperBesideThisProgram());
    EXPECT_TRUE(commands->commandField()->isReadOnly());
    for (const KLHotKeyCommandLine::Command &command : KLHotKeyCommandLine::commands()) {
        ASSERT_TRUE(commands->chooseAction(command.action)) << qPrintable(command.action);
        // The field shows the program, a space and the arguments joined by spaces, such as the
        // program followed by --capture area.
        EXPECT_EQ(commands->commandField()->text(), program + QLatin1Char(' ') + command.arguments.join(QLatin1Char(' ')));
    }
    EXPECT_FALSE(commands->chooseAction(KLHotKeyActions::kShowKelvano)) << "showing the program has no command";
    // Chosen again, because the loop ended on whichever command comes last in the list.
    ASSERT_TRUE(commands->chooseAction(KLHotKeyActions::kSelectionCapture));
    QTest::mouseClick(commands->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), program + QStringLiteral(" --capture area"));
}

TEST_F(ShortCutPane, EveryHotKeysNameFitsItsFieldWhateverTheFieldsFont)
{
    // One size is small and one large, so a width fixed for a single font would fail at least at
    // the large one.
    for (const int points : { 9, 16 }) {
        SCOPED_TRACE(points);
        for (qsizetype row = 0; row < table().numberOfRows(); ++row) {
            QFont font = table().hotKeyField(row)->font();
            font.setPointSize(points);
            table().hotKeyField(row)->setFont(font);
        }
        // The new font reaches the widths through the layout, so the first field is waited for
        // until it is as wide as it asks to be.
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            return table().hotKeyField(0)->width() >= table().hotKeyField(0)->sizeHint().width();
        }));
        for (qsizetype row = 0; row < table().numberOfRows(); ++row) {
            const KLHotKeyTextField *field = table().hotKeyField(row);
            // What is left for the text is the contents less the text margins and the button. With
            // contents 140 wide, margins of 4 on each side and a button of 20, the name may take
            // 112.
            const QRect room = field->contentsRect().marginsRemoved(field->textMargins());
            EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), room.width() - field->button()->width())
                << field->text().toStdString();
        }
    }
}
