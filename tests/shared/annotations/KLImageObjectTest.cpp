/*
 * Checks picture objects from their placement on the canvas, through the edits made on them, to
 * the file they are saved in. A test typically builds an object, changes it through its setters,
 * and examines the result as a transform, as pixels drawn into a bitmap, or as an image read back
 * from a temporary folder. Strokes, masks and clips are given in the picture's own pixels, counted
 * upwards from its lower left corner, while locations and sizes are canvas units. The file tests
 * depend on order: imagePath() needs both a folder and an accepted name before it yields a path to
 * write to.
 */
#include "AnnotationTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCanvasPicture.h"
#include "shared/annotations/KLStyledImageObject.h"

#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using annotationtest::colourAt;

// An image object whose eraser strokes the test sets, as the eraser tool does.
class ErasedImage : public KLImageObject
{
public:
    // Appends to the inherited list directly, so no undo step is recorded and nothing is
    // converted: the path and its line width must already be in picture pixels.
    void addEraserStroke(const platform::BezierPath &pathInPixels) { mEraserPaths.append(pathInPixels); }
};

QImage solid(const QSize &size, const QColor &colour)
{
    // QImage leaves new pixels uninitialised, so the fill has to come before any use. The format
    // has an alpha channel, which erased parts need in order to become transparent.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Builds an object whose frame is centred on the given point and shows one pixel per canvas unit.
// A 100 × 80 picture centred on (50, 40) therefore has its lower left corner on the origin, and
// pixel coordinates equal canvas coordinates until a test moves or resizes it.
std::shared_ptr<ErasedImage> picture(const QImage &image, const QPointF &centre)
{
    auto made = std::make_shared<ErasedImage>();
    // The shape is the unit square around the origin; location and size place it later, so neither
    // depends on the picture's dimensions.
    made->setPath(platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin()));
    made->initializeShapeWithRect(KLDrawableObject::unitRectAtOrigin());
    made->setImage(image);
    made->moveToLocation(centre);
    // The size is taken from the pixel count, not from the resolution: a 40 × 40 picture at 144
    // dots per inch still gets a frame of 40 × 40 units here.
    made->setSize(image.size());
    return made;
}

TEST(KLImageObject, PicturesMadeForDocumentsAreLockedThoseReadAreNot)
{
    // The factory locks what it makes, whereas an object constructed directly and given its
    // layers, as below, stays unlocked. Null layers are enough for this state.
    EXPECT_TRUE(KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin())->isLocked());
    auto read = std::make_shared<KLImageObject>();
    read->initWithLayer(nullptr, nullptr);
    EXPECT_FALSE(read->isLocked());
    EXPECT_EQ(read->imageType(), KLImageObject::kDefaultImage);
}

// Pixel (0, 0) lies on the frame's lower left corner taken down to whole
// points, and the picture fills the frame.
TEST(KLImageObject, TheImageTransformStartsOnAWholePoint)
{
    // A frame of 100 × 50 around (10.7, 20.3) has its corner at (-39.3, -4.7). Rounding down gives
    // (-40, -5), also for negative values, where cutting off the fraction would give (-39, -4).
    std::shared_ptr<ErasedImage> made = picture(solid({ 200, 100 }, Qt::red), { 10.7, 20.3 });
    made->setSize({ 100, 50 });
    const platform::AffineTransform transform = made->imageTransform();
    EXPECT_EQ(transform.transformPoint({ 0, 0 }), QPointF(-40, -5));
    // The far corner is the shifted origin plus the full frame size, (-40 + 100, -5 + 50), so the
    // shift doesn't stretch the picture. Each of the 200 × 100 pixels takes half a unit.
    EXPECT_EQ(transform.transformPoint({ 200, 100 }), QPointF(60, 45));
}

