// What an image document draws over and into its pictures: blurs, the
// spotlight with its dimming and the eraser's strokes, read back from a
// bundle and drawn in the editor, in the thumbnail and in the export.
#include "DocumentTestSupport.h"

#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLImageQuicklookDocument.h"

#include "shared/annotations/KLBlur.h"
#include "shared/annotations/KLCropShapeObject.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLSpotlightBackgroundObject.h"
#include "shared/annotations/KLSpotlightObject.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace documenttests;

namespace {

const QSize kCanvas(300, 200);

// Where things lie on the canvas (y up).
const QRectF kHole(10, 10, 220, 180);
const QRectF kBlurred(30, 100, 100, 70); // a blur inside the hole
const QRectF kSharp(150, 110, 60, 60);   // inside the hole, nothing over it
const QRectF kOutside(245, 30, 45, 140); // outside the hole
const QPointF kStrokeFrom(40, 50), kStrokeTo(200, 50);
constexpr quint32 kStrokeWidth = 40;
const QRectF kBlurOverStroke(150, 20, 60, 60); // a second blur over the erased band
const QPointF kErased(100, 50);
const QPointF kErasedUnderBlur(180, 50);
const platform::Color kDimming { 0.0, 0.0, 1.0, 0.5 };

// A checkerboard of 2-pixel cells: the finest detail a picture has.
QImage checkerboard(QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, ((x / 2 + y / 2) % 2) ? 0xff000000u : 0xffffffffu);
    return picture;
}

// A drawing of the whole canvas, `scale` pixels per canvas unit, rows from
// the top down.
struct Drawing
{
    const char *name;
    QImage image;
    qreal scale = 1.0;

    QRect pixels(const QRectF &canvasRect) const
    {
        const QRectF down(canvasRect.x(), kCanvas.height() - canvasRect.bottom(), canvasRect.width(),
                          canvasRect.height());
        return QRectF(down.topLeft() * scale, down.size() * scale).toAlignedRect().adjusted(1, 1, -1, -1);
    }
    QColor at(const QPointF &point) const
    {
        return image.pixelColor(int(point.x() * scale), int((kCanvas.height() - point.y()) * scale));
    }
    // The mean difference in grey between pixels side by side.
    double detail(const QRectF &canvasRect) const
    {
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        const QRect area = pixels(canvasRect);
        double sum = 0.0;
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const uchar *row = grey.constScanLine(y);
            for (int x = area.left(); x < area.right(); ++x, ++count)
                sum += std::abs(row[x] - row[x + 1]);
        }
        return sum / count / 255.0;
    }
};

std::shared_ptr<KLBlur> blurOver(const QRectF &rect, qint32 type)
{
    std::shared_ptr<KLBlur> blur = KLBlur::withRect(KLDrawableObject::unitRectAtOrigin());
    blur->moveToLocation(rect.center());
    blur->setSize(rect.size());
    blur->setBlurType(type);
    blur->setBlurIntensity(0.0); // the lowest: it must hide all the same
    return blur;
}

// Adds the spotlight as the spotlight tool does: the background object with
// the first hole.
void addSpotlight(KLImageDocument &document, const QRectF &hole, double radius)
{
    auto background = std::make_shared<KLSpotlightBackgroundObject>();
    background->setToolId(KLSpotlightBackgroundObject::kToolId);
    background->setFilter(QStringLiteral("CIBoxBlur"));
    background->setPropertyValue(radius);
    background->setCanvasColor(kDimming);
    background->setBackgroundState(true);
    document.addAnnotation(background);
    auto made = std::make_shared<KLSpotlightObject>();
    made->setPath(platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin()));
    made->initializeShapeWithRect(hole);
    document.addAnnotation(made);
}

// A canvas of the size without a picture.
std::shared_ptr<KLImageDocument> blankDocument()
{
    auto document = std::make_shared<KLImageDocument>();
    document->setDocumentName(QStringLiteral("Blank"));
    document->initializeDocumentMembersWithCanvasRect(QRectF(QPointF(0, 0), QSizeF(kCanvas)), QImage());
    return document;
}

// Saves the document as the editor does once the edits are undo steps.
bool saveEdits(KLImageDocument &document)
{
    settle();
    document.documentDidBecomeDirty();
    const bool saved = document.saveDocument();
    settle();
    return saved;
}

std::vector<Drawing> drawingsOf(const KLImageDocument &document)
{
    const QImage thumbnail = document.thumbnailCgImage();
    return { { "editor", document.documentImageOfType(KLImageDocument::kEditorDrawing) },
             { "export", document.documentImageOfType(KLImageDocument::kOutputDrawing) },
             { "thumbnail", thumbnail, thumbnail.width() / qreal(kCanvas.width()) } };
}

// Detail is measured against the sharp part of the same drawing, so that
// the thumbnail's scaling counts for nothing.
void expectEffectsDrawn(const KLImageDocument &document)
{
    const std::vector<Drawing> drawings = drawingsOf(document);
    for (const Drawing &drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        const double sharp = drawing.detail(kSharp);
        ASSERT_GT(sharp, 0.15);
        EXPECT_LT(drawing.detail(kBlurred), 0.1 * sharp);
        EXPECT_LT(drawing.detail(kOutside), 0.1 * sharp);
        // Dimmed outside the hole only.
        const QColor outside = drawing.at(kOutside.center());
        EXPECT_GT(outside.blue(), outside.red() + 60);
        const QColor inside = drawing.at(kSharp.center());
        EXPECT_EQ(inside.red(), inside.blue());
    }
    // Erased, under a blur too: transparent off the screen, the canvas's
    // own checkerboard in the editor.
    for (const Drawing &drawing : { drawings[1], drawings[2] }) {
        SCOPED_TRACE(drawing.name);
        EXPECT_EQ(drawing.at(kErased).alpha(), 0);
        EXPECT_LT(drawing.at(kErasedUnderBlur).alpha(), 16);
    }
    const Drawing canvasAlone { "blank", blankDocument()->documentImageOfType(KLImageDocument::kEditorDrawing) };
    EXPECT_EQ(drawings[0].at(kErased), canvasAlone.at(kErased));
    EXPECT_EQ(drawings[0].at(kErasedUnderBlur), canvasAlone.at(kErasedUnderBlur));
}

