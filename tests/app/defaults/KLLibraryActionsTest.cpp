/*
 * Drives creating, choosing and migrating a library package, and the pane that opens the sheets
 * for it, inside a temporary folder. The fixture points KLAppInfo's package location at a name in
 * that folder, and the tests compare this shared value before and after an action. Restart
 * questions go to a recorder that answers with a preset bool, refusals land in the installed alert
 * recorder, and a counter follows the completion callbacks. Which of these moved tells an agreed
 * switch from a declined one and from a refused path.
 */
#include "app/defaults/KLAudioDeviceRemoval.h"
#include "app/defaults/KLChooseLibraryAction.h"
#include "app/defaults/KLCreateLibraryAction.h"
#include "app/defaults/KLGeneralPreferences.h"

#include "PreferencesTestSupport.h"
#include "shared/appservices/KLAppInfo.h"
#include "testsupport/AlertRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A library switch that records what was asked and whether the program restarted.
struct SwitchRecorder
{
    KLLibrarySwitch librarySwitch()
    {
        // Both lambdas capture the recorder itself, so it must outlive the action built from this
        // switch. The answer is read when the question is asked, which lets a test change it
        // between two calls on one action.
        return KLLibrarySwitch(
            [this](const KLAlertRequest &request) {
                questions.append(request);
                return answer;
            },
            [this] { ++restarts; });
    }
    bool answer = true;
    QList<KLAlertRequest> questions;
    int restarts = 0;
};

class KLLibraryActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with paths in
        // an invalid folder.
        ASSERT_TRUE(folder.isValid());
        // The location is static state that outlives the fixture, so it is set anew for each test.
        // Current is only a path here; no such folder is created.
        KLAppInfo::updatePackageLocation(folder.filePath(QStringLiteral("Current.") + KLAppInfo::packageExtension()));
    }
    QString package(const QString &name) const
    {
        // Builds a path and touches nothing on disk. A test that needs the package to exist has to
        // create it with mkpath.
        return folder.filePath(name + QLatin1Char('.') + KLAppInfo::packageExtension());
    }

    QTemporaryDir folder;
    SwitchRecorder recorder;
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    int completions = 0;
};

TEST_F(KLLibraryActionsTest, ANewLibraryIsStoredAndTheProgramRestartsOnlyWhenTheUserAgrees)
{
    KLCreateLibraryAction action(recorder.librarySwitch());
    const QString current = KLAppInfo::packageLocation();

    // Declining must leave both the stored location and the completion untouched.
    recorder.answer = false;
    action.createLibraryAtPath(package(QStringLiteral("Trips")), [&] { ++completions; });
    EXPECT_EQ(KLAppInfo::packageLocation(), current);
    EXPECT_EQ(completions, 0);

    // Same action, same path: the only difference from the first call is the answer, so the
    // changed location, the completion and the restart all follow from it.
    recorder.answer = true;
    action.createLibraryAtPath(package(QStringLiteral("Trips")), [&] { ++completions; });
    EXPECT_EQ(KLAppInfo::packageLocation(), package(QStringLiteral("Trips")));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(recorder.restarts, 1);
    ASSERT_EQ(recorder.questions.size(), 2);
    EXPECT_EQ(recorder.questions[1].defaultButton, QStringLiteral("Restart Now"));

    // Trips is already the current location by now, so the third call asks nothing: questions stay
    // at 2 while completions go from 1 to 2.
    action.createLibraryAtPath(package(QStringLiteral("Trips")), [&] { ++completions; });
    EXPECT_EQ(completions, 2) << "the library in use needs no restart";
    EXPECT_EQ(recorder.questions.size(), 2);
    EXPECT_TRUE(alerts->alerts.isEmpty());
}

