#include "ImageEditorOnX11.h"

#include "app/imageeditor/KLImageEditActionsManager.h"
#include "app/inspectors/KLPropertiesPanel.h"

#include "shared/interaction/KLBaseTool.h"

#include "shared/annotations/KLBlur.h"
#include "shared/annotations/KLMarkerObject.h"
#include "shared/annotations/KLStampObject.h"

namespace {

constexpr quint64 kPaintTool = 1005;
constexpr quint64 kBlurTool = 1010;
constexpr quint64 kStampTool = 1011;
constexpr quint64 kMarkerTool = 1015;
constexpr quint64 kSpotlightTool = 1014;
// Where the text-like pattern lies, in document points (y upwards).
const QRectF kTextArea(100, 200, 600, 300);
const QRectF kSpotlightHole = kTextArea.adjusted(60, 60, -340, -60);

// The halved picture with black glyph-like bars on white in kTextArea, set
// in lines as text is: what a blur has to make unreadable.
QImage textPicture()
{
    QImage picture = halvedPicture();
    QPainter painter(&picture);
    const QRect area(qRound(kTextArea.x()), qRound(kPictureSize.height() - kTextArea.bottom()),
                     qRound(kTextArea.width()), qRound(kTextArea.height()));
    painter.fillRect(area, Qt::white);
    for (int line = area.top() + 4; line + 12 < area.bottom(); line += 18)
        for (int x = area.left() + 4; x + 3 < area.right(); x += 6)
            painter.fillRect(QRect(x, line, 3, 12 - (x % 5)), Qt::black);
    return picture;
}

int distance(const QColor &one, const QColor &other)
{
    return std::abs(one.red() - other.red()) + std::abs(one.green() - other.green())
        + std::abs(one.blue() - other.blue());
}

class ImageEditorToolsOnX11 : public ImageEditorOnX11
{
protected:
    QImage picture() const override { return textPicture(); }

    // Picks the tool as the palette does and waits for the new annotation
    // the drag makes.
    KLAnnotationObject drawWith(quint64 tool, const QList<QPointF> &documentPoints)
    {
        const qsizetype before = document->annotations().size();
        controller.session()->didExecuteEditAction(tool);
        EXPECT_EQ(controller.session()->activeEditAction(), tool);
        dragThrough(documentPoints);
        const auto annotations = document->annotations();
        if (annotations.size() != before + 1) {
            ADD_FAILURE() << "the drag made " << annotations.size() - before << " annotations";
            return {};
        }
        return annotations.last();
    }

    // The window's pixels covering a document rectangle.
    QRect onScreen(const QRectF &documentRect)
    {
        const std::optional<QPoint> one = ImageEditorOnX11::onScreen(documentRect.topLeft());
        const std::optional<QPoint> other = ImageEditorOnX11::onScreen(documentRect.bottomRight());
        EXPECT_TRUE(one && other);
        return one && other ? QRect(*one, *other).normalized() : QRect();
    }
    using ImageEditorOnX11::onScreen;

    // A spotlight dragged out over kSpotlightHole, in the text.
    void drawSpotlight()
    {
        controller.session()->didExecuteEditAction(kSpotlightTool);
        dragThrough({ kSpotlightHole.topLeft(), kSpotlightHole.center(), kSpotlightHole.bottomRight() });
        ASSERT_TRUE(document->isSpotlightObjectPresent());
    }

