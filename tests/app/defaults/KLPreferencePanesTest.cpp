/*
 * Works the preference panes one by one, without the window round them: controls are clicked or
 * filled in and the keys are read back from KLUserDefaults. What a pane is meant to load is stored
 * before its initialize call, or before construction for the export pane. Effects beyond the
 * defaults are caught by notification observers, registered services, recorded alerts and the
 * autostart entry on disk. Several signals are emitted by hand, because setting a widget's value
 * in code does not emit what a user's action would.
 */
#include "app/defaults/KLAudioDeviceRemoval.h"
#include "app/defaults/KLCapturingPreferences.h"
#include "app/defaults/KLCountDownField.h"
#include "app/defaults/KLGeneralPreferences.h"
#include "app/defaults/KLPreferenceExportController.h"
#include "app/defaults/KLRecordPreferences.h"
#include "shared/ui/KLCustomStepper.h"

#include "PreferencesTestSupport.h"
#include "app/defaults/KLLoginItemClient.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/system/AutostartEntry.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLUserDefaults.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(KLCapturingPreferences, EachCheckBoxStoresItsKeyInItsStoredForm)
{
    KLCapturingPreferences pane;
    pane.initializeCapturingPreferenceSettings();
    // The flag picks the expected value: true for a key kept as a bool, false for one kept as the
    // integer 1 or 0. The first click has to store the on value and the second the off value, so
    // each box must start unchecked.
    const QList<std::pair<QString, bool>> keys = {
        { QStringLiteral("CopyCaptureToClipBoard"), false },
        { QStringLiteral("PlayClickSound"), false },
        { QStringLiteral("ShowFlashLight"), false },
        { QStringLiteral("CaptureMousePointer"), false },
        { QStringLiteral("CaptureShadow"), false },
        { QStringLiteral("ShowKeyBoardTips"), false },
        { QStringLiteral("RememberLastSelection"), false },
        { QStringLiteral("ShowKelvanoAfterCapture"), false },
        { QStringLiteral("ScaleDownImage"), false },
        { QStringLiteral("MagnifierEnabledState"), true },
        { QStringLiteral("SaveWebArchiveState"), true },
    };
    for (const auto &[key, boolean] : keys) {
        QCheckBox *box = pane.checkBox(key);
        ASSERT_NE(box, nullptr) << key.toStdString();
        box->click();
        const QVariant stored = KLUserDefaults::objectForKey(key);
        EXPECT_EQ(stored, boolean ? QVariant(true) : QVariant(qint64(1))) << key.toStdString();
        box->click();
        EXPECT_EQ(KLUserDefaults::objectForKey(key), boolean ? QVariant(false) : QVariant(qint64(0)));
    }
}

// The pointer option as the session's grabber allows it: where the grabber
// cannot put the pointer in or leave it out, disabled with the reason.
TEST(KLCapturingPreferences, ThePointerOptionFollowsWhatTheGrabberCanDo)
{
    using platform::ScreenGrabber;
    const struct
    {
        const char *what;
        ScreenGrabber::Capabilities grabber;
        // An empty set of capabilities has a reason of its own, apart from that of a grabber which
        // takes rectangles but lacks kGrabsPointer.
        bool enabled;
        QString reason;
    } cases[] = {
        { "X11", ScreenGrabber::kGrabsRectangles | ScreenGrabber::kGrabsWindows | ScreenGrabber::kGrabsPointer, true, QString() },
        { "the desktop portal", ScreenGrabber::kGrabsRectangles, false,
          QStringLiteral("The desktop takes the screenshots here and decides itself whether they show the pointer.") },
        { "no grabber", {}, false, QStringLiteral("No screenshots can be taken in this session.") },
    };
    KLCapturingPreferences pane;
    pane.initializeCapturingPreferenceSettings();
    QCheckBox *box = pane.checkBox(QStringLiteral("CaptureMousePointer"));
    // One pane goes through all the cases, so each call has to replace the state, tool tip and
    // note left by the call before.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        pane.adaptToGrabber(c.grabber);
        EXPECT_EQ(box->isEnabled(), c.enabled);
        EXPECT_EQ(box->toolTip(), c.reason);
        EXPECT_EQ(pane.pointerNote()->text(), c.reason);
        // The pane is never shown here, so isVisible would be false in every case; isVisibleTo
        // asks whether the note would show once the pane does.
        EXPECT_EQ(pane.pointerNote()->isVisibleTo(pane.view()), !c.enabled);
    }
}