// Masks, erasers and clips are kept in the picture's pixels, so they move,
// scale and turn with it.
TEST(KLImageObject, EditsStayOnTheirPixelsWhenThePictureMoves)
{
    std::shared_ptr<ErasedImage> made = picture(solid({ 100, 100 }, Qt::red), { 50, 50 });
    platform::BezierPath hole = platform::BezierPath::withRect({ 10, 10, 20, 20 });
    made->addFillMaskInPath(hole);
    // At this point the frame starts on the origin at one unit per pixel, so the mask goes in with
    // its coordinates unchanged.
    EXPECT_EQ(made->maskPaths().first().bounds(), QRectF(10, 10, 20, 20));
    made->moveToLocation({ 250, 150 });
    made->setSize({ 200, 200 });
    // The turn is made last, about the centre (250, 150), on a frame that by then runs from (150,
    // 50) to (350, 250).
    made->rotateByAngle(90);
    EXPECT_EQ(made->maskPaths().first().bounds(), QRectF(10, 10, 20, 20));
    platform::BezierPath onCanvas = made->maskPaths().first();
    onCanvas.transformUsingAffineTransform(made->imageTransform());
    const QRectF placed = onCanvas.bounds();
    // At two units per pixel the hole first covers x 170 to 210 and y 70 to 110, which is -80 to
    // -40 from the centre both ways. A counterclockwise quarter turn takes (x, y) to (-y, x), so
    // it ends at x 290 to 330 and y 70 to 110. The tolerance absorbs the rounding of the rotation.
    EXPECT_NEAR(placed.x(), 290, 1e-9);
    EXPECT_NEAR(placed.y(), 70, 1e-9);
    EXPECT_NEAR(placed.width(), 40, 1e-9);
}

// Saving burns erasers and masks into the file; the object keeps its picture
// and its strokes, which stay undoable.
TEST(KLImageObject, WritingBurnsErasersAndMasksIntoTheFile)
{
    QTemporaryDir bundle;
    std::shared_ptr<ErasedImage> made = picture(solid({ 100, 80 }, Qt::blue), { 50, 40 });
    platform::BezierPath stroke;
    stroke.moveTo({ 10, 70 });
    stroke.lineTo({ 90, 70 });
    stroke.setLineWidth(10);
    stroke.setLineCapStyle(platform::LineCapStyle::Round);
    made->addEraserStroke(stroke);
    platform::BezierPath hole = platform::BezierPath::withRect({ 60, 10, 20, 20 });
    made->addFillMaskInPath(hole);
    // This sets the folder, not the file; the name set next completes the path. The test doesn't
    // create the folder, so a successful write also shows that the object copes with one that
    // isn't there yet.
    made->setImagePath(bundle.filePath(QStringLiteral("Original")));
    ASSERT_TRUE(made->setImageName(QStringLiteral("Capture.png")));

    ASSERT_TRUE(made->writeImage(made->imagePath()));
    const platform::Result<QImage> written = platform::ImageIO::read(made->imagePath());
    ASSERT_TRUE(written);
    EXPECT_EQ(colourAt(*written, 50, 70).alpha(), 0);
    // The stroke is 10 pixels wide around y 70 and so covers y 65 to 75. The point at 60 lies
    // outside it and has to keep its colour, which catches a stroke burned in too wide or upside
    // down.
    EXPECT_EQ(colourAt(*written, 50, 60), QColor(Qt::blue));
    EXPECT_EQ(colourAt(*written, 70, 20).alpha(), 0);
    EXPECT_EQ(colourAt(*written, 30, 20), QColor(Qt::blue));
    EXPECT_EQ(platform::ImageIO::resolution(*written), QSizeF(72, 72));

    // The edits were applied to what went into the file. If they were applied to the held picture
    // as well, undoing a stroke could no longer bring its pixels back.
    EXPECT_EQ(colourAt(made->image(), 50, 70), QColor(Qt::blue));
    EXPECT_EQ(made->eraserPaths().size(), 1);
    EXPECT_EQ(made->maskPaths().size(), 1);
}

TEST(KLImageObject, WritesAtThePicturesResolution)
{
    QTemporaryDir bundle;
    QImage sharp = solid({ 40, 40 }, Qt::green);
    platform::ImageIO::setResolution(sharp, 144);
    std::shared_ptr<ErasedImage> made = picture(sharp, { 20, 20 });
    // The scale factor is the resolution over 72, so 144 gives 2.
    EXPECT_EQ(made->scaleFactor(), 2);
    const QString path = bundle.filePath(QStringLiteral("Sharp.png"));
    ASSERT_TRUE(made->writeImage(path));
    EXPECT_EQ(platform::ImageIO::resolution(platform::ImageIO::read(path).value()), QSizeF(144, 144));
    // An object without a picture reports failure instead of success, even though the path itself
    // can be written to.
    EXPECT_FALSE(std::make_shared<KLImageObject>()->writeImage(path));
}

