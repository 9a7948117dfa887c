// Export as PDF of library documents: their renderings with the
// annotations, a page each in the order given, and the failures told.
#include "DocumentTestSupport.h"
#include "ExportTestSupport.h"

#include "app/export/KLExportAsPdfAction.h"

#include "shared/appservices/KLMainLayout.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace documenttests;
using namespace exporttests;

namespace {

// Runs the export to its end; false when it did not end.
bool exportToPath(const QStringList &keys, const QString &path)
{
    // Held here until the wait is over, since the export goes on in the event loop after the call
    // that starts it has returned.
    const auto action = std::make_shared<KLExportAsPdfAction>();
    bool done = false;
    // Set before the export starts, so its end cannot be missed. The handler also runs after a
    // failed export: true from this function means ended, not succeeded.
    action->setCompletionHandler([&done] { done = true; });
    action->exportDocumentsToPath(keys, path);
    return testsupport::processEventsUntil([&] { return done; }, std::chrono::seconds(60));
}

} // namespace

TEST(KLExportAsPdfAction, EachDocumentIsAPageWithItsAnnotationsInTheOrderGiven)
{
    TestOrganizer organizer;
    const auto wide = annotatedCapture(organizer, QStringLiteral("Wide"), QSize(300, 120));
    const auto tall = annotatedCapture(organizer, QStringLiteral("Tall"), QSize(120, 300));
    // The wide capture is no longer in memory, so the export has to load it again from its folder,
    // while the tall one is still loaded.
    wide->unloadDocument();
    // Taken before the export from the document itself, with its annotations, as the measure for
    // the first page.
    const QImage expected = tall->documentImageOfType(1);
    const QString path = testsupport::pathInHome(QStringLiteral("Both.pdf"));
    // Given in the reverse of the order in which they were made, so pages sorted by age would not
    // pass.
    ASSERT_TRUE(exportToPath({ tall->documentKey(), wide->documentKey() }, path));

    ASSERT_EQ(pdfPageCount(path), 2);
    // Pages are counted from 1, so this is the wide capture.
    EXPECT_EQ(pdfPageSize(path, 2), QSizeF(800, 800));
    // A difference of 0 demands the same picture to the pixel; any lossy compression or scaling in
    // the PDF would show.
    EXPECT_EQ(largestDifference(pictureInPdf(path), expected), 0) << "the first page is the first document's";
}

TEST(KLExportAsPdfAction, ADocumentThatCannotBeReadIsToldAndLeavesNoFile)
{
    TestOrganizer organizer;
    const auto alerts = testsupport::AlertRecorder::install();
    const auto kept = annotatedCapture(organizer, QStringLiteral("Kept"));
    const auto gone = annotatedCapture(organizer, QStringLiteral("Gone"));
    gone->unloadDocument();
    // The document was unloaded first, so with its folder gone there is nothing left to draw it
    // from.
    ASSERT_TRUE(QDir(gone->documentPath()).removeRecursively());
    // A folder of its own, empty at the start, so anything found in it afterwards came from the
    // export.
    const QString folder = testsupport::pathInHome(QStringLiteral("unfinished"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The readable document comes first, so the failure is met with a good page already asked for,
    // and the whole file still has to be given up.
    ASSERT_TRUE(exportToPath({ kept->documentKey(), gone->documentKey() }, folder + QStringLiteral("/Both.pdf")));

    // Stops the test when there is no alert, because first() must not be called on an empty list.
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_TRUE(alerts->alerts.first().informativeText.contains(QStringLiteral("Gone")))
        << qPrintable(alerts->alerts.first().informativeText);
    // Hidden entries are listed too, so a temporary file left under a dotted name would be noticed
    // as well.
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST(KLExportAsPdfAction, IsForSelectedImagesInTheLibraryAndTheEditor)
{
    TestOrganizer organizer;
    const auto image = annotatedCapture(organizer, QStringLiteral("One"));
    struct Case
    {
        const char *name;
        qint64 layout;
        QStringList selected;
        bool enabled;
    };
    // The last row selects a key without a document behind it: a selection that is not empty does
    // not suffice, the document has to exist.
    const Case cases[] = {
        { "in the library", KLMainLayout::kOrganizerLayout, { image->documentKey() }, true },
        { "in the editor", KLMainLayout::kEditLayout, { image->documentKey() }, true },
        { "nothing selected", KLMainLayout::kOrganizerLayout, {}, false },
        { "the camera layout", KLMainLayout::kCameraLayout, { image->documentKey() }, false },
        { "a document no longer there", KLMainLayout::kOrganizerLayout, { QStringLiteral("Document404") }, false },
    };
    for (const Case &test : cases) {
        KLEngine::sharedEngine().setSelectedDocuments(test.selected);
        EXPECT_EQ(KLExportAsPdfAction::canExecuteExportAction(test.layout), test.enabled) << test.name;
    }
    // The shared engine keeps its selection beyond this test, so it is cleared for those that
    // follow.
    KLEngine::sharedEngine().setSelectedDocuments({});
}
