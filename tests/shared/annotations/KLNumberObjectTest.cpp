#include "shared/annotations/KLNumberObject.h"

#include "AnnotationTestSupport.h"
#include "TextTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLNumberStyleGenerator.h"
#include "shared/annotations/KLNumberingFactory.h"
#include "shared/values/KLFormatterBeep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using annotationtest::container;
using annotationtest::CountingDocument;
using annotationtest::readAnnotations;
using annotationtest::rendered;
using annotationtest::writeAnnotations;

// Badges made as the number tool makes them, in a document of their own.
class NumberObjectTest : public ::testing::Test
{
protected:
    NumberObjectTest()
    {
        KLNumberStyleGenerator::sharedInstance().setActiveDocument(mDocument);
        KLFormatterBeep::setHandler([this] { ++mBeeps; });
    }
    ~NumberObjectTest() override
    {
        KLNumberStyleGenerator::sharedInstance().setActiveDocument({});
        KLFormatterBeep::setHandler({});
    }

    // A badge placed and its value consumed, as a click of the tool does.
    std::shared_ptr<KLNumberObject> placeBadge(qint32 type, qint32 style, const QPointF &at = { 100, 100 })
    {
        std::shared_ptr<KLNumberObject> badge = KLNumberingFactory::createObject(type);
        badge->initWithLayer(std::make_shared<annotationtest::RecordingLayer>(), nullptr);
        badge->setProperties({ { kShapeTypeKey, type }, { QStringLiteral("kNumberingStyle"), style }, { kSolidColorKey, QVariant::fromValue(platform::Color { 0.8, 0, 0.1, 1 }) }, { kFontNameKey, QStringLiteral("DejaVuSans") }, { kFontSizeKey, 12 }, { kTextColorKey, QVariant::fromValue(platform::Color { 1, 1, 1, 1 }) } });
        badge->moveToLocation(at);
        badge->resetFontSize();
        KLNumberStyleGenerator &generator = KLNumberStyleGenerator::sharedInstance();
        generator.setNumberingType(type);
        generator.setNumberingStyle(style);
        generator.saveToDocument(badge->text());
        return badge;
    }

    std::shared_ptr<CountingDocument> mDocument = std::make_shared<CountingDocument>();
    int mBeeps = 0;
};

} // namespace

// Each shape has its outline; types outside the table give none.
TEST_F(NumberObjectTest, EveryShapeHasItsOutline)
{
    const std::pair<qint32, QSizeF> sizes[] = { { KLNumberObject::kSquare, { 64, 64 } },
                                                { KLNumberObject::kCircular, { 64, 64 } },
                                                { KLNumberObject::kPointer, { 88, 64 } } };
    for (const auto &[type, size] : sizes) {
        const std::shared_ptr<KLNumberObject> badge = KLNumberingFactory::createObject(type);
        EXPECT_FALSE(badge->body().isEmpty()) << type;
        EXPECT_NEAR(badge->size().width(), size.width(), 0.5) << type;
        EXPECT_NEAR(badge->size().height(), size.height(), 0.5) << type;
    }
    for (const qint32 type : { -1, 3, 99 }) {
        EXPECT_TRUE(KLNumberingFactory::createObject(type)->body().isEmpty());
        KLNumberObject badge;
        badge.setShapeType(type);
        EXPECT_EQ(badge.shapeType(), -1);
    }
}

// New badges count on; removing the last one lets the next take its value
// again; another shape counts on its own.
TEST_F(NumberObjectTest, BadgesCountOnPerShape)
{
    QList<std::shared_ptr<KLDrawableObject>> badges;
    for (int i = 1; i <= 4; ++i) {
        badges.append(placeBadge(KLNumberObject::kCircular, 0));
        EXPECT_EQ(std::static_pointer_cast<KLNumberObject>(badges.last())->text(), QString::number(i));
    }
    EXPECT_EQ(placeBadge(KLNumberObject::kSquare, 0)->text(), QStringLiteral("1"));
    const std::shared_ptr<KLDrawableObject> last = badges.takeLast();
    last->resetProperties(badges);
    EXPECT_EQ(placeBadge(KLNumberObject::kCircular, 0)->text(), QStringLiteral("4"));
    badges.clear();
    last->resetProperties(badges);
    EXPECT_EQ(placeBadge(KLNumberObject::kCircular, 0)->text(), QStringLiteral("1"));
}

