/*
 * Drives the preferences window on a real X11 display: a second X client clicks and types, and the
 * tests read back what was stored, what is held on the display and which alerts came up. The
 * fixture stores the default hot keys, starts a session on the shortcut pane and stands in for the
 * helper with grabStoredHotKeys, which turns the stored table into grabs. A press thus travels
 * from the X server through the focused field into the stored table, and from there back to the
 * display as a grab. TearDown has to release the grabs and wait for the session to end, since that
 * state is shared by the whole process.
 */
#include "app/defaults/KLExportApplicationList.h"
#include "app/defaults/KLGeneralPreferences.h"
#include "app/defaults/KLHotKeyTextField.h"
#include "app/defaults/KLPreferenceController.h"
#include "app/defaults/KLPreferenceDataPrivacyController.h"
#include "app/defaults/KLPreferenceExportController.h"
#include "app/defaults/KLPreferencesUISession.h"
#include "app/defaults/KLShortCutKeyTableViewController.h"
#include "app/defaults/KLShortCutPreferences.h"

#include "../PreferencesTestSupport.h"
#include "platform/capture/GlobalHotKeys.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/KeyTranslation.h"
#include "platform/system/MemorySecretStore.h"
#include "platform/system/SystemShortcuts.h"
#include "platform/system/X11KeyGrabProbe.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLUserDefaults.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using preferencestest::storedRecord;

namespace {

// The mask a record carries when left Control and left Alt are held; the first test expects it to
// read as "Alt+Ctrl" in the shortcut string.
constexpr quint32 kOptionCommand = 0x180000;
// These are the program's own key codes, not X keysyms. The tests type with kXkK but expect the
// stored record to carry 40.
constexpr int kKeyCodeJ = 38;
constexpr int kKeyCodeK = 40;

// The helper as far as hot keys go: while a hot key is recorded it holds
// none; otherwise it holds every switched-on hot key of the stored table.
void grabStoredHotKeys()
{
    // Everything is released before anything is registered, so a key that was changed or switched
    // off does not stay held from an earlier call.
    platform::GlobalHotKeys &hotKeys = platform::GlobalHotKeys::shared();
    hotKeys.unregisterAll();
    // With no stored table a default-constructed one takes its place, so the loop still has
    // something to ask.
    const KLHotKeyTable table = KLHotKeyTable::stored().value_or(KLHotKeyTable());
    const QStringList &order = KLHotKeyActions::listOrder();
    for (int id = 0; id < order.size(); ++id) {
        // The registration id is the action's position in listOrder(), so ids stay the same
        // between calls however many records are skipped.
        const KLHotKeyRecord record = table.record(order[id]);
        if (!record.isUnset() && record.hotkeyEnabledState() == KLHotKeyRecord::kYes)
            hotKeys.registerHotKey(id, record.shortCut(), record.modifier(), order[id]).ignore("a key held elsewhere stays unheld");
    }
}

class PreferencesOnX11 : public ::testing::Test
{
protected:
    // The order matters: defaults, secret store and shortcut sources are in place before the
    // session starts, and the first grabs are made before the window opens. A failed assertion
    // leaves this method early, with session possibly still null.
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(client.isConnected());
        // The settings as the program starts with them.
        KLUserDefaults::standardUserDefaults().registerDefaults(KLUserPreferences::defaultPreferenceValues({}));
        preferencestest::storeDefaultHotKeys();
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        platform::SystemShortcuts::shared().setSources({ std::make_shared<platform::X11KeyGrabProbe>() });
        // The hook lets the link grab the table anew after a change; the direct call below makes
        // the first grabs.
        services.link->onRegister = grabStoredHotKeys;
        grabStoredHotKeys();
        session = KLPreferencesUISession::sessionHandler();
        // The tab is chosen before the start. Tab 6 is the pane with the hot key table.
        session->setInputTab(6);
        session->startSession();
        window = session->preferenceController()->window();
        // Clicks and keys come from the X server, so the window must be mapped and active before a
        // test sends input.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override
    {
        // Grabs belong to the display connection and outlive a single test; left in place they
        // would make the next test's "not held yet" check fail.
        platform::GlobalHotKeys::shared().unregisterAll();
        platform::SystemShortcuts::shared().setSources({});
        // TearDown also runs when SetUp stopped at an assertion, and then there may be no session
        // to end.
        if (session) {
            session->endSession();
            // The window's closing ends with its controller gone.
            EXPECT_TRUE(testsupport::processEventsUntil([&] {
                // deleteLater() posts a DeferredDelete event, which plain event processing outside
                // a running loop does not deliver. Sending it by hand lets the controller really
                // go.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return !session->isSessionRunning();
            }));
        }
        // The store is taken away after the session has ended, so it is still there while the
        // window closes.
        platform::SecretStore::setShared(nullptr);
    }

