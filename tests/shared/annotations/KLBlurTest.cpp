#include "AnnotationTestSupport.h"

#include "shared/annotations/KLBlur.h"

#include "platform/graphics/BlurFilters.h"
#include "platform/graphics/GeometryFilters.h"

#include <QFont>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

namespace {

using annotationtest::readAnnotations;
using annotationtest::container;
using annotationtest::RecordingLayer;
using annotationtest::writeAnnotations;

// Where the secret lies on the canvas (y up) of the screenshot below.
const QRectF kSecretRect(40, 60, 320, 80);

// A screenshot of 400 × 200 with a line of small text in the middle, the
// kind of thing a blur hides before a picture is shared.
QImage screenshotWithText()
{
    QImage picture(400, 200, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(50, 70, 300, 20), Qt::AlignLeft, QStringLiteral("password: hunter2 PIN 4711"));
    painter.drawText(QRect(50, 92, 300, 20), Qt::AlignLeft, QStringLiteral("iban DE89 3704 0044 0532 0130 00"));
    return picture;
}

// The mean difference in grey of pixels side by side inside a pixel
// rectangle: the fine detail along a line of text that tells one letter from
// the next (a motion blur along the line keeps the lines' outlines, which
// tell nothing).
double detailEnergy(const QImage &image, const QRect &area)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0.0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar *row = grey.constScanLine(y);
        for (int x = area.left(); x < area.right(); ++x) {
            sum += std::abs(row[x] - row[x + 1]);
            ++count;
        }
    }
    return sum / count / 255.0;
}

// The text's pixel rectangle in the bitmap (y down).
const QRect kTextPixels(50, 70, 300, 42);

QImage drawnWith(const QImage &picture, const std::function<void()> &drawBlur)
{
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(picture.width(), picture.height());
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        platform::GraphicsContext::current()->drawImage(picture, QRectF(0, 0, picture.width(), picture.height()));
        drawBlur();
    }
    return bitmap->makeImage();
}

std::shared_ptr<KLBlur> blurOver(const QRectF &rect, qint32 type, double intensity)
{
    std::shared_ptr<KLBlur> blur = KLBlur::withRect(KLDrawableObject::unitRectAtOrigin());
    blur->moveToLocation(rect.center());
    blur->setSize(rect.size());
    blur->setBlurType(type);
    blur->setBlurIntensity(intensity);
    return blur;
}

// At the lowest intensity every kind leaves the text of the screenshot with
// less than a fifth of its detail, in the editor and in the export alike
// (the text itself carries about 0.08; pixellating, the weakest, leaves an
// eighth of it).
TEST(KLBlur, EveryKindHidesTextAtTheLowestIntensityOnEveryPath)
{
    const QImage picture = screenshotWithText();
    const double original = detailEnergy(picture, kTextPixels);
    ASSERT_GT(original, 0.05);
    constexpr double kHidden = 0.2;
    for (const qint32 type : { KLBlur::kBoxBlur, KLBlur::kGaussianBlur, KLBlur::kMotionBlur, KLBlur::kPixellate }) {
        SCOPED_TRACE(type);
        const std::shared_ptr<KLBlur> blur = blurOver(kSecretRect, type, 0.0);
        const QImage still = drawnWith(picture, [&] { blur->drawBlurForImage(picture); });
        EXPECT_LT(detailEnergy(still, kTextPixels), kHidden * original);
        const KLBlur::Snapshot snapshot = blur->snapshot();
        const QImage exported = drawnWith(picture, [&] { KLBlur::drawOfflineBlur(snapshot, picture); });
        EXPECT_LT(detailEnergy(exported, kTextPixels), kHidden * original);
        // Outside its rectangle the picture stays as it was.
        EXPECT_EQ(still.pixelColor(10, 10), QColor(Qt::white));
        EXPECT_EQ(still.copy(0, 0, 400, 30), picture.copy(0, 0, 400, 30));
    }
}

// The export draws on its own thread from a snapshot, while the editor goes
// on changing the blur: the frame shows the blur as it was when taken.
TEST(KLBlur, TheExportDrawsFromItsSnapshotOnAnotherThread)
{
    const QImage picture = screenshotWithText();
    const std::shared_ptr<KLBlur> blur = blurOver(kSecretRect, KLBlur::kPixellate, 20.0);
    const KLBlur::Snapshot snapshot = blur->snapshot();
    const QImage expected = drawnWith(picture, [&] { KLBlur::drawOfflineBlur(snapshot, picture); });
    QImage exported;
    std::thread exporter([&] { exported = drawnWith(picture, [&] { KLBlur::drawOfflineBlur(snapshot, picture); }); });
    for (int step = 0; step < 50; ++step) {
        blur->setBlurType(step % 4);
        blur->setBlurIntensity(step);
        blur->moveBy({ 1, 0 });
    }
    exporter.join();
    EXPECT_EQ(exported, expected);
}

