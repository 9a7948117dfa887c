// Prepared movie exports run as one batch under the progress sheet: the
// paths of the movies written, the sheet's message and bar, Cancel on the
// sheet in the middle of a run, and an alert for every failure.
#include "DocumentTestSupport.h"
#include "MovieExportTestSupport.h"

#include "app/export/KLVideoExportAction.h"
#include "app/ui/KLProgressUIController.h"

#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/export/KLAVAssetExportSettings.h"
#include "shared/export/KLExportRequest.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

using namespace documenttests;
using namespace exporttests;

namespace {

class KLVideoExportActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mAlerts = testsupport::AlertRecorder::install();
        mFolder = testsupport::pathInHome(QStringLiteral("Movies"));
        QDir().mkpath(mFolder);
        mWindow.resize(600, 400);
        mWindow.show();
    }
    void TearDown() override { KLAlertPresenter::setSharedPresenter(nullptr); }

    std::shared_ptr<KLMovieDocument> edited(const QString &name, int frames = 3 * kClipRate)
    {
        return libraryRecording(mOrganizer, name, cutAndAnnotate, frames);
    }
    std::shared_ptr<KLExportRequest> request(const std::shared_ptr<KLMovieDocument> &movie, const QString &path)
    {
        auto made = std::make_shared<KLExportRequest>(movie, path, QStringLiteral("mp4"));
        made->setVideoExportedFileType(QFileInfo(path).suffix());
        made->setVideoPreset(KLAVAssetExportSettings::kPreset640x480);
        return made;
    }
    QString destination(const QString &name) const { return mFolder + u'/' + name; }

    // Starts the run; `whileRunning` is asked at each turn of the event loop
    // until the run has ended.
    std::optional<QStringList> run(const KLVideoExportAction::Requests &requests,
                                   const std::function<void(KLVideoExportAction &)> &whileRunning = {})
    {
        // Those of the library's first readings of the movies are not the run's.
        mAlerts->alerts.clear();
        mAction = std::make_shared<KLVideoExportAction>(&mWindow);
        mAction->setExportRequests(requests);
        bool ended = false;
        std::optional<QStringList> reported;
        mAction->handleExportWithCompletionHandler([&](const std::optional<QStringList> &paths) {
            reported = paths;
            ended = true;
        });
        EXPECT_TRUE(testsupport::processEventsUntil(
            [&] {
                if (!ended && whileRunning)
                    whileRunning(*mAction);
                return ended;
            },
            std::chrono::seconds(180)));
        return reported;
    }

    TestOrganizer mOrganizer;
    std::shared_ptr<testsupport::AlertRecorder> mAlerts;
    std::shared_ptr<KLVideoExportAction> mAction;
    QString mFolder;
    QWidget mWindow;
};

} // namespace

// Three movies: the exporting message, a bar of three that never runs past
// the movies done, and the three paths in order.
TEST_F(KLVideoExportActionTest, ThreeMoviesAreReportedInOrderUnderOneSheet)
{
    const auto movie = edited(QStringLiteral("Lecture"));
    const QStringList paths { destination("One.mp4"), destination("Two.mov"), destination("Three.m4v") };
    double highest = 0.0;
    bool barRanAhead = false;
    const auto reported = run({ request(movie, paths[0]), request(movie, paths[1]), request(movie, paths[2]) },
                              [&](KLVideoExportAction &action) {
                                  KLProgressUIController *sheet = action.progressUIController();
                                  if (!sheet)
                                      return;
                                  EXPECT_EQ(sheet->progressType(), KLVideoExportAction::kExportingProgressType);
                                  EXPECT_EQ(sheet->maxValue(), 3.0);
                                  const auto done = std::count_if(paths.cbegin(), paths.cend(), [](const QString &path) { return QFile::exists(path); });
                                  // Within the movie being written, and at its end only once all are.
                                  const double value = sheet->currentValue();
                                  barRanAhead = barRanAhead || value > double(done) + 1.0 + 1e-9 || (value >= 3.0 - 1e-9 && done < 3);
                                  highest = std::max(highest, sheet->currentValue());
                              });
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(*reported, paths);
    EXPECT_FALSE(barRanAhead) << "the bar counts the movies written";
    EXPECT_GT(highest, 1.0);
    EXPECT_EQ(mAction->progressUIController(), nullptr) << "the sheet is gone";
    EXPECT_TRUE(mAlerts->alerts.isEmpty());
}