// Typing into the badge's box: a letter into an empty numeric badge makes
// it a letter badge; only the same letter may follow, up to six.
TEST_F(NumberObjectTest, TypingFollowsTheNumberingRules)
{
    const std::shared_ptr<KLNumberObject> badge = placeBadge(KLNumberObject::kSquare, 0);
    texttest::RecordingBox box;
    badge->beginTextEditingWithBox(&box);
    box.shown.clear();
    EXPECT_TRUE(badge->validateText(QStringLiteral("a")));
    EXPECT_EQ(badge->numberingStyle(), 1);
    box.shown = QStringLiteral("a");
    EXPECT_FALSE(badge->validateText(QStringLiteral("x")));
    EXPECT_EQ(mBeeps, 1);
    EXPECT_TRUE(badge->validateText(QStringLiteral("a")));
    EXPECT_EQ(badge->text(), QStringLiteral("aa"));
    box.shown.clear();
    EXPECT_FALSE(badge->validateText(QStringLiteral("?")));
    EXPECT_EQ(mBeeps, 2);
    box.shown = QStringLiteral("aa");
    badge->endTextEditing();
    EXPECT_EQ(placeBadge(KLNumberObject::kSquare, 1)->text(), QStringLiteral("bb"));

    // Ending with an empty box gives the badge the next value.
    const std::shared_ptr<KLNumberObject> emptied = placeBadge(KLNumberObject::kPointer, 0);
    emptied->beginTextEditingWithBox(&box);
    box.shown.clear();
    emptied->endTextEditing();
    EXPECT_EQ(emptied->text(), QStringLiteral("2"));
}

// The font grows and shrinks by whole points to fit the text area divided
// by 1.8; a text that fits at no size gets 0 and draws nothing.
TEST_F(NumberObjectTest, TheFontIsFittedToTheBadge)
{
    const std::shared_ptr<KLNumberObject> badge = placeBadge(KLNumberObject::kCircular, 0);
    const qreal small = badge->fontSize();
    EXPECT_GT(small, 4);
    EXPECT_EQ(small, std::floor(small));
    badge->setNumberObjectSize({ 200, 200 });
    const qreal large = badge->fontSize();
    EXPECT_GT(large, 2.5 * small);
    badge->resetFontSize(QStringLiteral("88888"));
    EXPECT_LT(badge->fontSize(), large / 2);
    EXPECT_EQ(badge->text(), QStringLiteral("88888"));
    badge->setNumberObjectSize({ 3, 3 });
    EXPECT_EQ(badge->fontSize(), 0);
    EXPECT_NO_FATAL_FAILURE(rendered(*badge, { 20, 20 }));
}

// The pointer knob sits one knob width beyond the pointer side; dragging
// it turns the badge towards the mouse. Other shapes have no pointer knob.
TEST_F(NumberObjectTest, ThePointerTurnsTheBadge)
{
    const std::shared_ptr<KLNumberObject> pointer = placeBadge(KLNumberObject::kPointer, 0, { 200, 100 });
    pointer->resetCurrentTailTip();
    const QPointF knob = pointer->knobPoint(KLNumberObject::kTipKnob);
    EXPECT_NEAR(knob.y(), 100, 1e-6);
    EXPECT_NEAR(knob.x(), 200 + 44 + pointer->knobRect(8).width(), 1e-6);
    EXPECT_EQ(pointer->hitTest(knob), KLDrawableObject::kHitControlPoint);
    pointer->moveControlPointPartCode(KLNumberObject::kTipKnob, {}, { 50, 100 });
    EXPECT_NEAR(std::fmod(pointer->angle() + 360.0, 360.0), 180.0, 1e-4);
    pointer->moveControlPointPartCode(KLNumberObject::kTipKnob, {}, { 200, 300 });
    EXPECT_NEAR(pointer->angle(), 90.0, 1e-4);

    const std::shared_ptr<KLNumberObject> square = placeBadge(KLNumberObject::kSquare, 0, { 200, 100 });
    EXPECT_NE(square->hitTest(square->knobPoint(KLNumberObject::kTipKnob)), KLDrawableObject::kHitControlPoint);
    for (const qint64 code : { 2, 8, 32, 128 })
        EXPECT_FALSE(square->supportsKnob(code));
    for (const qint64 code : { 1, 4, 16, 64, 512, 4096 })
        EXPECT_TRUE(square->supportsKnob(code));
}