// A blur inside a spotlight hole, an eraser stroke partly under a second
// blur, the dimming outside the hole: drawn as edited, then saved, opened
// again and drawn.
TEST(KLImageDocumentEffectsTest, ABlurASpotlightAndAnErasedAreaAreDrawnEverywhereAlsoAfterReopening)
{
    TestOrganizer organizer;
    const std::shared_ptr<KLImageDocument> edited = savedCapture(organizer, checkerboard(kCanvas));
    addSpotlight(*edited, kHole, 6);
    edited->addAnnotation(blurOver(kBlurred, KLBlur::kBoxBlur));
    edited->addAnnotation(blurOver(kBlurOverStroke, KLBlur::kBoxBlur));
    edited->getbaseImage()->startEraserAtPoint(kStrokeFrom, kStrokeWidth);
    edited->getbaseImage()->endEraserAtPoint(kStrokeTo);
    {
        SCOPED_TRACE("as edited");
        expectEffectsDrawn(*edited);
    }
    ASSERT_TRUE(saveEdits(*edited));

    const std::shared_ptr<KLImageDocument> reopened = openBundle(edited->documentPath());
    const std::shared_ptr<KLSpotlightBackgroundObject> background = reopened->spotlightBackgroundObject();
    ASSERT_TRUE(background);
    EXPECT_EQ(background->canvasColor(), kDimming);
    const auto hole = std::dynamic_pointer_cast<KLSpotlightObject>(reopened->spotlightObject());
    ASSERT_TRUE(hole);
    EXPECT_EQ(hole->backgroundObject(), background); // the hole reaches its document
    SCOPED_TRACE("reopened");
    expectEffectsDrawn(*reopened);
}

// A blur hides the pictures below it in the stack, not one placed above it;
// in the document's export and in the thumbnail the library draws of the
// bundle alike.
TEST(KLImageDocumentEffectsTest, ABlurHidesThePicturesBelowItNotOnePlacedAboveIt)
{
    const QRectF leftBlur(20, 20, 120, 160), rightBlur(160, 20, 120, 160);
    const QRectF above(50, 70, 60, 60), below(190, 70, 60, 60);
    TestOrganizer organizer;
    const std::shared_ptr<KLImageDocument> document = savedCapture(organizer, checkerboard(kCanvas));
    document->addAnnotation(blurOver(leftBlur, KLBlur::kGaussianBlur));
    for (const QRectF &place : { above, below }) {
        // Cells of 3 pixels: not the base picture's.
        QImage cells = checkerboard(QSize(120, 120)).scaled(180, 180);
        document->addAnnotation(document->createImageObjectWithImage(cells.copy(0, 0, 60, 60), QStringLiteral("Placed"),
                                                                     place.center()));
    }
    document->addAnnotation(blurOver(rightBlur, KLBlur::kPixellate));
    ASSERT_TRUE(saveEdits(*document));
    auto library = std::make_shared<KLImageQuicklookDocument>();
    library->readSummary(document->documentPath());
    ASSERT_TRUE(library->loadDocument().isNull());
    settle();
    const QImage libraryThumbnail = library->thumbnailCgImage();

    const Drawing drawings[] = { { "export", document->documentImageOfType(KLImageDocument::kOutputDrawing) },
                                 { "reopened export", openBundle(document->documentPath())->documentImageOfType(KLImageDocument::kOutputDrawing) },
                                 { "library thumbnail", libraryThumbnail, libraryThumbnail.width() / qreal(kCanvas.width()) } };
    for (const Drawing &drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        const double sharp = drawing.detail(above);
        ASSERT_GT(sharp, 0.1);
        EXPECT_LT(drawing.detail(QRectF(25, 25, 100, 40)), 0.1 * sharp); // the base picture under the left blur
        EXPECT_LT(drawing.detail(below), 0.1 * sharp);
        EXPECT_LT(drawing.detail(QRectF(165, 140, 110, 35)), 0.1 * sharp);
    }
}

// A blur below a crop shape hides nothing the crop cut away: outside the
// crop the export stays empty.
TEST(KLImageDocumentEffectsTest, ABlurBelowACropShapeStaysInsideTheCrop)
{
    TestOrganizer organizer;
    const std::shared_ptr<KLImageDocument> document = savedCapture(organizer, checkerboard(kCanvas));
    document->addAnnotation(blurOver(QRectF(QPointF(0, 0), QSizeF(kCanvas)), KLBlur::kBoxBlur));
    auto crop = std::make_shared<KLCropShapeObject>();
    crop->setPath(platform::BezierPath::withRect(KLDrawableObject::unitRectAtOrigin()));
    crop->initializeShapeWithRect(QRectF(50, 50, 100, 100));
    document->addAnnotation(crop);
    const Drawing drawing { "export", document->documentImageOfType(KLImageDocument::kOutputDrawing) };
    EXPECT_EQ(drawing.at({ 100, 100 }).alpha(), 255);
    EXPECT_EQ(drawing.at({ 20, 20 }).alpha(), 0);
    EXPECT_EQ(drawing.at({ 250, 180 }).alpha(), 0);
}

} // namespace
