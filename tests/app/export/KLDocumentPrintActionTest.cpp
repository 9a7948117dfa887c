// Printing: the document drawn onto a printer's PDF (read back by poppler),
// fitted on one page within its margins or over several at its natural
// size, the options page, and the command around the dialog.
#include "DocumentTestSupport.h"
#include "ExportTestSupport.h"
#include "ShownLayout.h"

#include "app/export/KLDocumentPrintAction.h"
#include "app/export/KLDocumentPrintRenderer.h"
#include "app/export/KLPrintInfo.h"
#include "app/export/KLPrintPanelAcessoryController.h"

#include "shared/annotations/KLTextObject.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/graphics/ImageIO.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace documenttests;
using namespace exporttests;

namespace {

// The same blue as the text colour set in captureWithText, where it is written as fractions of
// one; the pixel count of the first test finds the annotation only while the two agree.
const QColor kTextColour(0, 0, 255);
// Written into the annotation and later looked for in what pdftotext reads, so it has to stay on
// one line of the page for the search to find it whole.
const QString kPrintedWords = QStringLiteral("Printed words");

// A capture of `size` with the text annotation in blue at its top left.
std::shared_ptr<KLImageDocument> captureWithText(TestOrganizer &organizer, QSize size)
{
    // The light ground, the dark band and the blue text are far enough apart in colour for a drawn
    // page to be checked by sampling single pixels.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(200, 220, 240));
    QPainter painter(&picture);
    // The band starts at half the height and is 40 rows deep: in a capture 300 high it covers rows
    // 150 to 189, so a sample at row 100 is light and one at row 170 is dark.
    painter.fillRect(0, size.height() / 2, size.width(), 40, QColor(40, 60, 90));
    // Painting has to be finished before the picture is handed on to be saved as a capture.
    painter.end();
    const auto document = savedCapture(organizer, picture, QStringLiteral("Printed"));
    auto text = std::make_shared<KLTextObject>();
    text->textAttributes().setFontName(QStringLiteral("DejaVuSans"));
    text->textAttributes().setFontSize(24);
    text->textAttributes().setAlignment(0);
    text->textAttributes().setTextColor(platform::Color { 0, 0, 1, 1 });
    // The point is the middle of the text box, with the height counted from the bottom: a box of
    // 240 by 40 around it spans 10 to 250 across and 10 to 50 down from the top, where the first
    // test counts blue pixels.
    text->moveToLocation(QPointF(130, size.height() - 30));
    text->setSize(QSizeF(240, 40));
    text->setText(kPrintedWords);
    text->setTextDrawingMode(KLTextObject::kDisplayMode);
    const std::shared_ptr<KLDrawableObject> annotation = text;
    document->addAnnotation(annotation);
    return document;
}

// Prints the documents into one PDF in the test's home and returns its path. The path comes back
// even when printing fails, so a caller learns of a failure from the expectation here and from
// what it then reads.
QString printToPdf(const QList<const KLImageDocument *> &documents, const KLPrintInfo &info, const QString &name)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = testsupport::pathInHome(name);
    printer.setOutputFileName(path);
    // The page layout and the other settings reach the printer here, so this has to come before
    // print, which gets the same information again for the pagination.
    info.configure(printer);
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a function
    // that returns a path.
    EXPECT_TRUE(KLDocumentPrintRenderer::print(documents, printer, info));
    return path;
}

QString printToPdf(const KLImageDocument &document, const KLPrintInfo &info, const QString &name)
{
    return printToPdf(QList<const KLImageDocument *> { &document }, info, name);
}

// The first page as poppler draws it, at 72 pixels an inch: a pixel a point.
QImage pageAtPoints(const QString &pdf)
{
    // With -singlefile pdftoppm adds no page number, so the picture is always page.png and a later
    // call overwrites it. The image is therefore loaded before this function returns.
    const QString prefix = testsupport::pathInHome(QStringLiteral("page"));
    const ToolOutput drawn = runTool(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix });
    EXPECT_EQ(drawn.exitCode, 0);
    // A picture that could not be loaded stays a null image through the conversion, which the size
    // check of the first test catches before it reads pixels.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Compares channel by channel, with the limit included: at the default of 24 a red of 200 accepts
