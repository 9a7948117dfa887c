// PDF files of captures read back by Poppler's tools: square pages in the
// order of the data source, the pictures fitted and centred, embedded
// without loss, and nothing left behind by a write that failed.
#include "ExportTestSupport.h"

#include "shared/export/KLExportErrors.h"
#include "shared/export/KLPDFExporter.h"
#include "shared/export/KLPdfPage.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/graphics/ImageIO.h"

#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace exporttests;

namespace {

// A picture in four flat quadrants: red, green / blue, yellow (top row first).
QImage quadrants(QSize size)
{
    // The image starts with undefined pixels, so the four fills have to cover it completely. The
    // right and bottom quadrants therefore take what the halving leaves over: a width of 41 gives
    // 20 and 21.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
    return image;
}

// Holds a result per page rather than a bare image, so a test can place an error among good
// pictures and see what the exporter makes of it.
class Pictures : public KLPDFExporterDatasource
{
public:
    explicit Pictures(QList<platform::Result<QImage>> pictures) : mPictures(std::move(pictures)) {}
    qsizetype numberOfImages() override { return mPictures.size(); }
    platform::Result<QImage> imageAtIndex(qsizetype index) override { return mPictures.at(index); }

private:
    QList<platform::Result<QImage>> mPictures;
};

QString pdfFolder(const QString &name)
{
    const QString folder = testsupport::pathInHome(name);
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder;
}

// The returned error converts to true when the export failed, so a successful write is asserted
// with ASSERT_FALSE.
platform::Error write(const QString &path, QList<platform::Result<QImage>> pictures)
{
    const auto source = std::make_shared<Pictures>(std::move(pictures));
    return KLPDFExporter(path, source).createPdf();
}

// Each line of "pdfimages -list" after its header: the columns split.
QList<QStringList> listedImages(const QString &path)
{
    QList<QStringList> images;
    const QStringList lines = QString::fromUtf8(runTool(QStringLiteral("pdfimages"), { QStringLiteral("-list"), path }).output)
                                  .split(u'\n', Qt::SkipEmptyParts);
    // Two lines of output come before the first picture, the column names and a rule of dashes,
    // hence the start at 2. Output without pictures gives an empty list.
    for (qsizetype i = 2; i < lines.size(); ++i)
        images.append(lines.at(i).split(u' ', Qt::SkipEmptyParts));
    return images;
}

// Page `page` rendered by Poppler at 72 pixels per inch: one pixel a point.
QImage renderedPage(const QString &path, int page)
{
    const QString prefix = testsupport::pathInHome(QStringLiteral("page"));
    const QString number = QString::number(page);
    // The same number as first and last page limits the run to one page, and -singlefile keeps the
    // page number out of the file name, so the result is exactly the prefix plus ".png". Each call
    // writes over the picture of the call before.
    runTool(QStringLiteral("pdftoppm"), { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-singlefile"), path, prefix });
    // A rendering that failed gives a null image, which the caller's check of the size catches
    // before any pixel is read.
    return platform::ImageIO::read(prefix + QStringLiteral(".png")).valueOr(QImage());
}

} // namespace

TEST(KLPdfPage, LargePicturesAreFittedAndSmallOnesCentredAtTheirSize)
{
    struct Case
    {
        QSizeF extent;
        QRectF target;
    };
    // The page is 800 points square. 1600 × 1200 is halved to 800 × 600, leaving (800 - 600) / 2 =
    // 100 above; 1000 × 400 is scaled by 0.8 to 800 × 320, leaving 240. 400 × 300 isn't enlarged
    // and gets margins of 200 and 250. 800 × 800 is the limit where both rules agree.
    const Case cases[] = {
        { { 1600, 1200 }, { 0, 100, 800, 600 } },
        { { 400, 300 }, { 200, 250, 400, 300 } },
        { { 1000, 400 }, { 0, 240, 800, 320 } },
        { { 800, 800 }, { 0, 0, 800, 800 } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLPdfPage::targetRect(c.extent), c.target) << c.extent.width() << "x" << c.extent.height();
}

TEST(KLPDFExporter, OneSquarePagePerPictureWithThePixelsAsTheyAreAtTheirPlaces)
{
    const QString path = pdfFolder(QStringLiteral("pdf")) + QStringLiteral("/Captures.pdf");
    const QList<QSize> sizes = { { 1600, 1200 }, { 400, 300 }, { 1000, 400 } };
    QList<platform::Result<QImage>> pictures;
    for (const QSize &size : sizes)
        pictures.append(quadrants(size));
    ASSERT_FALSE(write(path, pictures));

    ASSERT_EQ(pdfPageCount(path), 3);
    const QList<QStringList> images = listedImages(path);
    ASSERT_EQ(images.size(), 3);
    // Pages count from 1 and the lists from 0. With one picture to a page, row page - 1 of the
    // listing belongs to this page.
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(pdfPageSize(path, page), QSizeF(800, 800)) << page;
        const QStringList &image = images.at(page - 1);
        // Columns 3 and 4 are the width and height in pixels and column 8 is the encoding, so a
        // shorter row must stop the test before they are read.
        ASSERT_GE(image.size(), 9);
        EXPECT_EQ(image.at(3).toInt(), sizes.at(page - 1).width()) << "embedded at its pixel size";
        EXPECT_EQ(image.at(4).toInt(), sizes.at(page - 1).height());
        EXPECT_EQ(image.at(8), QStringLiteral("image")) << "Flate, not " << qPrintable(image.at(8));
    }
    EXPECT_EQ(largestDifference(pictureInPdf(path), quadrants(sizes.first())), 0);

    // The second page: 400 × 300 centred, so its quadrants' centres lie 100
    // and 75 points in from the picture's corner at (200, 250) from the top.
    const QImage page = renderedPage(path, 2);
    ASSERT_EQ(page.size(), QSize(800, 800));
    EXPECT_EQ(page.pixelColor(300, 325), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(500, 325), QColor(Qt::green));
    EXPECT_EQ(page.pixelColor(300, 475), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(500, 475), QColor(Qt::yellow));
    EXPECT_EQ(page.pixelColor(100, 100), QColor(Qt::white)) << "nothing outside the picture";
}

TEST(KLPDFExporter, AFailedWriteIsAnErrorAndLeavesNoFile)
{
    const QString folder = pdfFolder(QStringLiteral("failed"));
    const QString path = folder + QStringLiteral("/Captures.pdf");
    const platform::Error lost = KLExportErrors::noImage(QStringLiteral("Lost"), QStringLiteral("it could not be read"));
    // The error comes second, after a picture that can be drawn, so the export fails when it has
    // already begun. The source's own error code must come through.
    EXPECT_EQ(write(path, { quadrants({ 40, 30 }), lost }).code(), lost.code()) << "a page without its picture";
    // Hidden entries are listed too, so a temporary file left beside the target would also fail
    // the check.
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    const ReadOnlyFolder closed;
    ASSERT_FALSE(closed.path().isEmpty());
    EXPECT_TRUE(write(closed.path() + QStringLiteral("/Captures.pdf"), { quadrants({ 40, 30 }) }));
    EXPECT_TRUE(QDir(closed.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    const SmallVolume volume(128 * 1024);
    // Skipping ends the test here, so this part stands last: the two failures above have been
    // checked even where such a volume can't be had.
    if (volume.path().isEmpty())
        GTEST_SKIP() << qPrintable(volume.unavailableReason());
    // Random pixels hardly compress. At three colour bytes each, 700 × 500 of them are 1,050,000
    // bytes, far beyond the volume's 131,072, whereas flat quadrants would shrink enough to fit.
    QImage noise(700, 500, QImage::Format_RGB32);
    // A fixed seed gives the same picture in every run.
    QRandomGenerator random(5);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);
    const platform::Error full = write(volume.path() + QStringLiteral("/Captures.pdf"), { noise });
    EXPECT_TRUE(KLExportErrors::isDiskFull(full)) << qPrintable(full.localizedDescription());
    EXPECT_TRUE(QDir(volume.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}