// Pixels let go come back from the file; without a file nothing is let go.
TEST(KLImageObject, PixelsAreLetGoOnlyToAFileThatHoldsThem)
{
    QTemporaryDir bundle;
    std::shared_ptr<ErasedImage> made = picture(solid({ 40, 40 }, Qt::green), { 20, 20 });
    made->setImagePath(bundle.path());
    ASSERT_TRUE(made->setImageName(QStringLiteral("Kept.png")));
    made->releasePixelsToFile();
    // Releasing before the first write has to leave the pixels in memory, as they exist nowhere
    // else.
    EXPECT_EQ(colourAt(made->image(), 3, 3), QColor(Qt::green)) << "no file yet";
    ASSERT_TRUE(made->writeImage(made->imagePath()));
    const quint64 generation = made->pictureGeneration();
    made->releasePixelsToFile();
    // The file is swapped behind the object's back for one of another colour. Reading red
    // afterwards proves that the pixels really were dropped and loaded again on demand; a picture
    // still held in memory would be green.
    ASSERT_TRUE(solid({ 40, 40 }, Qt::red).save(made->imagePath(), "PNG"));
    EXPECT_EQ(colourAt(made->image(), 3, 3), QColor(Qt::red)) << "read back from the file";
    // Reloading doesn't count as a new picture, so whatever is keyed on the generation stays valid
    // across a release.
    EXPECT_EQ(made->pictureGeneration(), generation);
}

// Names read from a document are plain file names in the picture's folder:
// a path never makes a save write, or a load read, anywhere else.
TEST(KLImageObject, NamesThatArePathsAreRefused)
{
    // The list covers a parent step, an absolute path, a subfolder, the two special directory
    // names and the empty name. Both ways in are tried: attributes read from a document drop the
    // name silently, while the setter returns false.
    for (const char *name : { "../x.png", "/tmp/x.png", "a/b.png", "..", ".", "" }) {
        SCOPED_TRACE(name);
        auto made = std::make_shared<KLImageObject>();
        made->setImagePath(QStringLiteral("/bundle/Original"));
        made->setAttributes({ { QStringLiteral("ImageFileName"), QString::fromLatin1(name) } });
        EXPECT_TRUE(made->imageName().isEmpty());
        EXPECT_TRUE(made->imagePath().isEmpty());
        EXPECT_FALSE(made->setImageName(QString::fromLatin1(name)));
    }
    auto older = std::make_shared<KLImageObject>();
    older->setImagePath(QStringLiteral("/bundle/Original"));
    older->setAttributes({ { QStringLiteral("ImageFilePath"), QStringLiteral("/Users/someone/Old/Original/Shot.png") },
                           { QStringLiteral("ImageFileName"), QStringLiteral("Other.png") } });
    // The full path wins over the separate file name, but only its last component is used, joined
    // to the folder the object was given.
    EXPECT_EQ(older->imagePath(), QStringLiteral("/bundle/Original/Shot.png"));
    older->setAttributes({ { QStringLiteral("ImageFilePath"), QStringLiteral("/Users/someone/..") } });
    // The last component here is "..", which is refused, and a refused value leaves the earlier
    // name in place instead of clearing it.
    EXPECT_EQ(older->imageName(), QStringLiteral("Shot.png"));
}

// A link planted in the folder is replaced by the picture, never followed.
TEST(KLImageObject, WritingReplacesALinkInsteadOfFollowingIt)
{
    QTemporaryDir place;
    QDir(place.path()).mkdir(QStringLiteral("Original"));
    const QString outside = place.filePath(QStringLiteral("precious.txt"));
    QFile precious(outside);
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.write("keep me");
    precious.close();
    const QString link = place.filePath(QStringLiteral("Original/Capture.png"));
    ASSERT_TRUE(QFile::link(outside, link));

    std::shared_ptr<ErasedImage> made = picture(solid({ 10, 10 }, Qt::red), { 5, 5 });
    made->setImagePath(place.filePath(QStringLiteral("Original")));
    ASSERT_TRUE(made->setImageName(QStringLiteral("Capture.png")));
    ASSERT_TRUE(made->writeImage(made->imagePath()));
    // The name now belongs to a regular file. The text behind the former link is then read again
    // to show that the write didn't reach it.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    ASSERT_TRUE(precious.open(QIODevice::ReadOnly));
    EXPECT_EQ(precious.readAll(), QByteArrayLiteral("keep me"));
    EXPECT_TRUE(platform::ImageIO::read(link));
}