TEST(KLCapturingPreferences, ThePrefixIsCutAt128CharactersAndTheSampleFollowsTheNamingType)
{
    KLCapturingPreferences pane;
    pane.initializeCapturingPreferenceSettings();
    // Of 130 characters, 128 stay in both the field and the store. setText emits textChanged but
    // neither textEdited nor editingFinished, so storing cannot wait for the user to leave the
    // field.
    pane.prefixField()->setText(QString(130, QLatin1Char('x')));
    EXPECT_EQ(KLUserDefaults::stringForKey(QStringLiteral("PrefixFormat")), QString(128, QLatin1Char('x')));
    EXPECT_EQ(pane.prefixField()->text().size(), 128);

    pane.prefixField()->setText(QStringLiteral("Shot "));
    // With the numbered naming the sample is the prefix followed by 1, with the prefix's own
    // trailing space as the only gap.
    EXPECT_EQ(pane.exampleFormatField()->text(), QStringLiteral("Shot 1"));
    pane.appendTimeCheckBox()->click();
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("DocumentNameType")), 1);
    // The time comes from the clock, so only its shape is matched: date, underscore, time with
    // dashes, then AM or PM.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Shot \\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_(AM|PM)$"))
                    .match(pane.exampleFormatField()->text())
                    .hasMatch())
        << pane.exampleFormatField()->text().toStdString();
    // Clearing the prefix and clicking back to numbers leaves the number alone, with no space
    // before it.
    pane.prefixField()->clear();
    pane.appendTimeCheckBox()->click();
    EXPECT_EQ(pane.exampleFormatField()->text(), QStringLiteral("1"));
}

TEST(KLCapturingPreferences, TheCountdownStoresItsCorrectedValueAndTellsTheTopBar)
{
    KLCapturingPreferences pane;
    pane.initializeCapturingPreferenceSettings();
    int told = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kCountDownTimerChangedNotification, [&](const platform::Notification &) { ++told; });
    QLineEdit *field = pane.countDown()->field();
    field->clear();
    // The digits arrive one at a time: 2 is accepted, then 5 would make 25, above the top of 20,
    // and is refused.
    QTest::keyClicks(field, QStringLiteral("25"));
    EXPECT_EQ(field->text(), QStringLiteral("2"));
    // The field never has the focus here and so cannot lose it; the signal that commits the text
    // is emitted by hand.
    Q_EMIT field->editingFinished();
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("CountDowntimer")), 2);
    field->clear();
    // An empty field is committed as 1, not as 0 and not as the 2 stored before.
    Q_EMIT field->editingFinished();
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("CountDowntimer")), 1);
    pane.countDown()->setValue(6);
    pane.countDown()->stepper()->increment();
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("CountDowntimer")), 7);
    // The stepper stops at 20 and stores the value unchanged.
    pane.countDown()->setValue(20);
    pane.countDown()->stepper()->increment();
    EXPECT_EQ(pane.countDown()->field()->text(), QStringLiteral("20"));
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("CountDowntimer")), 20);
    // Two commits of the field and two steps of the stepper make four notices. The step at 20
    // counts although the value stays the same, and the two setValue calls add none.
    EXPECT_EQ(told, 4);
}