    // Whether two photographs show the same in the canvas's view (the bar
    // below it changes with what can be undone).
    ::testing::AssertionResult sameCanvas(const QImage &one, const QImage &other)
    {
        const QRect shown = inPhotograph(
            *qobject_cast<QAbstractScrollArea *>(controller.editorView()->parentWidget()->parentWidget())->viewport());
        int differing = 0;
        QRect where;
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            for (int x = shown.left(); x <= shown.right(); ++x)
                if (!near(one.pixelColor(x, y), other.pixelColor(x, y))) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
        if (differing == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << differing << " pixels differ, in (" << where.x() << ", " << where.y()
                                             << ", " << where.width() << " x " << where.height() << ")";
    }

    // The sum of the grey differences between neighbouring pixels: the
    // high-frequency energy that makes text readable.
    static double edgeEnergy(const QImage &shot, const QRect &area)
    {
        double energy = 0;
        for (int y = area.top(); y < area.bottom(); ++y)
            for (int x = area.left(); x < area.right(); ++x) {
                const int here = qGray(shot.pixel(x, y));
                energy += std::abs(here - qGray(shot.pixel(x + 1, y))) + std::abs(here - qGray(shot.pixel(x, y + 1)));
            }
        return energy;
    }
};

TEST_F(ImageEditorToolsOnX11, AMarkerStrokeShowsItsColourAlongWhereItWasDrawn)
{
    const QImage before = photograph(QStringLiteral("tools-before-marker"));
    const KLAnnotationObject annotation = drawWith(
        kMarkerTool, { QPointF(150, 800), QPointF(250, 800), QPointF(350, 800), QPointF(450, 800), QPointF(550, 800) });
    const auto marker = std::dynamic_pointer_cast<KLMarkerObject>(annotation);
    ASSERT_TRUE(marker) << (annotation ? annotation->className().toStdString() : std::string("none"));
    const auto colour = marker->fillColor() ? marker->fillColor() : marker->strokeColor();
    ASSERT_TRUE(colour);
    const QColor markerColour = colour->toQColor();
    ASSERT_GT(distance(markerColour, kLeftColour), 60) << "the marker's colour " << describe(markerColour);

    const QImage after = photograph(QStringLiteral("tools-marker"));
    for (const double x : { 200.0, 300.0, 400.0, 500.0 }) {
        SCOPED_TRACE(x);
        const QPoint place = *onScreen(QPointF(x, 800));
        const QColor was = before.pixelColor(place);
        const QColor seen = after.pixelColor(place);
        // Translucent over the picture: well on its way to the marker's colour.
        EXPECT_LT(distance(seen, markerColour), distance(was, markerColour) - 60)
            << describe(was) << " became " << describe(seen) << ", the marker is " << describe(markerColour);
    }
    // Away from the stroke the picture is untouched.
    expectColourAt(after, QPointF(350, 650), kLeftColour);
}

TEST_F(ImageEditorToolsOnX11, ABlurRectangleHidesTheTextWhereItWasDrawn)
{
    const QRectF drawn = kTextArea.adjusted(100, 60, -300, -60);
    const QImage before = photograph(QStringLiteral("tools-before-blur"));
    const KLAnnotationObject annotation = drawWith(kBlurTool, { drawn.topLeft(), drawn.center(), drawn.bottomRight() });
    ASSERT_TRUE(std::dynamic_pointer_cast<KLBlur>(annotation))
        << (annotation ? annotation->className().toStdString() : std::string("none"));

    const QImage after = photograph(QStringLiteral("tools-blur"));
    // Inside, a margin off the edges the blur feathers into.
    const QRect inside = onScreen(drawn.adjusted(20, 20, -20, -20));
    const double original = edgeEnergy(before, inside);
    ASSERT_GT(original, 0);
    const double blurred = edgeEnergy(after, inside);
    EXPECT_LT(blurred, 0.2 * original) << "edge energy " << original << " became " << blurred;
    // The text beside the rectangle stays as it was.
    const QRect beside = onScreen(QRectF(drawn.right() + 40, drawn.top(), 120, drawn.height()));
    EXPECT_NEAR(edgeEnergy(after, beside), edgeEnergy(before, beside), 0.05 * edgeEnergy(before, beside));
}

TEST_F(ImageEditorToolsOnX11, AStampShowsItsColourInsideItsBoxWhereItWasPlaced)
{
    const QPointF place(1000, 650);
    const QImage before = photograph(QStringLiteral("tools-before-stamp"));
    const KLAnnotationObject annotation = drawWith(kStampTool, { place });
    const auto stamp = std::dynamic_pointer_cast<KLStampObject>(annotation);
    ASSERT_TRUE(stamp) << (annotation ? annotation->className().toStdString() : std::string("none"));
    // Without a colour of its own the stamp shows its artwork's.
    const std::optional<QColor> stampColour
        = stamp->fillColor() ? std::optional(stamp->fillColor()->toQColor()) : std::nullopt;
    const QRectF box = stamp->boundsWithoutSelection();
    EXPECT_TRUE(box.contains(place)) << "the stamp lies at (" << box.x() << ", " << box.y() << ")";

    const QImage after = photograph(QStringLiteral("tools-stamp"));
    const QRect area = onScreen(box);
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor seen = after.pixelColor(x, y);
            if (distance(seen, before.pixelColor(x, y)) >= 60 && (!stampColour || distance(seen, *stampColour) < 60))
                ++drawn;
        }
    // The stamp's words and frame: a fair share of its box.
    EXPECT_GT(drawn, area.width() * area.height() / 20)
        << drawn << " of " << area.width() * area.height() << " pixels show the stamp";
    // Outside the box the picture is untouched.
    expectColourAt(after, QPointF(box.right() + 30, box.center().y()), kRightColour);
}

// A bucket fill far from a spotlight's hole leaves the hole sharp, and so
// does undoing the fill.
TEST_F(ImageEditorToolsOnX11, ASpotlightHoleStaysSharpThroughAnUnrelatedBucketFillAndItsUndo)
{
    const QRectF hole = kSpotlightHole;
    const QImage before = photograph(QStringLiteral("tools-before-spotlight"));
    drawSpotlight();
    const QRect inside = onScreen(hole.adjusted(30, 30, -30, -30));
    const QRect outside = onScreen(QRectF(hole.right() + 60, hole.top() + 30, 100, hole.height() - 60));
    const double sharp = edgeEnergy(before, inside);
    const auto expectHoleSharp = [&](const QString &name) {
        const QImage shot = photograph(name);
        EXPECT_NEAR(edgeEnergy(shot, inside), sharp, 0.1 * sharp) << "inside the hole";
        EXPECT_LT(edgeEnergy(shot, outside), 0.5 * edgeEnergy(before, outside)) << "around it, blurred";
    };
    expectHoleSharp(QStringLiteral("tools-spotlight"));

    controller.session()->didExecuteEditAction(kPaintTool);
    auto *paint = dynamic_cast<KLPropertiesPanel *>(controller.session()->activeTool()->getPropertiesController().get());
    ASSERT_TRUE(paint);
    paint->setValue(QStringLiteral("kPaintColorKey"), QStringLiteral("0 1 0 1"));
    const qsizetype steps = document->annotations().size();
    dragThrough({ QPointF(1400, 150) });
    EXPECT_EQ(document->annotations().size(), steps) << "a fill belongs to its picture";
    expectHoleSharp(QStringLiteral("tools-spotlight-filled"));

    controller.performUndo();
    expectHoleSharp(QStringLiteral("tools-spotlight-fill-undone"));
}

// The tools as on a first start, with the panels' factory values.
class ImageEditorToolsWithFactorySettingsOnX11 : public ImageEditorToolsOnX11
{
    FactoryToolSettings factorySettings;
};

// What the spotlight shows once drawn is what the editor shows after any
// later change is undone: the blur outside the hole is there from the start.
TEST_F(ImageEditorToolsWithFactorySettingsOnX11, ASpotlightLooksAsDrawnAfterAnUnrelatedFillIsUndone)
{
    const QRectF hole = kSpotlightHole;
    const QImage before = photograph(QStringLiteral("factory-before-spotlight"));
    drawSpotlight();
    // The next tool picked: the spotlight is no longer selected.
    controller.session()->didExecuteEditAction(kPaintTool);
    const QImage drawn = photograph(QStringLiteral("factory-spotlight"));
    const QRect outside = onScreen(QRectF(hole.right() + 60, hole.top() + 30, 100, hole.height() - 60));
    // The dimming alone leaves half of the edges; the blur takes most of the rest.
    EXPECT_LT(edgeEnergy(drawn, outside), 0.35 * edgeEnergy(before, outside)) << "around the hole the edges of " << edgeEnergy(before, outside) << " became " << edgeEnergy(drawn, outside);

    dragThrough({ QPointF(1400, 150) });
    controller.performUndo();
    const QImage undone = photograph(QStringLiteral("factory-spotlight-fill-undone"));
    EXPECT_TRUE(sameCanvas(drawn, undone));
}

// The screenshot itself moved with the select tool, at fit (drawn from a
// smaller copy) and at actual size: what the editor shows once the drag ends
// is what it shows when it draws everything again.
TEST_F(ImageEditorToolsOnX11, ThePictureDraggedWithTheSelectToolShowsWhereItWasDropped)
{
    controller.session()->didExecuteEditAction(KLImageEditAction::kSelectTool);
    for (const bool actualSize : { false, true }) {
        SCOPED_TRACE(actualSize ? "actual size" : "fit");
        if (actualSize) {
            controller.actualSize();
            scrollToShow(QPointF(500, 650));
        }
        const QPointF start = document->getbaseImage()->location();
        const QPointF from(start.x() - 500, 650);
        dragThrough({ from, from + QPointF(50, 0), from + QPointF(100, 0), from + QPointF(200, 0) });
        ASSERT_GT(document->getbaseImage()->location().x(), start.x() + 100) << "the picture did not move";
        const QImage dropped = photograph(QStringLiteral("tools-picture-dropped"));
        for (QWidget *widget : window.findChildren<QWidget *>())
            widget->update();
        EXPECT_TRUE(sameCanvas(dropped, photograph(QStringLiteral("tools-picture-drawn-again"))));
    }
}

// Each tool once with its factory values, one over the other where the
// picture allows: each press draws, nothing drawn before moves.
TEST_F(ImageEditorToolsWithFactorySettingsOnX11, EveryToolDrawsWhereItIsPressedOverWhatWasDrawnBefore)
{
    struct Use
    {
        quint64 tool;
        QList<QPointF> points;
    };
    const Use uses[] = {
        { 1001, { { 150, 800 }, { 350, 700 }, { 500, 600 } } },
        { 1006, { { 200, 650 }, { 400, 720 }, { 600, 700 } } },
        { kMarkerTool, { { 250, 620 }, { 450, 640 }, { 650, 600 } } },
        { 1016, { { 320, 700 } } },
        { kBlurTool, { { 150, 450 }, { 300, 350 }, { 450, 250 } } },
        { 1007, { { 1000, 800 }, { 1100, 700 }, { 1200, 650 } } },
        { kStampTool, { { 1300, 400 } } },
    };
    qsizetype marks = document->annotations().size();
    QList<std::pair<KLAnnotationObject, QRectF>> drawn;
    for (const Use &use : uses) {
        SCOPED_TRACE(use.tool);
        controller.session()->didExecuteEditAction(use.tool);
        dragThrough(use.points);
        const qsizetype now = document->annotations().size() + document->getbaseImage()->eraserPaths().size();
        EXPECT_GT(now, marks) << "the tool drew nothing";
        marks = now;
        for (const auto &[annotation, bounds] : drawn)
            EXPECT_EQ(annotation->boundsWithoutSelection(), bounds) << annotation->className().toStdString() << " moved";
        const KLAnnotationObject last = document->annotations().last();
        drawn.append({ last, last->boundsWithoutSelection() });
    }
    controller.session()->didExecuteEditAction(KLImageEditAction::kMarquee);
    dragThrough({ { 1300, 300 }, { 1450, 200 }, { 1550, 150 } });
    controller.session()->didExecuteEditAction(KLImageEditAction::kCrop);
    dragThrough({ { 100, 900 }, { 800, 500 }, { 1500, 120 } });
    photograph(QStringLiteral("tools-every-tool"));
}

} // namespace