// A stored badge reads back with its shape, style, text and colours and
// writes the same attributes; a shape the table lacks is refused.
TEST_F(NumberObjectTest, StoredBadgeReadsAndWritesBack)
{
    const QString attributes = QStringLiteral(
        "Shape_Location=\"{40, 50}\" Shape_Size=\"{88, 64}\" Shape_RotationAngle=\"45\" LockState=\"0\" "
        "kShapeTypeKey=\"2\" kNumberingStyle=\"2\" kTextStrokeColorKey=\"0 0 1 1\" kTextStrikeColorKey=\"0 1 0 1\" "
        "kTextUnderLineColorKey=\"1 0 0 1\" kTextShadowColorKey=\"0 0 0 1\" kTextShadowBlurkey=\"2.000000\" "
        "kTextShadowHorizontalOffsetKey=\"2.000000\" kTextShadowVerticalOffsetKey=\"-2.000000\" "
        "kTextShadowOpacityKey=\"0.800000\" TextColor=\"1 1 1 1\" kTextDisplayTypeKey=\"0\" kFontXRadiusKey=\"0\" "
        "kFontYRadiusKey=\"0\" kTextStyleKey=\"0\" kFontWeight=\"2\" kFontAlignmentKey=\"2\" kFontSizeKey=\"20\" "
        "kFontNameKey=\"DejaVuSans-Bold\" TextVersionKey=\"2.0\" kCalloutTailLocationKey=\"{101.5, 32}\" "
        "CommonStyle_FillColor=\"0 0.5 1 1\" CommonStyle_ColorStop=\"0\" CommonStyle_IsShadowSet=\"1\"");
    const QString element = QStringLiteral("<Annotation ClassName=\"KLNumberObject\" ToolId=\"1010\"><AnnotationProperty ")
        + attributes
        + QStringLiteral("><TextElement>{\\rtf1{\\fonttbl\\f0\\fnil DejaVuSans-Bold;}\\f0 BB}</TextElement>"
                         "</AnnotationProperty></Annotation>");
    const QList<std::shared_ptr<KLDrawableObject>> read = readAnnotations(container(element));
    ASSERT_EQ(read.size(), 1);
    auto *badge = dynamic_cast<KLNumberObject *>(read.first().get());
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->shapeType(), KLNumberObject::kPointer);
    EXPECT_EQ(badge->numberingStyle(), 2);
    EXPECT_EQ(badge->text(), QStringLiteral("BB"));
    EXPECT_EQ(badge->fillColor(), (platform::Color { 0, 0.5, 1, 1 }));
    EXPECT_EQ(badge->currentTailTip(), QPointF(101.5, 32));
    EXPECT_FALSE(badge->body().isEmpty());
    const QString written = QString::fromUtf8(writeAnnotations(read));
    EXPECT_TRUE(written.contains(attributes)) << written.toStdString();
    const QList<std::shared_ptr<KLDrawableObject>> again = readAnnotations(written.toUtf8());
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(QString::fromUtf8(writeAnnotations(again)), written);

    // A value that cannot be read: the badge keeps the value it was given
    // and is stored with it.
    QString unreadable = element;
    unreadable.replace(QStringLiteral("{\\rtf1{\\fonttbl\\f0\\fnil DejaVuSans-Bold;}\\f0 BB}"),
                       QStringLiteral("not rich text"));
    const QList<std::shared_ptr<KLDrawableObject>> given = readAnnotations(container(unreadable));
    ASSERT_EQ(given.size(), 1);
    EXPECT_EQ(dynamic_cast<KLNumberObject &>(*given.first()).text(), QStringLiteral("A"));
    const QByteArray stored = writeAnnotations(given);
    EXPECT_EQ(writeAnnotations(readAnnotations(stored)), stored);

    QString strange = element;
    strange.replace(QStringLiteral("kShapeTypeKey=\"2\""), QStringLiteral("kShapeTypeKey=\"7\""));
    const QList<std::shared_ptr<KLDrawableObject>> refused = readAnnotations(container(strange));
    ASSERT_EQ(refused.size(), 1);
    auto *none = dynamic_cast<KLNumberObject *>(refused.first().get());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->shapeType(), -1);
    EXPECT_EQ(none->bounds(), QRectF());
}

// A badge draws its fill and its value, and the same pixels after its
// document was written and read again.
TEST_F(NumberObjectTest, DrawsTheSamePixelsAfterReopening)
{
    const std::shared_ptr<KLNumberObject> badge = placeBadge(KLNumberObject::kCircular, 0, { 50, 50 });
    badge->setNumberObjectSize({ 80, 80 });
    const QImage shown = rendered(*badge, { 100, 100 });
    EXPECT_EQ(annotationtest::colourAt(shown, 20, 50).rgb(), QColor::fromRgbF(0.8f, 0, 0.1f).rgb());
    int white = 0;
    for (int x = 35; x < 65; ++x)
        white += annotationtest::colourAt(shown, x, 50) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(white, 2);
    const QList<std::shared_ptr<KLDrawableObject>> reopened = readAnnotations(writeAnnotations({ badge }));
    ASSERT_EQ(reopened.size(), 1);
    EXPECT_EQ(rendered(*reopened.first(), { 100, 100 }), shown);
}
