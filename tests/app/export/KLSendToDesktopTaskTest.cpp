// Send to desktop: the captures exported into the send-to folder beside what
// is there, and the folder's faults told before anything is written.
#include "DocumentTestSupport.h"
#include "ExportTestSupport.h"

#include "app/export/KLSendToDesktopTask.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/FileUtilities.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace documenttests;
using namespace exporttests;

namespace {

// Takes the place of the preference session: a request to open a pane is only noted in panes, so a
// test can tell which pane was asked for. The other overrides have no effect, and no session ever
// counts as running.
class RecordedPreferences : public KLPreferenceSession
{
public:
    void startSessionOnPane(quint64 pane) override { panes.append(pane); }
    void updateUI() override {}
    void setOverrideSystemDefaultState(qint64, bool) override {}
    bool isSessionRunning() const override { return false; }
    void resumeSession() override {}

    QList<quint64> panes;
};

// Gives each test two captures and a send-to folder named Desktop inside the test's home. The
// members are initialised before the constructor's body runs, so the alert recorder is in place
// and the folder's path known by the time the captures are made and the preference is set.
class KLSendToDesktopTaskTest : public testing::Test
{
protected:
    KLSendToDesktopTaskTest()
    {
        // Both captures bear the same title, so their exported file names collide with each other
        // as well as with a file already in the folder.
        for (int i = 0; i < 2; ++i)
            keys.append(annotatedCapture(organizer, QStringLiteral("Same"))->documentKey());
        QDir().mkpath(desktop);
        KLUserDefaults::setObject(desktop, QStringLiteral("SendToLocation"));
        KLAppServices::appServices().registerServiceObject(preferences, kPreferenceUISessionService);
    }
    // The registry is reached through a static accessor and not owned by the fixture, so the
    // recording session is taken out again before the next test registers its own.
    ~KLSendToDesktopTaskTest() override { KLAppServices::appServices().unregisterService(kPreferenceUISessionService); }

    // Runs the command to its end; how often its completion ran.
    int send(const QStringList &documents)
    {
        // Counted rather than flagged, so that a completion called twice in the same turn gives 2
        // and fails the callers' comparison with 1. If it is not called before the wait gives up,
        // the result is 0.
        int completions = 0;
        auto task = std::make_shared<KLSendToDesktopTask>();
        task->sendToDesktopWithCompletionHandler(documents, [&] { ++completions; });
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return completions > 0; }));
        return completions;
    }

    TestOrganizer organizer;
    QStringList keys;
    QString desktop = testsupport::pathInHome(QStringLiteral("Desktop"));
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    std::shared_ptr<RecordedPreferences> preferences = std::make_shared<RecordedPreferences>();
};

} // namespace

TEST_F(KLSendToDesktopTaskTest, TwoDocumentsOfOneNameGiveTwoFilesBesideTheUsersOwn)
{
    // The call yields something true when it fails, hence ASSERT_FALSE for a file that must have
    // been written.
    ASSERT_FALSE(platform::FileUtilities::writeNewFile(desktop + QStringLiteral("/Same.png"), "the user's own file"));
    EXPECT_EQ(send(keys), 1);
    EXPECT_TRUE(alerts->alerts.isEmpty());
    const QStringList names = QDir(desktop).entryList(QDir::Files, QDir::Name);
    // The user's file holds the plain name, so the two captures move on to 1 and 2. In name order
    // a space sorts before a full stop, which puts "Same 1.png" ahead of "Same.png".
    EXPECT_EQ(names, (QStringList { QStringLiteral("Same 1.png"), QStringLiteral("Same 2.png"), QStringLiteral("Same.png") }));
    QFile own(desktop + QStringLiteral("/Same.png"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("the user's own file"));
    EXPECT_EQ(decodedByImageMagick(desktop + QStringLiteral("/Same 1.png")).size(), QSize(160, 100));
}

TEST_F(KLSendToDesktopTaskTest, CapturesThatCouldNotBeWrittenAreToldBesideThoseThatWere)
{
    const auto broken = annotatedCapture(organizer, QStringLiteral("Broken"));
    // With the document's folder deleted and the document unloaded, the export has to go back to
    // the disk and finds nothing there.
    ASSERT_TRUE(QDir(broken->documentPath()).removeRecursively());
    broken->unloadDocument();
    EXPECT_EQ(send({ keys[0], broken->documentKey() }), 1);
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files), QStringList { QStringLiteral("Same.png") });
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts[0].messageText, QStringLiteral("Some captures could not be exported"));
}

// A folder that is gone, or one the user may not write into: the alert,
// which can open the export preferences, and nothing written.
TEST_F(KLSendToDesktopTaskTest, AFolderThatCannotBeUsedIsToldAndNothingIsWritten)
{
    ASSERT_TRUE(QDir(desktop).removeRecursively());
    // Answer 2 presses the alert's other button, which must lead to pane 4 of the preferences.
    alerts->answers = { 2 };
    EXPECT_EQ(send(keys), 1);
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts[0].messageText, QStringLiteral("The send-to folder cannot be found"));
    EXPECT_TRUE(alerts->alerts[0].informativeText.startsWith(QStringLiteral("The captures cannot be saved in \"") + desktop));
    EXPECT_EQ(alerts->alerts[0].otherButton, QStringLiteral("Open Preferences"));
    EXPECT_EQ(preferences->panes, QList<quint64> { 4 });
    // One document in place of two switches the alert's wording from "The captures" to "The
    // capture".
    EXPECT_EQ(send({ keys[0] }), 1);
    EXPECT_TRUE(alerts->alerts[1].informativeText.startsWith(QStringLiteral("The capture cannot be saved")));
    EXPECT_FALSE(QFileInfo::exists(desktop));

    const ReadOnlyFolder readOnly;
    // The check for a read-only folder comes last, so a skip here leaves the missing folder
    // already tested.
    if (readOnly.path().isEmpty())
        GTEST_SKIP() << "no read-only folder can be had here";
    KLUserDefaults::setObject(readOnly.path(), QStringLiteral("SendToLocation"));
    EXPECT_EQ(send(keys), 1);
    // The recorder is not cleared in this test: two alerts came from the missing folder and the
    // third is from this send.
    ASSERT_EQ(alerts->alerts.size(), 3);
    EXPECT_EQ(alerts->alerts[2].messageText, QStringLiteral("The send-to folder cannot be used"));
    EXPECT_TRUE(QDir(readOnly.path()).isEmpty());
}

TEST(KLSendToDesktopTask, OnlyAFolderNamedDesktopCountsAsTheDesktop)
{
    // Letter case and a closing slash make no difference, but the last part of the path must match
    // as a whole: "Desktop Pictures" only begins with the word and is refused.
    for (const auto &[path, desktop] : { std::pair { "/home/u/Desktop", true }, std::pair { "/home/u/desktop/", true },
                                         std::pair { "/home/u/Desktop Pictures", false }, std::pair { "/home/u/Pictures", false } })
        EXPECT_EQ(KLSendToDesktopTask::isDesktopFolder(QString::fromLatin1(path)), desktop) << path;
}
