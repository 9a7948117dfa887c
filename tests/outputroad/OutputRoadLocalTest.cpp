// The output road on the user's own machine, with the real programs: a
// capture of the library exported through File > Export as a PNG file, as a
// PDF file through File > Export as PDF, printed to a PDF file, copied to
// the clipboard and dragged onto another program; each read back by another
// program (netpbm, poppler, xclip) and compared with the capture's pixels.

#include "OutputRoadSession.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/OtherProgramClipboard.h"
#include "testsupport/XKeysyms.h"

#include <QColor>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The pixels that differ between two pictures of one size; -1 when the sizes differ.
qsizetype differingPixels(const QImage &one, const QImage &other)
{
    if (one.size() != other.size())
        return -1;
    qsizetype differing = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x)
            differing += (one.pixel(x, y) & 0xffffff) != (other.pixel(x, y) & 0xffffff);
    }
    return differing;
}

bool isNear(QRgb pixel, QRgb colour, int tolerance = 12)
{
    return std::abs(qRed(pixel) - qRed(colour)) <= tolerance && std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance
        && std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance;
}

// Where the picture lies on a rendered page: the bounds of what is not white.
QRect pictureOnPage(const QImage &page)
{
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (!isNear(page.pixel(x, y), qRgb(255, 255, 255), 8))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The test picture's four colours at the middles of the quarters of where it lies.
void expectTheTestPictureIn(const QImage &page, const QRect &where)
{
    const QImage picture = OutputRoadSession::testPicture();
    for (const QPoint &quarter : { QPoint(1, 1), QPoint(3, 1), QPoint(1, 3), QPoint(3, 3) }) {
        const QPoint probe(where.left() + where.width() * quarter.x() / 4, where.top() + where.height() * quarter.y() / 4);
        const QPoint source(picture.width() * quarter.x() / 4, picture.height() * quarter.y() / 4);
        EXPECT_TRUE(isNear(page.pixel(probe), picture.pixel(source)))
            << "at " << probe.x() << "," << probe.y() << ": " << QColor(page.pixel(probe)).name().toStdString();
    }
}

// A PDF file of one page that shows the whole test picture, as poppler renders it.
void expectOnePageShowingTheTestPicture(const QString &pdf)
{
    EXPECT_EQ(OutputRoadSession::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    const QList<QImage> pages = OutputRoadSession::renderedPdf(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QImage picture = OutputRoadSession::testPicture();
    const QRect where = pictureOnPage(pages[0]);
    EXPECT_NEAR(double(where.width()) / where.height(), double(picture.width()) / picture.height(), 0.02);
    expectTheTestPictureIn(pages[0], where);
}

} // namespace

TEST(OutputRoadLocal, ACaptureLeavesAsPngAsPdfOnPaperThroughTheClipboardAndByDragWithItsPixels)
{
    OutputRoadSession session;
    ASSERT_TRUE(session.isReady());
    ASSERT_TRUE(session.desktop().publishAccessibleWidgets());
    session.beginStep(QStringLiteral("start"));
    ASSERT_TRUE(session.startWithTheTestPicture()) << qPrintable(session.mainOutput());
    const QImage picture = OutputRoadSession::testPicture();

    // File > Export (Ctrl+Shift+E): PNG, the format it offers first, into
    // the folder of the user's, where netpbm reads the capture's own pixels.
    session.beginStep(QStringLiteral("export-png"));
    const QString png = session.exportAsPng("road");
    ASSERT_FALSE(png.isEmpty());
    EXPECT_EQ(differingPixels(OutputRoadSession::decodedPng(png), picture), 0);

    // File > Export as PDF, the menu opened by the keyboard and its item
    // clicked where a screen reader finds it (Export… above it stays off
    // until the export before has ended, which may be after its file is
    // there): one square page of 800 points with the capture on it, as
    // poppler renders it.
    session.beginStep(QStringLiteral("export-pdf"));
    ASSERT_TRUE(session.openMenu(kXkF));
    session.saveScreenshot(QStringLiteral("file-menu"));
    ASSERT_TRUE(session.clickWidget({}, QStringLiteral("Export as PDF…"), QStringLiteral("menu item")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return session.dialogTitled("Export") != 0; }));
    session.saveScreenshot(QStringLiteral("export-pdf-dialog"));
    ASSERT_TRUE(session.saveThroughDialog("Export", "road"));
    const QString pdf = session.exportFolder() + QStringLiteral("/road.pdf");
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !OutputRoadSession::pdfInfo(pdf, QStringLiteral("Pages")).isEmpty(); }))
        << "the PDF dialog opened where the last export went";
    EXPECT_TRUE(OutputRoadSession::pdfInfo(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("800 x 800 pts")));
    expectOnePageShowingTheTestPicture(pdf);

    // File > Print… (Ctrl+P): the desktop's print dialog printing to a PDF
    // file, its path typed in the output file's field (Alt+F).
    session.beginStep(QStringLiteral("print"));
    ASSERT_TRUE(session.desktop().pressKeyUntil(
        kXkP, { kXkControlL }, [&] { return session.dialogTitled("Print") != 0; },
        std::chrono::seconds(5)));
    const xcb_window_t print = session.dialogTitled("Print");
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return session.windows().focusWindow() == print; }));
    session.windows().pressKey(kXkF, { kXkAltL });
    session.windows().pressKey(kXkA, { kXkControlL });
    const QString printed = session.exportFolder() + QStringLiteral("/printed.pdf");
    session.type(printed.toUtf8());
    session.saveScreenshot(QStringLiteral("print-dialog"), session.windows().rootRect(print));
    ASSERT_TRUE(session.confirmDialog("Print"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !OutputRoadSession::pdfInfo(printed, QStringLiteral("Pages")).isEmpty(); }))
        << "printed into the file typed";
    expectOnePageShowingTheTestPicture(printed);

    // Edit > Copy (Ctrl+C) in the library: another program finds the file,
    // the desktop's copied-files form and the picture itself.
    session.beginStep(QStringLiteral("copy"));
    session.windows().pressKey(kXkC, { kXkControlL });
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        return testsupport::OtherProgramClipboard::targets().contains(QStringLiteral("image/png"));
    }));
    const QStringList targets = testsupport::OtherProgramClipboard::targets();
    EXPECT_TRUE(targets.contains(QStringLiteral("text/uri-list"))) << targets.join(u' ').toStdString();
    EXPECT_TRUE(targets.contains(QStringLiteral("x-special/gnome-copied-files"))) << targets.join(u' ').toStdString();
    EXPECT_EQ(differingPixels(OutputRoadSession::decodedPng(testsupport::OtherProgramClipboard::data(QStringLiteral("image/png"))), picture), 0);
    const QStringList files = testsupport::OtherProgramClipboard::filesOfUriList(
        testsupport::OtherProgramClipboard::data(QStringLiteral("text/uri-list")));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(differingPixels(OutputRoadSession::decodedPng(files[0]), picture), 0) << files[0].toStdString();

    // Dragged out of the library onto another program's window, which gets
    // the capture's picture as a file.
    session.beginStep(QStringLiteral("drag-out"));
    const QStringList dropped = session.dragSelectionOntoAnotherProgram();
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(differingPixels(OutputRoadSession::decodedPng(dropped[0]), picture), 0) << dropped[0].toStdString();

    EXPECT_TRUE(session.quitMain()) << qPrintable(session.mainOutput());
}