TEST(KLBlur, StrengthsOfTheTwoPaths)
{
    struct Case
    {
        qint32 type;
        double intensity;
        double scale;
        std::optional<double> still;
        std::optional<double> frame;
    };
    const Case cases[] = {
        { KLBlur::kBoxBlur, 0, 1, 10, 10 },
        { KLBlur::kBoxBlur, 100, 1, 100, 100 },
        // A frame 1280 wide is blurred at half size.
        { KLBlur::kBoxBlur, 50, 0.5, 50, 27.5 },
        { KLBlur::kMotionBlur, 0, 1, 10, 10 },
        { KLBlur::kGaussianBlur, 0, 1, 20, 20 },
        { KLBlur::kGaussianBlur, 100, 1, 100, 60 },
        { KLBlur::kPixellate, 0, 1, 5, 5 },
        { KLBlur::kPixellate, 40, 1, 40, 43 },
        { 4, 50, 1, std::nullopt, std::nullopt },
        { -1, 50, 1, std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.intensity);
        EXPECT_EQ(KLBlur::stillStrength(c.type, c.intensity), c.still);
        EXPECT_EQ(KLBlur::frameStrength(c.type, c.intensity, c.scale), c.frame);
    }
}

// Only the neighbourhood the filter reaches is filtered, and the part comes
// out as the blur of the whole picture would give it.
TEST(KLBlur, TheBlurredAreaMatchesTheWholePictureBlurred)
{
    QImage noise(300, 200, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, 0xff000000u | (random.generate() & 0xffffffu));
    const QRect area(60, 40, 150, 90);
    for (const qint32 type : { KLBlur::kBoxBlur, KLBlur::kGaussianBlur, KLBlur::kMotionBlur, KLBlur::kPixellate }) {
        SCOPED_TRACE(type);
        const QImage whole = platform::filters::crop(KLBlur::applyBlur(type, noise, 12.0), area);
        const QImage part = KLBlur::blurArea(type, noise, area, 12.0);
        ASSERT_EQ(part.size(), area.size());
        int worst = 0;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x) {
                const QRgb a = whole.pixel(x, y);
                const QRgb b = part.pixel(x, y);
                worst = std::max({ worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                   std::abs(qBlue(a) - qBlue(b)) });
            }
        EXPECT_LE(worst, 1);
    }
}

TEST(KLBlur, AnUnknownKindOrAnAreaOffThePictureDrawsNothing)
{
    const QImage picture = screenshotWithText();
    const QImage plain = drawnWith(picture, [] {});
    for (const qint32 type : { 4, -1 }) {
        const std::shared_ptr<KLBlur> blur = blurOver(kSecretRect, type, 50.0);
        EXPECT_EQ(drawnWith(picture, [&] { blur->drawBlurForImage(picture); }), plain);
        EXPECT_EQ(drawnWith(picture, [&] { KLBlur::drawOfflineBlur(blur->snapshot(), picture); }), plain);
        EXPECT_TRUE(KLBlur::applyBlur(type, picture, 10).isNull());
    }
    const std::shared_ptr<KLBlur> outside = blurOver({ 500, 300, 50, 50 }, KLBlur::kBoxBlur, 50.0);
    EXPECT_EQ(drawnWith(picture, [&] { outside->drawBlurForImage(picture); }), plain);
    // Without a picture of its own, the annotation pass draws nothing.
    const std::shared_ptr<KLBlur> blur = blurOver(kSecretRect, KLBlur::kBoxBlur, 50.0);
    EXPECT_EQ(drawnWith(picture, [&] { blur->drawInRect({}); }), plain);
}

// A movie frame wider than the frame width is blurred scaled down and still
// hides the text when it is drawn back at full size.
TEST(KLBlur, AWideFrameIsBlurredScaledDownAndDrawnAtFullSize)
{
    const QImage small = screenshotWithText();
    const QImage frame = small.scaled(small.size() * 4);
    const QRectF secret(kSecretRect.topLeft() * 4, kSecretRect.size() * 4);
    const std::shared_ptr<KLBlur> blur = blurOver(secret, KLBlur::kGaussianBlur, 0.0);
    const QImage drawn = drawnWith(frame, [&] { blur->drawBlurForFrame(frame); });
    const QRect text(kTextPixels.topLeft() * 4, kTextPixels.size() * 4);
    EXPECT_LT(detailEnergy(drawn, text), 0.2 * detailEnergy(frame, text));
    EXPECT_EQ(drawn.pixelColor(10, 10), QColor(Qt::white));
}

