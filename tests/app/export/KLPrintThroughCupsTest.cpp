// A print through CUPS: a job sent to a queue of a scheduler of the test's
// own arrives as the PDF of the page, with the picture and the text.
#include "DocumentTestSupport.h"
#include "ExportTestSupport.h"
#include "PrivatePrintServer.h"

#include "app/export/KLDocumentPrintRenderer.h"
#include "app/export/KLPrintInfo.h"

#include "shared/capturedocuments/KLImageDocument.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <QFileInfo>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace documenttests;
using namespace exporttests;

TEST(PrintThroughCups, AJobPrintedToAQueueArrivesAsThePdfOfThePage)
{
    const PrivatePrintServer server;
    if (!server.isRunning())
        GTEST_SKIP() << qPrintable(server.unavailableReason());
    // The program's CUPS client asks this server from now on.
    qputenv("CUPS_SERVER", server.address().toLatin1());
    TestOrganizer organizer;
    const auto document = annotatedCapture(organizer, QStringLiteral("Queued"), QSize(400, 300));
    KLPrintInfo info;
    info.printerName = server.queue();
    info.applyPrintSettings();
    QPrinter printer(QPrinter::HighResolution);
    info.configure(printer);
    ASSERT_EQ(printer.printerName(), server.queue()) << "the queue is one of CUPS's printers";
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    ASSERT_TRUE(KLDocumentPrintRenderer::print(*document, printer, info));
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return QFileInfo(server.outputFile()).size() > 0 && pdfPageCount(server.outputFile()) == 1; },
        std::chrono::seconds(60)))
        << "the job arrives; the scheduler's log is " << qPrintable(server.errorLog());
    const QSizeF page = pdfPageSize(server.outputFile());
    EXPECT_NEAR(page.width(), 595.28, 1.0);
    EXPECT_NEAR(page.height(), 841.89, 1.0);
    const ToolOutput drawn = runTool(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile"), QStringLiteral("-png"), server.outputFile(), testsupport::pathInHome(QStringLiteral("queued")) });
    ASSERT_EQ(drawn.exitCode, 0);
    const QImage shown = QImage(testsupport::pathInHome(QStringLiteral("queued.png"))).convertToFormat(QImage::Format_RGB32);
    const int left = int(std::lround((595.28 - 400) / 2));
    // The picture's light and dark bands where the page shows the canvas.
    const QRgb light = shown.pixel(left + 300, 10 + 100);
    const QRgb dark = shown.pixel(left + 300, 10 + 170);
    EXPECT_NEAR(qBlue(light), 240, 24);
    EXPECT_NEAR(qBlue(dark), 90, 24);
}