// Movies exported into a movie's import folder in the library add to a project.
TEST_F(KLVideoExportActionTest, ExportsIntoTheLibrarysImportFolderShowTheAddToProjectMessage)
{
    const auto movie = edited(QStringLiteral("Lecture"));
    const QString import = mOrganizer.videosPath() + QStringLiteral("/Project.pixmosa/Import");
    QDir().mkpath(import);
    int type = 0;
    const auto reported = run({ request(movie, import + QStringLiteral("/Clip.mp4")) }, [&](KLVideoExportAction &action) {
        if (action.progressUIController())
            type = action.progressUIController()->progressType();
    });
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(type, KLVideoExportAction::kAddingToProjectProgressType);
}

// Cancel on the sheet while the second of three renders: the first movie
// only, and nothing of the second left behind.
TEST_F(KLVideoExportActionTest, CancelOnTheSheetDuringTheSecondMovieReportsTheFirst)
{
    const auto shortMovie = edited(QStringLiteral("Short"));
    const auto longMovie = edited(QStringLiteral("Long"), 120 * kClipRate);
    const QStringList paths { destination("One.mp4"), destination("Two.mp4"), destination("Three.mp4") };
    bool cancelled = false;
    const auto reported = run({ request(shortMovie, paths[0]), request(longMovie, paths[1]), request(shortMovie, paths[2]) },
                              [&](KLVideoExportAction &action) {
                                  KLProgressUIController *sheet = action.progressUIController();
                                  if (!cancelled && sheet && sheet->currentValue() > 1.01) {
                                      sheet->cancelProcessing();
                                      cancelled = true;
                                  }
                              });
    ASSERT_TRUE(cancelled);
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(*reported, QStringList { paths[0] });
    EXPECT_EQ(QDir(mFolder).entryList(QDir::Files | QDir::Hidden), QStringList { "One.mp4" });
    EXPECT_TRUE(mAlerts->alerts.isEmpty());
}

// Every failure is told, the movies that were written reported all the same.
TEST_F(KLVideoExportActionTest, EveryFailureIsToldAndTheMoviesWrittenAreReported)
{
    const auto good = edited(QStringLiteral("Good"));
    // Open, as in the editor, with its recording gone.
    const auto missing = edited(QStringLiteral("Missing"));
    ASSERT_TRUE(KLDocumentSerializeService::sharedService()->loadDocumentSynchronously(missing));
    ASSERT_TRUE(QFile::remove(missing->moviePath()));
    const QString mediaMissing = QStringLiteral("A media file of the movie's project is missing. Put it back in its place and try again.");
    struct Case
    {
        const char *name;
        std::function<KLVideoExportAction::Requests()> requests;
        QStringList written; // empty: nullopt
        QString alertText;   // empty: the error's own description
    };
    const Case cases[] = {
        { "missing media alone", [&] { return KLVideoExportAction::Requests { request(missing, destination("Missing.mp4")) }; }, {}, mediaMissing },
        { "missing media with a good movie",
          [&] { return KLVideoExportAction::Requests { request(missing, destination("Missing.mp4")), request(good, destination("Good.mp4")) }; },
          { destination("Good.mp4") },
          mediaMissing },
        { "a folder that is not there", [&] { return KLVideoExportAction::Requests { request(good, destination("Gone/Good.mp4")) }; }, {}, QString() },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const auto reported = run(test.requests());
        EXPECT_EQ(reported.has_value(), !test.written.isEmpty());
        if (reported) {
            EXPECT_EQ(*reported, test.written);
        }
        ASSERT_EQ(mAlerts->alerts.size(), 1);
        EXPECT_EQ(mAlerts->alerts.first().messageText, QStringLiteral("The movie cannot be exported"));
        if (!test.alertText.isEmpty()) {
            EXPECT_EQ(mAlerts->alerts.first().informativeText, test.alertText);
        } else {
            EXPECT_TRUE(mAlerts->alerts.first().informativeText.contains(QStringLiteral("Good.mp4")))
                << qPrintable(mAlerts->alerts.first().informativeText);
        }
        for (const QString &file : test.written)
            QFile::remove(file);
    }
    KLDocumentSerializeService::sharedService()->unloadDocument(missing);
}