TEST(KLBlur, KindAndIntensityChangesUndoAndRedraw)
{
    const auto undo = std::make_shared<KLUndoManager>();
    const auto layer = std::make_shared<RecordingLayer>();
    const std::shared_ptr<KLBlur> blur = blurOver(kSecretRect, KLBlur::kBoxBlur, 10.0);
    blur->initWithLayer(layer, layer);
    blur->setCurrentUndoManager(undo);
    blur->setDirty(false);
    blur->setBlurType(KLBlur::kPixellate);
    EXPECT_TRUE(blur->dirty());
    EXPECT_FALSE(layer->rects.isEmpty());
    undo->undo();
    EXPECT_EQ(blur->blurType(), KLBlur::kBoxBlur);
    blur->setBlurIntensity(30.0);
    undo->undo();
    EXPECT_EQ(blur->blurIntensity(), 10.0);
    EXPECT_EQ(blur->bindableKeyPaths().mid(blur->bindableKeyPaths().size() - 2),
              (QStringList { QStringLiteral("blurType"), QStringLiteral("blurIntensity") }));
    blur->setValueForKey(QStringLiteral("blurType"), 2);
    EXPECT_EQ(blur->blurType(), KLBlur::kMotionBlur);
}

const QString kBlurElement = QStringLiteral(
    "<Annotation ClassName=\"KLBlur\" ToolId=\"1009\"><AnnotationProperty Shape_Location=\"{200, 100}\" "
    "Shape_Size=\"{320, -80}\" Shape_RotationAngle=\"0\" LockState=\"0\" kBlurIntensityKey=\"12.5\" "
    "kBlurTypeKey=\"3\"><BezierPath kElementCount=\"5\"><kPathElements kElementType=\"0\" kPoint1=\"{-0.5, -0.5}\"/>"
    "<kPathElements kElementType=\"1\" kPoint1=\"{0.5, -0.5}\"/><kPathElements kElementType=\"1\" "
    "kPoint1=\"{0.5, 0.5}\"/><kPathElements kElementType=\"1\" kPoint1=\"{-0.5, 0.5}\"/>"
    "<kPathElements kElementType=\"3\"/></BezierPath></AnnotationProperty></Annotation>");

TEST(KLBlur, ReadsAndWritesItsElement)
{
    const QList<std::shared_ptr<KLDrawableObject>> read = readAnnotations(container(kBlurElement));
    ASSERT_EQ(read.size(), 1);
    const auto blur = std::dynamic_pointer_cast<KLBlur>(read.first());
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->blurType(), KLBlur::kPixellate);
    EXPECT_EQ(blur->blurIntensity(), 12.5);
    EXPECT_EQ(blur->toolId(), QStringLiteral("1009"));
    EXPECT_EQ(blur->transformedPath().bounds(), QRectF(40, 60, 320, 80));
    EXPECT_EQ(blur->rotateKnobs(), KLDrawableObject::kNoRotation);
    const QByteArray written = writeAnnotations(read);
    EXPECT_EQ(readAnnotations(written).size(), 1);
    EXPECT_TRUE(written.contains("kBlurIntensityKey=\"12.5\" kBlurTypeKey=\"3\""));
    EXPECT_TRUE(written.contains("Shape_Size=\"{320, -80}\""));

    // A document without the two keys holds a box blur of intensity 0,
    // which still hides at the lowest strength.
    QString bare = kBlurElement;
    bare.remove(QStringLiteral(" kBlurIntensityKey=\"12.5\" kBlurTypeKey=\"3\""));
    const auto plain = std::dynamic_pointer_cast<KLBlur>(readAnnotations(container(bare)).value(0));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->blurType(), KLBlur::kBoxBlur);
    EXPECT_EQ(plain->blurIntensity(), 0.0);
}

TEST(KLBlur, CopiesCarryPathKindAndIntensity)
{
    const std::shared_ptr<KLBlur> blur = blurOver(kSecretRect, KLBlur::kGaussianBlur, 33.0);
    const auto copy = std::dynamic_pointer_cast<KLBlur>(blur->copyWithZone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->blurType(), KLBlur::kGaussianBlur);
    EXPECT_EQ(copy->blurIntensity(), 33.0);
    EXPECT_EQ(copy->transformedPath().bounds(), kSecretRect);
    EXPECT_FALSE(blur->supportsCopy());
    EXPECT_TRUE(blur->pointHitsPath(kSecretRect.center()));
    EXPECT_FALSE(blur->pointHitsPath({ 10, 10 }));
    EXPECT_TRUE(blur->rectHitsPath({ 30, 50, 20, 20 }));
}

} // namespace
