// Every tool of the shipped tool table on a first start: its picture reads,
// its panel holds the factory values that make what it draws visible, and a
// gesture with it changes what the document shows, also once the new
// annotation is no longer selected.
#include "app/inspectors/KLInspectorKeys.h"

#include "CreatorTestSupport.h"
#include "InspectorsTestSupport.h"
#include "ShippedToolList.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLSpotlightBackgroundObject.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/interaction/KLEventActionTool.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace interactiontest;
using namespace inspectorstest;
using Veil = KLSpotlightBackgroundObject;

enum class Gesture { None,
                     Click,
                     Drag };

// What a tool's panel needs for its tool to draw something, and how the tool
// is used. The text tool draws only what is typed (its box: TextBoxGrowthTest);
// the area selection and the crop change no pixels until they are applied.
struct Expectation
{
    QStringList positiveNumbers;
    QStringList visibleColours;
    Gesture gesture;
};

const QHash<QString, Expectation> &expectations()
{
    static const QHash<QString, Expectation> table {
        { QStringLiteral("1012"), { { kStrokeWidthKey }, { kStrokeColorKey }, Gesture::None } },
        { QStringLiteral("1013"), { { kStrokeWidthKey }, { kCropBackgroundColorKey }, Gesture::None } },
        { QStringLiteral("1014"), { { Veil::kSpotlightBlurIntensityKey }, { Veil::kSpotlightBgColorKey }, Gesture::Drag } },
        { QStringLiteral("1001"), { { kStrokeWidthKey }, { kStrokeColorKey }, Gesture::Drag } },
        { QStringLiteral("1003"), { { kStrokeWidthKey }, { kStrokeColorKey }, Gesture::Drag } },
        { QStringLiteral("1011"), { {}, { kSolidColorKey }, Gesture::Click } },
        { QStringLiteral("1006"), { { kStrokeWidthKey }, { kSolidColorKey }, Gesture::Drag } },
        { QStringLiteral("1005"), { { kPaintToleranceKey }, { kPaintColorKey }, Gesture::Click } },
        { QStringLiteral("1008"), { { kStrokeWidthKey }, { kStrokeColorKey }, Gesture::Drag } },
        { QStringLiteral("1009"), { { kFontSizeKey }, { kTextColorKey }, Gesture::None } },
        { QStringLiteral("1016"), { { kFontSizeKey }, { kSolidColorKey }, Gesture::Click } },
        { QStringLiteral("2379"), { { kStrokeWidthKey, kFontSizeKey }, { kStrokeColorKey, kSolidColorKey }, Gesture::Drag } },
        { QStringLiteral("1010"), { { kBlurIntensityKey }, {}, Gesture::Drag } },
        { QStringLiteral("1007"), { { kStrokeWidthKey }, {}, Gesture::Drag } },
        { QStringLiteral("1015"), { { kStrokeWidthKey }, { kStrokeColorKey }, Gesture::Drag } },
    };
    return table;
}

// A light picture of 20-point squares, so that blurring, erasing and
// filling one square all show.
QImage checkerPicture()
{
    QImage picture(400, 300, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0xf4, 0xf1, 0xe8));
    QPainter painter(&picture);
    for (int y = 0; y < picture.height(); y += 20)
        for (int x = (y / 20 % 2) * 20; x < picture.width(); x += 40)
            painter.fillRect(QRect(x, y, 20, 20), QColor(0x6d, 0x9e, 0xc9));
    return picture;
}

int changedPixels(const QImage &before, const QImage &after)
{
    if (before.size() != after.size())
        return before.width() * before.height();
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    return changed;
}

// The image editor's session as far as drawing goes: the canvas and the
// pictures are not selected, so that a gesture over them draws.
class ImageSession : public KLAnnotationToolSessionManager
{
public:
    bool shouldSelectAnnotation(const KLAnnotationObject &annotation) const override
    {
        return !std::dynamic_pointer_cast<KLImageObject>(annotation) && !std::dynamic_pointer_cast<KLCanvasObject>(annotation);
    }
};

// The tool as the image editor builds it from its entry of the table.
std::shared_ptr<KLBaseTool> makeTool(const ShippedTool &tool, const std::shared_ptr<KLAnnotationToolSessionManager> &session)
{
    if (tool.documentTool && tool.actionId != u"1014")
        return std::make_shared<KLEventActionTool>(tool.actionId, tool.creatorClass, tool.panelClass, tool.imageName,
                                                   session, session);
    return std::make_shared<KLAnnotationTool>(tool.actionId, tool.creatorClass, tool.panelClass, tool.imageName, session,
                                              session);
}

TEST(ShippedToolDefaults, EveryToolStartsWithValuesItDrawsWithAndItsGestureShows)
{
    const QList<ShippedTool> tools = shippedTools();
    ASSERT_FALSE(tools.isEmpty()) << "the bundle's tool table";
    for (const ShippedTool &tool : tools) {
        SCOPED_TRACE(qPrintable(tool.actionId + u' ' + tool.panelClass));
        ASSERT_TRUE(expectations().contains(tool.actionId)) << "a tool the test does not know";
        const Expectation &expected = expectations().value(tool.actionId);
        const StoreInstalled store;
        ActiveImageDocument active(checkerPicture());
        SessionFixture fixture(std::make_shared<ImageSession>());
        fixture.session->setSessionAnnotationContainer(
            std::shared_ptr<KLAnnotationsContainerInterface>(active.document, active.document->annotationContainer()));
        fixture.session->setSessionUndoManager(active.document->undoManager());
        active.baseImage()->setCurrentUndoManager(active.document->undoManager());

        const std::shared_ptr<KLBaseTool> made = makeTool(tool, fixture.session);
        const auto panel = std::dynamic_pointer_cast<KLPropertiesPanel>(made->getPropertiesController());
        ASSERT_TRUE(panel && made->getCreator());
        EXPECT_FALSE(made->toolImage().isNull()) << "the tool's picture " << qPrintable(tool.imageName);
        fixture.session->activateTool(made);

        for (const QString &key : expected.positiveNumbers)
            EXPECT_GT(panel->value(key).toDouble(), 0.0) << qPrintable(key);
        for (const QString &key : expected.visibleColours) {
            const std::optional<platform::Color> colour = KLPropertyValues::colour(panel->value(key));
            EXPECT_TRUE(colour && colour->alpha > 0.0) << qPrintable(key);
        }

        const QImage before = active.document->documentImageOfType(KLImageDocument::kOutputDrawing);
        if (expected.gesture == Gesture::Click)
            fixture.click({ 150, 150 });
        else if (expected.gesture == Gesture::Drag)
            fixture.drag({ 60, 80 }, { 260, 210 }, 0, 8);
        SessionFixture::endPass();
        fixture.session->removeAllSelections();
        SessionFixture::endPass();
        const QImage after = active.document->documentImageOfType(KLImageDocument::kOutputDrawing);
        if (expected.gesture != Gesture::None) {
            EXPECT_GT(changedPixels(before, after), 100) << "the document shows what the tool did";
        }
        fixture.session->cleanupActiveTool();
    }
}

} // namespace