TEST(KLRecordPreferences, TheLoaderRepairsACountdownOutsideItsRangeAndTheControlsStoreTheirKeys)
{
    // The loader does not cut to the nearest end of the range: 25 becomes 3 just as 0 and 2 do.
    // The repaired value is written back too, so the store and the field agree. Note that 2 is too
    // low here, while the capturing countdown accepts it.
    for (const qint64 stored : { qint64(25), qint64(0), qint64(2) }) {
        KLUserDefaults::setInteger(stored, QStringLiteral("CountDowntimerForRecording"));
        KLRecordPreferences pane;
        pane.initializeRecordPreferenceSettings(0);
        EXPECT_EQ(pane.countDown()->value(), 3) << stored;
        EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("CountDowntimerForRecording")), 3);
    }
    KLRecordPreferences pane;
    // Stored before the initialize call, which is what reads them. 12 lies inside the range and so
    // comes through unrepaired.
    KLUserDefaults::setInteger(12, QStringLiteral("CountDowntimerForRecording"));
    KLUserDefaults::setInteger(30, QStringLiteral("kRecordFPS"));
    pane.initializeRecordPreferenceSettings(0);
    EXPECT_EQ(pane.countDown()->value(), 12);
    EXPECT_EQ(pane.framesPerSecondPopUp()->currentText(), QStringLiteral("30"));
    pane.framesPerSecondPopUp()->setCurrentIndex(pane.framesPerSecondPopUp()->findData(15));
    // setCurrentIndex does not emit activated, which a combo box keeps for a user's choice, so the
    // signal that leads to storing is sent by hand.
    Q_EMIT pane.framesPerSecondPopUp()->activated(pane.framesPerSecondPopUp()->currentIndex());
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("kRecordFPS")), 15);
    pane.scaleDownCheckBox()->click();
    EXPECT_EQ(KLUserDefaults::objectForKey(QStringLiteral("ScaleDownVideoRecording")), QVariant(true));
    // The countdown has to be off after loading, as the first click must enable it. The second
    // click on the same button disables it again, so the button toggles and is not held down by an
    // exclusive group.
    pane.recordAfterButton()->click();
    EXPECT_TRUE(pane.countDown()->isEnabled());
    pane.recordAfterButton()->click();
    EXPECT_FALSE(pane.countDown()->isEnabled());
    EXPECT_EQ(pane.codecField()->text(), QStringLiteral("H.264"));

    // The same pane is set up a second time with the other argument, which hides the frame rate
    // menu. isHidden reports an explicit hide, so it works although the pane is not on screen.
    pane.initializeRecordPreferenceSettings(1);
    EXPECT_TRUE(pane.framesPerSecondPopUp()->isHidden());
}

namespace {

// Gives each test a fresh general pane. The removal object declines every alert request it raises
// and does nothing in its second callback. It must be declared before the pane, because members
// are built in order of declaration and the pane's initializer uses it.
struct GeneralPane : ::testing::Test
{
    KLAudioDeviceRemoval removal { [](const KLAlertRequest &) { return false; }, [] {} };
    KLGeneralPreferences pane { removal };
};

} // namespace

TEST_F(GeneralPane, TheLoginSwitchWritesAndRemovesTheHelpersAutostartEntry)
{
    pane.initializeGeneralPreferenceSettings();
    const platform::AutostartEntry entry(KLLoginItemClient::helperEntryIdentifier());
    // An entry left from elsewhere would make the later checks meaningless, so the test stops here
    // if there is one.
    ASSERT_FALSE(entry.exists());
    pane.launchAtLoginCheckBox()->click();
    EXPECT_EQ(KLUserDefaults::integerForKey(kLaunchKelvanoLogin), 1);
    EXPECT_TRUE(entry.exists());
    pane.launchAtLoginCheckBox()->click();
    EXPECT_EQ(KLUserDefaults::integerForKey(kLaunchKelvanoLogin), 0);
    EXPECT_FALSE(entry.exists());

    // A change that leaves the stored value as it was touches nothing.
    KLUserDefaults::setInteger(1, kLaunchKelvanoLogin);
    // setChecked does not emit clicked, so the handler is called directly. With 1 stored and the
    // box checked it finds no difference, and the entry, removed by the click before, stays away.
    pane.launchAtLoginCheckBox()->setChecked(true);
    pane.launchKelvanoOnLogin();
    EXPECT_FALSE(entry.exists());
}

TEST_F(GeneralPane, TheStatusMenuItemFollowsItsSwitchExceptDuringARecording)
{
    preferencestest::RegisteredServices services;
    // Starting from 1, the first click switches the item off and the second on, which gives the
    // requests false, then true.
    KLUserDefaults::setInteger(1, QStringLiteral("ShowKelvanoIn"));
    pane.initializeGeneralPreferenceSettings();
    pane.showInMenuBarCheckBox()->click();
    pane.showInMenuBarCheckBox()->click();
    EXPECT_EQ(services.link->statusMenuRequests, (QList<bool> { false, true }));

    // During a recording the click still stores 0, but no third request goes out. The status is
    // shared by the whole process, so it is reset before later tests can see it.
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::RecordingSession);
    pane.showInMenuBarCheckBox()->click();
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::RecordingSession);
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("ShowKelvanoIn")), 0);
    EXPECT_EQ(services.link->statusMenuRequests.size(), 2);
}