// The document that reads a picture learns its name, so that new names avoid it.
TEST(KLImageObject, TellsTheDocumentTheNamesItReads)
{
    // Acts both as the parser's delegate, which builds the annotations, and as the registry that
    // is told their picture names. It lives on the stack and has to outlive the parse.
    class Document : public KLAnnotationReader, public KLImageObject::ImageNameRegistry
    {
    public:
        Document() : KLAnnotationReader(QStringLiteral("4.0")) {}
        void setImageName(const QString &name) override { names.append(name); }
        QStringList names;
    } document;
    platform::XmlParser parser(QByteArrayLiteral(
        "<AnnotationContainer><Annotation ClassName=\"KLImageObject\"><AnnotationProperty ImageFileName=\"A.png\"/>"
        "</Annotation><Annotation ClassName=\"KLImageObject\"><AnnotationProperty ImageFileName=\"../B.png\"/>"
        "</Annotation></AnnotationContainer>"));
    parser.setDelegate(&document);
    ASSERT_TRUE(parser.parse().isNull());
    // The second annotation names "../B.png". The object refuses that name, so it isn't reported
    // either, and the parse as a whole still succeeds.
    EXPECT_EQ(document.names, QStringList { QStringLiteral("A.png") });
}

// Stands in for a paint fill and records the rectangles it is asked to draw. The link back to the
// image is weak because the image holds its fills through shared pointers; a strong one would form
// a cycle and keep both alive.
class RecordingPaint : public KLDrawableObject, public KLImageObject::PaintFill
{
public:
    void setBaseImageObject(const std::weak_ptr<KLImageObject> &image) override { base = image; }
    void drawInRect(const QRectF &rect) override { drawn.append(rect); }
    std::weak_ptr<KLImageObject> base;
    QList<QRectF> drawn;
};

// A copy shows the picture as it is, without the edits made on it, and gets
// a file of its own from whoever adds it to a document.
TEST(KLImageObject, ACopyHasThePictureButNeitherEditsNorItsFile)
{
    for (const bool styled : { false, true }) {
        SCOPED_TRACE(styled ? "styled" : "plain");
        std::shared_ptr<ErasedImage> plain = picture(solid({ 20, 20 }, Qt::red), { 10, 10 });
        std::shared_ptr<KLImageObject> made = plain;
        if (styled) {
            // Neither placed nor sized, since the copy is compared by its contents and not by
            // where it is drawn.
            made = std::make_shared<KLStyledImageObject>();
            made->setPath(plain->bezierPath());
            made->setImage(plain->image());
        }
        made->setImagePath(QStringLiteral("/bundle/Original"));
        made->setImageName(QStringLiteral("Capture.png"));
        made->setImageType(KLImageObject::kInsertedImage);
        made->addClipPath(platform::BezierPath::withRect({ 0, 0, 5, 5 }));
        platform::BezierPath hole = platform::BezierPath::withRect({ 1, 1, 2, 2 });
        made->addFillMaskInPath(hole);
        made->addPaintObject(std::make_shared<RecordingPaint>());
        const auto copy = std::dynamic_pointer_cast<KLImageObject>(made->copyWithZone());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->className(), made->className());
        // QImage gives the same cache key to images that share their data, so equality means that
        // the copy took the picture without duplicating or redrawing its pixels.
        EXPECT_EQ(copy->image().cacheKey(), made->image().cacheKey());
        // The clip path survives the copy, unlike the masks and paint fills: it determines which
        // part of the picture shows.
        EXPECT_EQ(copy->clipPaths().size(), 1);
        EXPECT_TRUE(copy->maskPaths().isEmpty());
        EXPECT_TRUE(copy->paintObjects().isEmpty());
        EXPECT_EQ(copy->imageType(), KLImageObject::kInsertedImage);
        EXPECT_EQ(copy->imageFolder(), QStringLiteral("/bundle/Original"));
        // The folder is kept but the name is cleared, so imagePath() is empty until a new name is
        // set and saving the copy can't overwrite the file of the object it came from.
        EXPECT_TRUE(copy->imageName().isEmpty());
        EXPECT_FALSE(copy->isLocked());
    }
}

TEST(KLImageObject, PaintFillsAreOwnedDrawnAndUndoable)
{
    std::shared_ptr<ErasedImage> made = picture(solid({ 20, 20 }, Qt::red), { 10, 10 });
    auto undo = std::make_shared<KLUndoManager>();
    // The undo manager has to be in place before the fill is added, or the addition would not be
    // recorded and the undo below would have nothing to take back.
    made->setCurrentUndoManager(undo);
    auto paint = std::make_shared<RecordingPaint>();
    made->addPaintObject(paint);
    made->drawPaintObjects({ 1, 2, 3, 4 });
    EXPECT_EQ(paint->drawn, QList<QRectF> { QRectF(1, 2, 3, 4) });
    undo->undo();
    EXPECT_TRUE(made->paintObjects().isEmpty());
    undo->redo();
    EXPECT_EQ(made->paintObjects().size(), 1);
}