// 176 to 224. The slack absorbs small changes of colour between the canvas and the drawn page.
bool near(QRgb pixel, const QColor &colour, int tolerance = 24)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance
        && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Counts matches with a wider tolerance of 60, so that many softened edges of letters count too.
// The light ground of the captures stays out, its red of 200 being far from the text's 0. The area
// has to lie within the image.
int pixelsNear(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    // The last row and column of a QRect belong to it, hence the inclusive bounds: 40 rows from 20
    // end at 59.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += near(image.pixel(x, y), colour, 60) ? 1 : 0;
    return count;
}

// A4 without margins in the layout itself. The pages the tests read keep 10 points free on each
// side, which leaves 575.28 by 821.89 of 595.28 by 841.89. Unless a test changes the pagination,
// the canvas is fitted on one page.
KLPrintInfo defaultInfo()
{
    KLPrintInfo info;
    info.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    info.applyPrintSettings();
    return info;
}

} // namespace

// Fitted, a capture lies on one A4 page inside the 10-point margins,
// centred across; its picture and its annotations are where they are on
// the canvas, and the text annotation is text.
TEST(KLDocumentPrintRenderer, ACaptureFitsOnOneA4PageCentredWithinTheMarginsAndItsTextStaysText)
{
    TestOrganizer organizer;
    const auto document = captureWithText(organizer, QSize(400, 300));
    const QString pdf = printToPdf(*document, defaultInfo(), QStringLiteral("fitted.pdf"));
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const QSizeF page = pdfPageSize(pdf);
    EXPECT_NEAR(page.width(), 595.28, 0.5);
    EXPECT_NEAR(page.height(), 841.89, 0.5);
    const QImage shown = pageAtPoints(pdf);
    // At a pixel a point the page of 595.28 by 841.89 becomes 595 by 842. The test stops here on
    // any other size, because the samples below rest on this scale.
    ASSERT_EQ(shown.size(), QSize(595, 842));
    // The canvas keeps its size (it fits) and is centred across, 10 points down.
    const int left = int(std::lround((595.28 - 400) / 2));
    // The left edge is (595.28 - 400) / 2 = 97.64, rounded to 98. The sample lies 200 points
    // further, at the middle of the canvas, and 100 rows below its top, above the dark band.
    EXPECT_TRUE(near(shown.pixel(left + 200, 10 + 100), QColor(200, 220, 240)));
    EXPECT_TRUE(near(shown.pixel(left + 200, 10 + 170), QColor(40, 60, 90)));
    EXPECT_TRUE(near(shown.pixel(5, 5), Qt::white)) << "the margin is blank";
    // Four pixels outside the left edge, enough to keep clear of the rounding of 97.64 to 98; a
    // canvas set against the margin would colour this pixel.
    EXPECT_TRUE(near(shown.pixel(left - 4, 100), Qt::white)) << "beside the canvas";
    // The rectangle is the text box moved by the canvas's place on the page. A count is used
    // because the exact pixels depend on how the letters are drawn.
    EXPECT_GT(pixelsNear(shown, QRect(left + 10, 10 + 10, 240, 40), kTextColour), 40) << "the blue text where it was placed";
    // The dash sends the text to standard output. Letters drawn as a picture or as outlines would
    // look the same on the page but give pdftotext nothing to find.
    const ToolOutput text = runTool(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    EXPECT_TRUE(QString::fromUtf8(text.output).contains(kPrintedWords)) << text.output.constData();
}

TEST(KLDocumentPrintRenderer, ALargeCaptureIsScaledDownOntoOnePageAndATallOneSpreadsOverSeveralAtItsNaturalSize)
{
    TestOrganizer organizer;
    const auto large = captureWithText(organizer, QSize(3000, 2000));
    const QString fitted = printToPdf(*large, defaultInfo(), QStringLiteral("large.pdf"));
    EXPECT_EQ(pdfPageCount(fitted), 1);
    const QImage page = pageAtPoints(fitted);
    // 3000 points scaled into the 575 of the printable width.
    EXPECT_TRUE(near(page.pixel(12, 20), QColor(200, 220, 240)));
    // The right edge of the printable area is at about 585, so this pixel is inside it by two;
    // together with the one at 12 it shows that the canvas fills the whole width.
    EXPECT_TRUE(near(page.pixel(583, 20), QColor(200, 220, 240)));
    // The scale is 575.28 / 3000, about 0.192, which makes the 2000 rows about 383 points high.
    // From the margin at 10 the canvas ends near 393, and row 413 is blank paper.
    EXPECT_TRUE(near(page.pixel(300, 10 + 383 + 20), Qt::white)) << "below the scaled canvas";

    const auto tall = captureWithText(organizer, QSize(300, 2000));
    KLPrintInfo natural = defaultInfo();
    // Both directions are set to natural size. The 300 points of width fit in 575.28, so the pages
    // differ in height alone.
    natural.horizontalPagination = KLPrintInfo::kAutoPagination;
    natural.verticalPagination = KLPrintInfo::kAutoPagination;
    const QString paginated = printToPdf(*tall, natural, QStringLiteral("tall.pdf"));
    // 2000 / 821.89 is about 2.43, so two full pages and a third, partly filled one are needed.
    EXPECT_EQ(pdfPageCount(paginated), 3) << "2000 points on pages of 822";
    // The same division asked of the renderer directly, without a printer: three pages at natural
    // size and one when fitted.
    EXPECT_EQ(KLDocumentPrintRenderer::pages(QSizeF(300, 2000), QSizeF(575.28, 821.89), natural).size(), 3);
    EXPECT_EQ(KLDocumentPrintRenderer::pages(QSizeF(300, 2000), QSizeF(575.28, 821.89), defaultInfo()).size(), 1);
}

// Several captures print one after another, each from a page of its own.
TEST(KLDocumentPrintRenderer, SeveralCapturesPrintInOrderEachFromANewPage)
{
    TestOrganizer organizer;
    const auto small = captureWithText(organizer, QSize(400, 300));
    const auto tall = captureWithText(organizer, QSize(300, 2000));
    KLPrintInfo natural = defaultInfo();
    natural.horizontalPagination = KLPrintInfo::kAutoPagination;
    natural.verticalPagination = KLPrintInfo::kAutoPagination;
    // The list holds plain pointers, so the shared pointers above have to live until the print has
    // ended. The first capture is listed twice and is printed twice.
    const QString pdf = printToPdf({ small.get(), tall.get(), small.get() }, natural, QStringLiteral("several.pdf"));
    EXPECT_EQ(pdfPageCount(pdf), 1 + 3 + 1);
    // The small capture takes page 1, the tall one pages 2 to 4 and the repeated one page 5.
    // Reading from page 5 on keeps the words of the earlier captures from satisfying the check.
    const ToolOutput text = runTool(QStringLiteral("pdftotext"), { QStringLiteral("-f"), QStringLiteral("5"), pdf, QStringLiteral("-") });
    EXPECT_TRUE(QString::fromUtf8(text.output).contains(kPrintedWords)) << "the last page begins the last capture";
}

TEST(KLPrintPanelAcessoryController, ItsTwoChoicesSetThePaginationOfThePrintInformation)
{
    KLPrintInfo info = defaultInfo();
    // Set to the opposite of what the controller is expected to choose, so the check below shows
    // that it writes its first choice into the information rather than taking over what was there.
    info.horizontalPagination = KLPrintInfo::kAutoPagination;
    KLPrintPanelAcessoryController accessory;
    // The controller works on this very object, through its address; being declared first, the
    // information also outlives the controller.
    accessory.setRepresentedObject(&info);
    EXPECT_EQ(accessory.selectedTag(), 1) << "the canvas fitted to the paper";
    EXPECT_EQ(info.horizontalPagination, KLPrintInfo::kFitPagination);
    EXPECT_EQ(accessory.localizedSummaryItem().second, QStringLiteral("Scale canvas to fit paper size"));
    // Tag 0 is the natural size and tag 1 the fitted canvas. One choice changes both directions,
    // which is why both are checked.
    accessory.scaleTypeAction(0);
    EXPECT_TRUE(accessory.horizontalPagination());
    EXPECT_TRUE(accessory.verticalPagination());
    EXPECT_EQ(info.verticalPagination, KLPrintInfo::kAutoPagination);
    EXPECT_EQ(accessory.localizedSummaryItem(),
              (QPair<QString, QString>(QStringLiteral("Canvas Scaling"), QStringLiteral("Natural pagination"))));
}

// Print is there for one image outside the capture layouts and the crop;
// its dialog carries the options page, and its completion runs once,
// after a cancel too.
TEST(KLDocumentPrintAction, IsForTheImagesSelectedAndEndsOnceAlsoWhenCancelled)
{
    TestOrganizer organizer;
    const auto image = annotatedCapture(organizer, QStringLiteral("One"));
    const auto other = annotatedCapture(organizer, QStringLiteral("Two"));
    // Stands in for the main window's layout. The action finds it through the service registry, so
    // changing its two fields is enough to move the program to another layout or into the crop.
    auto layout = std::make_shared<ShownLayout>();
    KLAppServices::appServices().registerServiceObject(layout, kMainLayoutService);
    struct Case
    {
        const char *name;
        qint32 layout;
        bool cropping;
        QStringList selected;
        bool enabled;
    };
    // Two selected images are enabled just as one is. Cropping turns the command off in the
    // editor's layout, which enables it otherwise, so the layout alone does not decide.
    const Case cases[] = {
        { "one image in the library", KLMainLayout::kOrganizerLayout, false, { image->documentKey() }, true },
        { "one image in the editor", KLMainLayout::kEditLayout, false, { image->documentKey() }, true },
        { "two images", KLMainLayout::kOrganizerLayout, false, { image->documentKey(), other->documentKey() }, true },
        { "nothing", KLMainLayout::kOrganizerLayout, false, {}, false },
        { "cropping", KLMainLayout::kEditLayout, true, { image->documentKey() }, false },
        { "the camera layout", KLMainLayout::kCameraLayout, false, { image->documentKey() }, false },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        layout->layout = test.layout;
        layout->cropping = test.cropping;
        // The selection belongs to the shared engine and stays from one case to the next, so every
        // case sets it, the empty one included.
        KLEngine::sharedEngine().setSelectedDocuments(test.selected);
        EXPECT_EQ(KLDocumentPrintAction::shouldEnable(), test.enabled);
    }

    // The last case left the camera layout behind, in which the command is disabled; the state has
    // to be put right before the action is run.
    layout->layout = KLMainLayout::kOrganizerLayout;
    layout->cropping = false;
    KLEngine::sharedEngine().setSelectedDocuments({ image->documentKey() });
    QWidget window;
    KLPrintInfo printInfo;
    auto action = std::make_shared<KLDocumentPrintAction>(printInfo, &window);
    int ended = 0;
    action->executeWithCompletionHandler([&ended] { ++ended; });
    // The dialog opens from the event loop, not within the call above, so the test waits for it
    // before looking inside.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return action->printPanel() != nullptr; }));
    EXPECT_NE(action->printPanel()->findChild<KLPrintPanelAcessoryController *>(), nullptr);
    action->printPanel()->reject();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return ended > 0; }));
    // One more round of events gives a second call of the handler the chance to show; the wait
    // above ends at the first.
    QCoreApplication::processEvents();
    EXPECT_EQ(ended, 1);

    KLEngine::sharedEngine().setSelectedDocuments({});
    auto nothing = std::make_shared<KLDocumentPrintAction>(printInfo, &window);
    nothing->executeWithCompletionHandler([&ended] { ++ended; });
    // No events are processed between the call and this check, so the count goes from 1 to 2 only
    // if the handler runs within the call itself.
    EXPECT_EQ(ended, 2) << "nothing selected: at once";
    // The registry outlives this test; without this the layout made here would still be found by
    // the tests that follow.
    KLAppServices::appServices().unregisterService(kMainLayoutService);
}