TEST_F(GeneralPane, TheSideBarSideIsToldOncePerPassWithTheLastColumn)
{
    pane.initializeGeneralPreferenceSettings();
    QList<QVariantMap> told;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kToolsPositionChanged, [&](const platform::Notification &n) { told.append(n.userInfo); });
    pane.sideBarButton(1)->click();
    pane.sideBarButton(0)->click();
    pane.sideBarButton(1)->click();
    // Nothing is told while the clicks run: the notice waits for the event loop. The clicks 1, 0,
    // 1 are thereby gathered into one notice that carries the last column, 1.
    EXPECT_TRUE(told.isEmpty());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !told.isEmpty(); }));
    // A second notice would be due by now.
    QCoreApplication::processEvents();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], (QVariantMap { { kToolsPositionKey, qint64(1) } }));
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("ToolPosition")), 1);
}

TEST_F(GeneralPane, HidingTheDeviceOnQuitSwitchesTheOutputGuardOff)
{
    // The guard starts switched on, so that its box can be seen to go off. After the click the box
    // is disabled at once.
    KLUserDefaults::setBool(true, QStringLiteral("RunHelperDaemonAfterKelvanoQuit_v2"));
    pane.initializeGeneralPreferenceSettings();
    pane.hideDriverOnQuitCheckBox()->click();
    EXPECT_EQ(KLUserDefaults::objectForKey(QStringLiteral("HideDriverOnQuit_v3")), QVariant(true));
    EXPECT_FALSE(pane.runDaemonAfterQuitCheckBox()->isEnabled());
    // Loading again sets the boxes from the defaults, where HideDriverOnQuit_v3 is now true; the
    // guard comes up unchecked although it was stored as true at the start.
    pane.initializeGeneralPreferenceSettings();
    EXPECT_FALSE(pane.runDaemonAfterQuitCheckBox()->isChecked());
}

TEST_F(GeneralPane, TheLibraryFolderIsKeptOnlyWhenUsableAndShownByItsFolders)
{
    const auto alerts = testsupport::AlertRecorder::install();
    pane.initializeGeneralPreferenceSettings();
    QTemporaryDir folder;
    const QString chosen = QDir(folder.path()).filePath(QStringLiteral("Library"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    // The second argument tells whether the panel was accepted. With false, even a usable folder
    // is not stored.
    pane.openPanelDidEnd(chosen, false);
    // The space at the end belongs to the key, as does its spelling; a read without it would look
    // up another key.
    EXPECT_NE(KLUserDefaults::stringForKey(QStringLiteral("PackageLoaction ")), chosen);
    pane.openPanelDidEnd(chosen, true);
    EXPECT_EQ(KLUserDefaults::stringForKey(QStringLiteral("PackageLoaction ")), chosen);
    // The field shows the path as folder names joined by ▸, and the tool tip repeats the whole
    // text.
    EXPECT_TRUE(pane.downloadLocationField()->text().endsWith(QStringLiteral(" ▸ Library")));
    EXPECT_EQ(pane.downloadLocationField()->toolTip(), pane.downloadLocationField()->text());

    // A file is no folder to keep a library in.
    const QString unusable = QDir(folder.path()).filePath(QStringLiteral("notes.txt"));
    QFile file(unusable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The panel counts as accepted here, so it is the path itself that is refused: the folder
    // chosen before stays stored, and an alert follows. It is waited for through the event loop,
    // as it need not be there when the call returns.
    pane.openPanelDidEnd(unusable, true);
    EXPECT_EQ(KLUserDefaults::stringForKey(QStringLiteral("PackageLoaction ")), chosen);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !alerts->alerts.isEmpty(); }));
}