TEST_F(KLLibraryActionsTest, ALibraryWhereNoFolderCanBeMadeIsRefusedAndMissingFoldersAreMade)
{
    // A regular file blocks folder creation. The first path below needs notes.txt as a parent
    // folder, the second is the file itself, and each must raise one alert before the restart
    // question comes up.
    QFile file(folder.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    KLCreateLibraryAction action(recorder.librarySwitch());
    const QString current = KLAppInfo::packageLocation();
    for (const QString &path : QStringList { file.fileName() + QStringLiteral("/New.") + KLAppInfo::packageExtension(),
                                             file.fileName() })
        action.createLibraryAtPath(path, [&] { ++completions; });
    EXPECT_EQ(alerts->alerts.size(), 2);
    EXPECT_TRUE(recorder.questions.isEmpty());
    EXPECT_EQ(KLAppInfo::packageLocation(), current);
    EXPECT_EQ(completions, 0);

    // Neither missing nor deeper exists yet, so the whole chain has to be made. The recorder's
    // default answer of true then lets the switch go through.
    const QString deeper = folder.filePath(QStringLiteral("missing/deeper/New.") + KLAppInfo::packageExtension());
    action.createLibraryAtPath(deeper, [&] { ++completions; });
    EXPECT_TRUE(QFileInfo(deeper).isDir());
    EXPECT_EQ(KLAppInfo::packageLocation(), deeper);
    EXPECT_EQ(completions, 1);
}

TEST_F(KLLibraryActionsTest, TheEnteredNameGetsTheLibraryExtension)
{
    const QString extension = KLAppInfo::packageExtension();
    // A plain name becomes a folder with the package of the same name inside it, while a name that
    // already has the extension is kept as entered. Trips.2024 shows that some other suffix counts
    // as part of the name and is not replaced.
    const QList<std::pair<QString, QString>> names = {
        { QStringLiteral("/p/Trips"), QStringLiteral("/p/Trips/Trips.") + extension },
        { QStringLiteral("/p/Trips.") + extension, QStringLiteral("/p/Trips.") + extension },
        { QStringLiteral("/p/Trips.2024"), QStringLiteral("/p/Trips.2024/Trips.2024.") + extension },
    };
    for (const auto &[entered, package] : names)
        EXPECT_EQ(KLCreateLibraryAction::packagePathForEnteredName(entered), package) << entered.toStdString();
}

TEST_F(KLLibraryActionsTest, OnlyAnExistingLibraryPackageCanBeChosen)
{
    // Both folders exist and differ in the extension, while Missing below has the extension but no
    // folder. Each refused case thus fails on one condition alone.
    const QString trips = package(QStringLiteral("Trips"));
    const QString plain = folder.filePath(QStringLiteral("Pictures"));
    ASSERT_TRUE(QDir().mkpath(trips) && QDir().mkpath(plain));
    KLChooseLibraryAction action(recorder.librarySwitch());
    const QString current = KLAppInfo::packageLocation();

    struct Case
    {
        QString path;
        bool accepted;
        // A running total, since the alert recorder is not emptied between cases: 0 after the
        // cancelled sheet, 1 after the plain folder, 2 after the missing package. Reordering the
        // cases changes the expected numbers.
        int alerts;
    };
    const QList<Case> refused = {
        { trips, false, 0 },
        { plain, true, 1 },
        { package(QStringLiteral("Missing")), true, 2 },
    };
    for (const Case &c : refused) {
        action.executeChooseLibraryaction(c.path, c.accepted, [&] { ++completions; });
        EXPECT_EQ(alerts->alerts.size(), c.alerts) << c.path.toStdString();
    }
    EXPECT_EQ(KLAppInfo::packageLocation(), current);
    EXPECT_TRUE(recorder.questions.isEmpty());

    // The three refused cases already ran the completion three times; this accepted one makes it
    // four.
    action.executeChooseLibraryaction(trips, true, [&] { ++completions; });
    EXPECT_EQ(KLAppInfo::packageLocation(), trips);
    EXPECT_EQ(recorder.restarts, 1);
    EXPECT_EQ(completions, 4) << "the completion runs in every case";
}

TEST_F(KLLibraryActionsTest, TheGeneralPaneOpensEachSheetAndCountsCreatedLibraries)
{
    preferencestest::RegisteredServices services;
    KLAudioDeviceRemoval removal([](const KLAlertRequest &) { return false; }, [] {});
    KLGeneralPreferences pane(removal);
    pane.createNewLibrary();
    // The panel is looked up by object name right after the call, so opening the sheet must return
    // at once instead of blocking until the dialog closes.
    auto *create = pane.view()->window()->findChild<QFileDialog *>(QStringLiteral("CreateLibraryPanel"));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(pane.lastLibrarySheet(), 0);
    create->reject();

    pane.chooseExistingLibrary();
    auto *choose = pane.view()->window()->findChild<QFileDialog *>(QStringLiteral("ChooseLibraryPanel"));
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(pane.lastLibrarySheet(), 1);
    choose->reject();

    // Exactly one event afterwards also shows that opening and cancelling the two sheets recorded
    // nothing.
    pane.createLibraryCount();
    ASSERT_EQ(services.usage->events.size(), 1);
    EXPECT_EQ(services.usage->events[0].first, QStringLiteral("Pixmosa-Library Action"));
    EXPECT_EQ(services.usage->events[0].second,
              (QVariantMap { { QStringLiteral("Create Library Action"), QStringLiteral("Create Library Count") } }));
}

TEST_F(KLLibraryActionsTest, AnEarlierLibraryIsMigratedFirstAndTheNewPackageBecomesTheLibrary)
{
    preferencestest::RegisteredServices services;
    const QString earlier = folder.filePath(QStringLiteral("KelvanoLibrary.libKelvano"));
    const QString migrated = package(QStringLiteral("Migrated"));
    ASSERT_TRUE(QDir().mkpath(earlier) && QDir().mkpath(migrated));
    QString answer;
    QStringList migrations;
    // Stands in for the migration and finishes synchronously. The answer is captured by reference:
    // still null on the first run, the migrated package on the second.
    KLChooseLibraryAction action(recorder.librarySwitch(), [&](const QString &path, std::function<void(const QString &)> done) {
        migrations.append(path);
        done(answer);
    });
    const QString current = KLAppInfo::packageLocation();

    // Given up: nothing changes, nothing is asked.
    action.executeChooseLibraryaction(earlier, true, [&] { ++completions; });
    EXPECT_EQ(KLAppInfo::packageLocation(), current);
    EXPECT_TRUE(recorder.questions.isEmpty());

    answer = migrated;
    action.executeChooseLibraryaction(earlier, true, [&] { ++completions; });
    EXPECT_EQ(migrations, (QStringList { earlier, earlier }));
    EXPECT_EQ(KLAppInfo::packageLocation(), migrated);
    EXPECT_EQ(recorder.restarts, 1);
    // The completion ran for the abandoned migration as well as the finished one, yet both runs
    // together leave a single usage event.
    EXPECT_EQ(completions, 2);
    ASSERT_EQ(services.usage->events.size(), 1);
    EXPECT_EQ(services.usage->events[0].second,
              (QVariantMap { { QStringLiteral("Choose Library Action"), QStringLiteral("Choose-Kelvano-Library Count") } }));
}

TEST_F(KLLibraryActionsTest, TheChooseSheetNotesTheMigrationOnlyWhileAnEarlierLibraryIsSelected)
{
    QWidget window;
    KLChooseLibraryAction action(recorder.librarySwitch());
    action.showChooseLibraryWindowForWindow(
        &window, [&] { ++completions; }, KLChooseLibraryAction::Offer::EarlierLibrary);
    auto *panel = window.findChild<QFileDialog *>(QStringLiteral("ChooseLibraryPanel"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(action.accessoryView(), nullptr);
    // The expected values alternate, so a note stuck on or off fails. None of these paths is
    // created, so the selection is judged by its name, and Old.libKelvano shows that the extension
    // decides, not the base name.
    const QList<std::pair<QString, bool>> selections = {
        { folder.filePath(QStringLiteral("KelvanoLibrary.libKelvano")), true },
        { package(QStringLiteral("Trips")), false },
        { folder.filePath(QStringLiteral("Old.libKelvano")), true },
        { folder.filePath(QStringLiteral("Pictures")), false },
    };
    for (const auto &[selected, shown] : selections) {
        // Emitting the dialog's own signal replaces a user's click on an entry.
        Q_EMIT panel->currentChanged(selected);
        // isVisibleTo asks whether the note would show if the panel were shown, so the check does
        // not depend on the panel being on screen.
        EXPECT_EQ(action.accessoryView()->isVisibleTo(panel), shown) << qPrintable(selected);
    }
    panel->reject();
    // Cancelling the sheet still runs the completion, once.
    EXPECT_EQ(completions, 1);
}

} // namespace