    KLShortCutKeyTableViewController &table()
    {
        return session->preferenceController()->shortCutPreferences().table();
    }
    KLHotKeyTextField *fieldOf(const QString &action)
    {
        // Rows are matched through mapKeys(), which gives the action for a row. An action without
        // a row yields nullptr, and the callers use the result unchecked, so they must pass a
        // listed action.
        for (qsizetype row = 0; row < table().numberOfRows(); ++row)
            if (KLHotKeyActions::mapKeys(row) == action)
                return table().hotKeyField(row);
        return nullptr;
    }
    // Clicks into the action's field and presses the combination on the keyboard.
    void recordOnTheKeyboard(const QString &action, quint32 keysym)
    {
        // A failed ASSERT in here leaves this helper but not the calling test, which then goes on
        // to its own checks.
        KLHotKeyTextField *field = fieldOf(action);
        // The client aims in screen coordinates, hence mapToGlobal.
        client.click(field->mapToGlobal(QPoint(10, field->height() / 2)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 5000));
        // Focus alone does not show that the link was told about recording. The key is pressed
        // once the last mode sent is true.
        ASSERT_TRUE(QTest::qWaitFor([&] { return services.link->editingModes.endsWith(true); }, 5000));
        client.pressKey(keysym, { kXkControlL, kXkAltL });
        // The field gives up focus when it has taken the combination, which marks the end of the
        // recording.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !field->hasFocus(); }, 5000));
    }
    bool heldOnTheDisplay(int keyCode, quint32 modifiers)
    {
        // The probe may come back without an answer, and that counts as not held.
        const auto taken = platform::X11KeyGrabProbe().usesCombination(keyCode, modifiers);
        return taken && *taken;
    }
    void photograph(const QString &name)
    {
        // This is a cut from the screen as displayed, so a dialog lying over the window is in the
        // picture too. The result of save() is not checked: pictures do not decide a test.
        const QImage shot = client.shownScreen(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
        shot.save(testsupport::buildPath(QStringLiteral("tests/app/defaults/x11/%1.png").arg(name)));
    }

    TestDesktop client { qgetenv("DISPLAY") };
    preferencestest::RegisteredServices services;
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    std::shared_ptr<KLPreferencesUISession> session;
    // Not owned here; the pointer is good while the session's controller lives.
    QWidget *window = nullptr;
};

} // namespace

TEST_F(PreferencesOnX11, AHotKeyPressedOnTheKeyboardIsStoredAndHeldByTheHelper)
{
    photograph(QStringLiteral("shortcut-keys"));
    // If the combination were held already, finding it held at the end would prove nothing.
    ASSERT_FALSE(heldOnTheDisplay(kKeyCodeK, kOptionCommand));
    recordOnTheKeyboard(KLHotKeyActions::kSelectionCapture, kXkK);

    // Read back from the stored table rather than from the field, so the whole way into the
    // settings is covered.
    const KLHotKeyRecord record = storedRecord(KLHotKeyActions::kSelectionCapture);
    EXPECT_EQ(record.shortcutString(), QStringLiteral("Alt+Ctrl+K"));
    EXPECT_EQ(record.shortCut(), kKeyCodeK);
    EXPECT_EQ(record.modifier(), kOptionCommand);
    // Exactly one switch on and one switch off: recording began once and was ended again.
    EXPECT_EQ(services.link->editingModes, (QList<bool> { true, false }));
    EXPECT_TRUE(heldOnTheDisplay(kKeyCodeK, kOptionCommand));
    EXPECT_TRUE(alerts->alerts.isEmpty());
}

TEST_F(PreferencesOnX11, AKeyAnotherProgramHoldsIsRefusedWithTheReason)
{
    // The grab needs X11's modifier bits, so the program's mask is translated first.
    const quint16 controlAlt = platform::KeyTranslation::x11ModifiersForModifierMask(kOptionCommand);
    // The grab is made through the test's own client, which plays the other program.
    ASSERT_TRUE(client.grabKey(kXkJ, controlAlt));

    // A key another program holds never reaches this window: the helper
    // catches the press while recording and hands it over.
    const KLHotKeyRecord before = storedRecord(KLHotKeyActions::kMenuCapture);
    KLHotKeyTextField *field = fieldOf(KLHotKeyActions::kMenuCapture);
    client.click(field->mapToGlobal(QPoint(10, field->height() / 2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 5000));
    // The event carries key code 38 with the same mask, the combination grabbed above.
    session->acceptHotKeyForEvent(platform::Event::keyEvent(platform::EventType::KeyDown, {}, kOptionCommand, 0,
                                                            nullptr, QStringLiteral("j"), QStringLiteral("j"), false,
                                                            kKeyCodeJ));
    // A refusal must leave both places as they were: the stored record and the text shown in the
    // field.
    EXPECT_EQ(storedRecord(KLHotKeyActions::kMenuCapture), before);
    EXPECT_EQ(fieldOf(KLHotKeyActions::kMenuCapture)->text(), before.shortcutString());
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_TRUE(alerts->alerts[0].informativeText.contains(QStringLiteral("X11 key grabs")));
}

TEST_F(PreferencesOnX11, EveryPaneAsTheUserSeesIt)
{
    // Tag 6 is left out: the session opens on it and the first test photographs it. The body of
    // this test has no expectations; its yield is the pictures.
    const QList<std::pair<int, QString>> panes = { { 1, QStringLiteral("general") }, { 2, QStringLiteral("capturing") }, { 3, QStringLiteral("record") }, { 4, QStringLiteral("export") }, { 5, QStringLiteral("sharing") }, { 7, QStringLiteral("security") } };
    for (const auto &[tag, name] : panes) {
        session->preferenceController()->switchToSelectedTab(tag);
        photograph(name);
    }
    KLPreferenceController &controller = *session->preferenceController();
    controller.switchToExportView();
    KLExportApplicationList &applications = controller.preferenceExportController().applicationList();
    // mid(0, 2) gives at most two entries and fewer where less is on offer, so the test does not
    // depend on what is installed.
    applications.addApplications(KLExportApplicationList::applicationsToOffer().mid(0, 2));
    photograph(QStringLiteral("export-applications"));
    applications.addApplication(window);
    photograph(QStringLiteral("export-add-application"));
    // The panel is looked up by object name and dismissed if it is there, so that it does not
    // cover the pictures that follow.
    if (QDialog *panel = window->findChild<QDialog *>(QStringLiteral("AddApplicationPanel")))
        panel->reject();

    controller.switchToSelectedTab(7);
    KLPreferenceDataPrivacyController &privacy = controller.dataPrivacyController();
    privacy.gotToManagePrivacy();
    photograph(QStringLiteral("security-manage"));
    privacy.gotToOptOutScreen();
    photograph(QStringLiteral("security-opt-out"));
    privacy.goToDownloadPage();
    // The address field is picked by the kind of request, and is filled after its page was opened
    // so that the picture shows it in use.
    privacy.emailField(kGDPRDownloadRequest)->setText(QStringLiteral("user@example.com"));
    photograph(QStringLiteral("security-download"));
    privacy.goToErasePage();
    photograph(QStringLiteral("security-erase"));
}