TEST(KLPreferenceExportController, FormatMenusStoreTheirCodesAndOnlyAUsableFolderIsKept)
{
    const auto alerts = testsupport::AlertRecorder::install();
    // The constructor selects each menu's entry from the store, so the code must be there before
    // the pane is built.
    KLUserDefaults::setInteger(3, QStringLiteral("DefaultMailingFormat"));
    KLPreferenceExportController pane;
    QComboBox *mail = pane.formatMenu(QStringLiteral("DefaultMailingFormat"));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->currentData().toInt(), 3);
    for (const QString &key : { QStringLiteral("DefaultDragOutFormat"), QStringLiteral("DefaultClipboardExportFormat"),
                                QStringLiteral("DefaultMailingFormat"), QStringLiteral("FileFormatForSaveToLocation") }) {
        QComboBox *menu = pane.formatMenu(key);
        // The entry is found by its stored code, not by its position in the menu. As activated is
        // not emitted by setCurrentIndex, it follows by hand.
        menu->setCurrentIndex(menu->findData(6));
        Q_EMIT menu->activated(menu->currentIndex());
        EXPECT_EQ(KLUserDefaults::integerForKey(key), 6) << key.toStdString();
    }

    QTemporaryDir folder;
    EXPECT_TRUE(pane.setSaveLocation(folder.path()));
    EXPECT_EQ(KLUserDefaults::stringForKey(QStringLiteral("SendToLocation")), folder.path());
    // A folder that does not exist is turned down with false, the earlier location stays, and the
    // single alert counted below belongs to this call; the successful one raised none.
    EXPECT_FALSE(pane.setSaveLocation(QDir(folder.path()).filePath(QStringLiteral("missing"))));
    EXPECT_EQ(KLUserDefaults::stringForKey(QStringLiteral("SendToLocation")), folder.path());
    EXPECT_EQ(alerts->alerts.size(), 1);

    pane.addPathItemsToPathControl();
    EXPECT_EQ(pane.pathControl()->text(), QFileInfo(folder.path()).fileName());
    // Once the folder is gone from the disk, updating keeps its name on show but disables the
    // control, so the user still sees which location was chosen.
    folder.remove();
    pane.updateExportUI();
    EXPECT_EQ(pane.pathControl()->text(), QFileInfo(folder.path()).fileName());
    EXPECT_FALSE(pane.pathControl()->isEnabled());
}

TEST(KLPreferenceExportController, OnlyInstalledMailProgramsCanBeChosen)
{
    // Desktop entries are looked up below XDG_DATA_HOME. It has to be set for this test, since an
    // empty value would make the path relative to the working directory.
    const QString applications = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("applications"));
    ASSERT_TRUE(QDir().mkpath(applications));
    // Opening with WriteOnly truncates, so writing the same id again replaces the entry. A failed
    // assertion inside the lambda leaves only the lambda, not the test.
    const auto writeEntry = [&applications](const char *id, const QByteArray &name, const QByteArray &mimeTypes) {
        QFile entry(QDir(applications).filePath(QString::fromLatin1(id)));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=" + name + "\nExec=mail %u\nMimeType=" + mimeTypes + "\n");
    };
    KLUserDefaults::setInteger(0, QStringLiteral("MailClient"));
    KLPreferenceExportController pane;
    // The items are needed to ask which rows are enabled, and a combo box offers that only through
    // its standard item model.
    const auto *model = qobject_cast<const QStandardItemModel *>(pane.mailClientMenu()->model());
    const auto enabledTags = [&] {
        // Refreshes the menu first, so that an entry just written is taken into account. The row
        // number serves as the tag.
        pane.updateExportUI();
        QList<int> tags;
        for (int tag = 0; tag < pane.mailClientMenu()->count(); ++tag) {
            if (model->item(tag)->isEnabled())
                tags.append(tag);
        }
        return tags;
    };
    // The first choice is whichever program the desktop opens mail addresses with.
    EXPECT_EQ(pane.mailClientMenu()->itemText(0), QStringLiteral("The desktop's mail program"));

    // A program of a listed name that takes no mailto: address cannot be given a message.
    writeEntry("thunderbird.desktop", "Thunderbird", "text/plain;");
    // Without any program that takes mailto: addresses, the desktop's own choice in row 0 is
    // disabled as well.
    EXPECT_EQ(enabledTags(), QList<int>());
    writeEntry("thunderbird.desktop", "Thunderbird", "x-scheme-handler/mailto;");
    EXPECT_EQ(enabledTags(), QList<int>({ 0, 7 }));
    // This program takes mail addresses but has no row in the menu, so it enables nothing further.
    writeEntry("org.example.Mailer.desktop", "Mailer", "x-scheme-handler/mailto;");
    EXPECT_EQ(enabledTags(), QList<int>({ 0, 7 }));
    // The refreshes changed only what can be chosen: the stored choice stays 0, even through the
    // time when row 0 was disabled.
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("MailClient")), 0);
}