TEST(KLImageObject, FollowsTheZoomAndKeepsItsBlurredCopyForItsPicture)
{
    std::shared_ptr<ErasedImage> made = picture(solid({ 30, 20 }, Qt::red), { 15, 10 });
    // The zoom arrives in percent through the default notification center, so 200 becomes a factor
    // of 2. The object passes it on to its selection knob.
    platform::NotificationCenter::defaultCenter().post(kZoomValuesDidChange, nullptr, { { kZoomFactorKey, 200.0f } });
    EXPECT_EQ(made->zoomFactor(), 2);
    EXPECT_EQ(made->selectionKnob()->zoomFactor(), 2);
    made->generateBlurredImage(4);
    EXPECT_EQ(made->orgQualityBlurredImage().size(), QSize(30, 20));
    // Blurring mixes the corner pixel with the transparent surroundings, so it is no longer
    // opaque, while the size stays that of the picture.
    EXPECT_LT(made->orgQualityBlurredImage().pixelColor(0, 0).alpha(), 255);
    made->setImage(solid({ 30, 20 }, Qt::blue));
    EXPECT_TRUE(made->orgQualityBlurredImage().isNull());
}

// Drawing honours the clip paths; on the screen only the dirty part is drawn.
TEST(KLImageObject, DrawsInsideItsClipPathsAndTheDirtyPart)
{
    std::shared_ptr<ErasedImage> made = picture(solid({ 100, 100 }, Qt::red), { 50, 50 });
    made->addClipPath(platform::BezierPath::withRect({ 0, 0, 50, 100 }));
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(100, 100);
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        // Two limits apply together: the clip keeps x below 50 and the dirty rectangle keeps y
        // below 30. Of the three points checked below, (20, 10) meets both, (70, 10) fails the
        // clip and (20, 60) fails the dirty part.
        made->drawImage(made->image(), true, { 0, 0, 100, 30 });
    }
    const QImage image = bitmap->makeImage();
    EXPECT_EQ(colourAt(image, 20, 10), QColor(Qt::red));
    EXPECT_EQ(colourAt(image, 70, 10).alpha(), 0);
    EXPECT_EQ(colourAt(image, 20, 60).alpha(), 0);
}

// A picture of four coloured quarters, so that a turn or a flip shows.
QImage quarters(const QSize &size)
{
    // Red is the ground and stays visible in the top left quarter. The halves are whole numbers,
    // so both sides should be even: a width of 5 would leave its last column red.
    QImage image = solid(size, Qt::red);
    QPainter painter(&image);
    const int w = size.width() / 2, h = size.height() / 2;
    painter.fillRect(w, 0, w, h, Qt::green);
    painter.fillRect(0, h, w, h, Qt::blue);
    painter.fillRect(w, h, w, h, Qt::yellow);
    return image;
}

// One placement of the shared picture. The angle is absolute, and the size is the frame before
// turning.
struct PlacementCase
{
    const char *name;
    QPointF centre;
    QSizeF size;
    qreal angle;
    bool erased;
};

// What effects drawn over a picture take of it: the picture as it is drawn
// on the canvas, pixel for pixel where its offset says, its erased parts
// transparent; made again after every move and stroke.
TEST(KLImageObject, TheTransformedPictureLiesWhereThePictureIsDrawn)
{
    // The same object passes through these in order. The erased case comes last because its stroke
    // stays on the object and would make the later cases transparent too.
    const PlacementCase cases[] = {
        { "in place", { 50, 60 }, { 40, 20 }, 0, false },
        { "moved and stretched", { 150.5, 100.3 }, { 80, 60 }, 0, false },
        { "turned", { 100, 100 }, { 40, 20 }, 90, false },
        { "erased", { 70, 150 }, { 40, 20 }, 0, true },
    };
    std::shared_ptr<ErasedImage> made = picture(quarters({ 40, 20 }), { 20, 10 });
    for (const PlacementCase &placement : cases) {
        SCOPED_TRACE(placement.name);
        made->moveToLocation(placement.centre);
        made->setSize(placement.size);
        // Rotation is relative, so the current angle is subtracted: the third case turns by 90 and
        // the fourth by -90, back to level.
        made->rotateByAngle(placement.angle - made->angle());
        if (placement.erased) {
            platform::BezierPath stroke;
            stroke.moveTo({ 5, 10 });
            stroke.lineTo({ 35, 10 });
            stroke.setLineWidth(6);
            made->addEraserStroke(stroke);
        }
        std::unique_ptr<platform::BitmapContext> canvas = annotationtest::bitmap(250, 250);
        {
            const platform::GraphicsContext::Scope scope(*canvas);
            // The burned-in image carries the strokes, so the canvas shows the same transparent
            // parts that the transformed picture is expected to have.
            made->drawImage(made->burnedInImage());
        }
        const QImage drawn = canvas->makeImage();
        const QImage transformed = made->transformedImage();
        ASSERT_FALSE(transformed.isNull());
        const QRectF extent = KLCanvasPicture::extent(transformed);
        qint64 coverage = 0;
        for (int row = 0; row < transformed.height(); ++row) {
            for (int column = 0; column < transformed.width(); ++column) {
                // Image rows count from the top and canvas y from the bottom. With an extent
                // starting at y 50 and 20 high, row 0 is y 69 and row 19 is y 50.
                const QPointF point(extent.x() + column, extent.y() + transformed.height() - 1 - row);
                ASSERT_EQ(transformed.pixelColor(column, row), colourAt(drawn, point.x(), point.y()))
                    << "at " << point.x() << ", " << point.y();
                coverage += transformed.pixelColor(column, row).alpha();
            }
        }
        // Nothing drawn lies outside it.
        qint64 drawnCoverage = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                drawnCoverage += drawn.pixelColor(x, y).alpha();
        // The loop above compared just the pixels within the extent. Anything drawn beyond it
        // would add alpha to the canvas total alone, so equal sums rule that out. The canvas is
        // large enough to hold these placements whole.
        EXPECT_EQ(coverage, drawnCoverage);
        // The alpha sum of a fully opaque frame: 40 × 20 gives 800 × 255 = 204000. An erased
        // stroke has to bring the sum below this, and the other placements must reach it.
        const qint64 whole = qint64(placement.size.width() * placement.size.height()) * 255;
        EXPECT_EQ(coverage < whole, placement.erased);
    }
}

// Pictures of videos: always of their tool, opaque unless a file says
// otherwise, framed by their stroke width whatever the stroke switch says.
TEST(KLStyledImageObject, ToolOpacityAndFrame)
{
    auto made = std::make_shared<KLStyledImageObject>();
    made->setToolId(QStringLiteral("1001"));
    // The given id is ignored, not stored.
    EXPECT_EQ(made->toolId(), QStringLiteral("827"));

    made->setAttributes({ { QStringLiteral("CommonStyle_Stroke"), QStringLiteral("1") },
                          { QStringLiteral("CommonStyle_Width"), QStringLiteral("3") } });
    // These attributes hold no opacity, and a missing one has to read as opaque rather than as
    // zero.
    EXPECT_EQ(made->imageOpacity(), 1);
    made->setAttributes({ { QStringLiteral("kImageOpacityKey"), QStringLiteral("0.25") } });
    EXPECT_EQ(made->imageOpacity(), 0.25);

    // Width and switch are set against each other: width 0 with the switch on gives no frame, and
    // width 6 with the switch off gives one.
    for (const auto &[width, check, framed] : { std::tuple { 0.0, true, false }, { 6.0, false, true } }) {
        SCOPED_TRACE(width);
        auto framedPicture = std::make_shared<KLStyledImageObject>();
        framedPicture->setPath(platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin()));
        framedPicture->setImage(solid({ 40, 40 }, Qt::red));
        framedPicture->moveToLocation({ 50, 50 });
        framedPicture->setSize({ 40, 40 });
        framedPicture->setProperties({ { kStrokeKey, check }, { kStrokeWidthKey, width }, { kStrokeColorKey, QVariant::fromValue(platform::Color { 0, 0, 1, 1 }) } });
        std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(100, 100);
        {
            const platform::GraphicsContext::Scope scope(*bitmap);
            framedPicture->drawInRect({ 0, 0, 100, 100 });
        }
        const QImage image = bitmap->makeImage();
        EXPECT_EQ(colourAt(image, 50, 50), QColor(Qt::red));
        // The picture spans y 30 to 70, so this point is 2 units below its edge. A stroke 6 wide
        // reaches it even if it is centred on the edge and only 3 units lie outside.
        EXPECT_EQ(colourAt(image, 50, 28) == QColor(Qt::blue), framed);
    }
}

} // namespace
