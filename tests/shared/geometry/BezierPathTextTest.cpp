#include "shared/geometry/BezierPathText.h"

#include "GeometryTestSupport.h"

#include "shared/geometry/BezierPathLength.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/FontNames.h"
#include "platform/graphics/TextLayout.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using geometrytest::polyline;
using platform::AttributedString;
using platform::BezierPath;
using platform::TextAttributes;
using platform::TextRange;

const QString kSnowman = QString::fromUtf8("\u2603");

TextAttributes font(const char *name, qreal size)
{
    TextAttributes attributes;
    attributes.font = platform::fontWithName(QString::fromLatin1(name), size);
    return attributes;
}

// DejaVu Serif lacks the snowman, which DejaVu Sans then draws.
AttributedString serif(const QString &text, qreal size = 20)
{
    return AttributedString(text, font("DejaVuSerif", size));
}

QList<KLGlyphInfo> details(const QVariantMap &result)
{
    return result.value(geometry::KLGlyphDetailsKey).value<QList<KLGlyphInfo>>();
}

BezierPath outlineOf(const QVariantMap &result)
{
    return result.value(geometry::KLBezierPathWithTextKey).value<BezierPath>();
}

std::unique_ptr<platform::BitmapContext> canvas(int width, int height)
{
    return platform::BitmapContext::create({ width, height }, platform::BitmapFormat::PremultipliedARGB32);
}

int inkIn(const QImage &image, const QRect &area, const std::function<bool(const QColor &)> &counts)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += counts(image.pixelColor(x, y)) ? 1 : 0;
    return ink;
}

bool opaque(const QColor &c)
{
    return c.alpha() > 128;
}

bool visible(const QColor &c)
{
    return c.alpha() > 32;
}

const BezierPath kLine = polyline({ { 0, 0 }, { 200, 0 } });
// The line 20 units up a 220 × 60 canvas (image row 40).
const BezierPath kRaisedLine = polyline({ { 0, 20 }, { 200, 20 } });

// What `draw` answers, drawing into the bitmap as the current context.
template<typename Draw>
auto drawnInto(platform::BitmapContext &bitmap, Draw &&draw)
{
    platform::GraphicsContext::Scope scope(bitmap);
    return draw();
}

AttributedString snowmanBetweenLetters()
{
    return serif(QStringLiteral("a") + kSnowman + QStringLiteral("b"));
}

// --- Placement -------------------------------------------------------------------------

TEST(TextOnPath, GlyphsFollowAStraightLineAtTheirDistanceAlongIt)
{
    const AttributedString text(QStringLiteral("Hello"), font("DejaVuSans", 20));
    const std::optional<QVariantMap> result = geometry::bezierText(kLine, text, 0);
    ASSERT_TRUE(result);
    const QList<KLGlyphInfo> glyphs = details(*result);
    ASSERT_EQ(glyphs.size(), 5);
    const QFontMetricsF metrics(*text.attributesAt(0).font, platform::TextLayout::unitDevice());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(glyphs[i].charIndex(), quint64(i));
        EXPECT_NEAR(glyphs[i].angle(), 0.0, 1e-7);
        // The line starts the text system's margin in from the path's start.
        EXPECT_NEAR(glyphs[i].glyphRect().x(), 5.0 + metrics.horizontalAdvance(text.string().left(i)), 0.5) << i;
        EXPECT_NEAR(glyphs[i].glyphRect().y(), 0.0, 1e-5);
        EXPECT_GT(glyphs[i].glyphRect().height(), 10.0);
    }
    EXPECT_EQ(result->value(geometry::KLProcessedCharCountKey).toLongLong(), 5);

    // The outline starts at the path's start and holds the letters standing
    // on the path: from the baseline up to the cap height of 14.6.
    const BezierPath outline = outlineOf(*result);
    EXPECT_EQ(outline.elementAt(0), platform::PathElement::MoveTo);
    const QRectF bounds = outline.bounds();
    EXPECT_NEAR(bounds.y(), -0.3, 0.1);                   // the "o" overshoots the baseline
    EXPECT_NEAR(bounds.y() + bounds.height(), 15.2, 0.1); // "l" reaches above the caps
    EXPECT_NEAR(bounds.x() + bounds.width(), 5.0 + metrics.horizontalAdvance(text.string()), 1.5);
    EXPECT_EQ(geometry::bezierPathWithTextOnPath(kLine, text, 0), outline);
}

TEST(TextOnPath, TheYOffsetLiftsGlyphsAcrossThePath)
{
    const AttributedString text(QStringLiteral("H"), font("DejaVuSans", 20));
    // Along a vertical line the offset moves glyphs sideways, to the left.
    const BezierPath up = polyline({ { 50, 0 }, { 50, 200 } });
    const QRectF flat = geometry::bezierPathWithTextOnPath(up, text, 0)->bounds();
    const QRectF lifted = geometry::bezierPathWithTextOnPath(up, text, 10)->bounds();
    EXPECT_NEAR(lifted.x(), flat.x() - 10, 1e-6);
    EXPECT_NEAR(lifted.y(), flat.y(), 1e-6);
    // Turned with the path: "H" lies with its top towards −x.
    EXPECT_GT(flat.height(), flat.width());
}

TEST(TextOnPath, GlyphsOnACurveTurnWithIt)
{
    BezierPath arc;
    arc.appendArc({ 0, 0 }, 100, 180, 0, true);
    const std::optional<QVariantMap> result
        = geometry::bezierText(arc, AttributedString(QStringLiteral("curved text"), font("DejaVuSans", 12)), 0);
    ASSERT_TRUE(result);
    const QList<KLGlyphInfo> glyphs = details(*result);
    ASSERT_EQ(glyphs.size(), 11);
    for (int i = 0; i < glyphs.size(); ++i) {
        const QPointF origin = glyphs[i].glyphRect().topLeft();
        // Each origin lies on the arc, the angle is the arc's direction: the
        // glyph's chord turns a little inside the circle.
        EXPECT_NEAR(std::hypot(origin.x(), origin.y()), 100.0, 0.1) << i;
        if (i > 0) {
            EXPECT_LT(glyphs[i].angle(), glyphs[i - 1].angle()) << i;
        }
    }
}

TEST(TextOnPath, NeedsTwoElementsAndSomeText)
{
    BezierPath move;
    move.moveTo({ 0, 0 });
    const AttributedString text = serif(QStringLiteral("abc"));
    EXPECT_FALSE(geometry::bezierPathWithTextOnPath(move, text, 0));
    EXPECT_FALSE(geometry::bezierText(move, text, 0));
    EXPECT_FALSE(geometry::bezierAutoText(move, text, 0, true));
    EXPECT_FALSE(geometry::bezierText(move, text, 0, std::nullopt));
    EXPECT_FALSE(geometry::bezierPathWithTextOnPath(kLine, AttributedString(), 0));
    EXPECT_FALSE(geometry::bezierAutoText(kLine, AttributedString(), 0, false));
    EXPECT_FALSE(geometry::bezierPathWithStringOnPath(kLine, QString()));
}

TEST(TextOnPath, TextLongerThanThePathStopsAtTheEndOfItsFirstLine)
{
    const AttributedString text(QStringLiteral("The quick brown fox jumps over the lazy dog"), font("DejaVuSans", 12));
    // A path on which "The quick" fits inside the margins and "The quick
    // brown" does not.
    const QFontMetricsF metrics(*text.attributesAt(0).font, platform::TextLayout::unitDevice());
    const qreal pathLength = 2 * geometry::kLineFragmentPadding
        + (metrics.horizontalAdvance(QStringLiteral("The quick"))
           + metrics.horizontalAdvance(QStringLiteral("The quick brown")))
            / 2;
    const BezierPath shortLine = polyline({ { 0, 0 }, { pathLength, 0 } });
    const std::optional<QVariantMap> result = geometry::bezierText(shortLine, text, 0);
    ASSERT_TRUE(result);
    const qint64 processed = result->value(geometry::KLProcessedCharCountKey).toLongLong();
    EXPECT_EQ(text.string().left(processed), QStringLiteral("The quick "));
    const QList<KLGlyphInfo> glyphs = details(*result);
    ASSERT_EQ(glyphs.size(), 9);
    EXPECT_EQ(glyphs.last().charIndex(), 8u);
    const QRectF outline = outlineOf(*result).bounds();
    EXPECT_LT(outline.x() + outline.width(), pathLength - geometry::kLineFragmentPadding);
}

TEST(TextOnPath, GlyphsWithoutWidthHaveNeitherOutlineNorRecord)
{
    // A combining acute accent over an x has no width of its own.
    const std::optional<QVariantMap> result = geometry::bezierText(kLine, serif(QString::fromUtf8("x\u0301y")), 0);
    ASSERT_TRUE(result);
    const QList<KLGlyphInfo> glyphs = details(*result);
    ASSERT_EQ(glyphs.size(), 2);
    EXPECT_EQ(glyphs[0].charIndex(), 0u);
    EXPECT_EQ(glyphs[1].charIndex(), 2u);
}

// --- Substituted fonts ------------------------------------------------------------------

TEST(TextOnPath, OutlinesComeFromTheFontTheGlyphWasLaidOutIn)
{
    // The serif text's snowman is DejaVu Sans's: the same outline as in a
    // text set in DejaVu Sans. Its points may differ by the 1/64 unit of the
    // font's grid when the substitute font was drawn with before (Qt keeps the
    // font it made for drawing, hinted, and lays out with it).
    const std::optional<BezierPath> substituted = geometry::bezierPathWithTextOnPath(kLine, serif(kSnowman), 0);
    const std::optional<BezierPath> own
        = geometry::bezierPathWithTextOnPath(kLine, AttributedString(kSnowman, font("DejaVuSans", 20)), 0);
    ASSERT_TRUE(substituted && own);
    EXPECT_GT(own->elementCount(), 20);
    geometrytest::expectPathNear(*substituted, *own, 1.0 / 32);
}

TEST(AutoText, SubstitutedGlyphsLeaveAPlaceholderAndTheirBounds)
{
    auto bitmap = canvas(220, 60);
    const std::optional<QVariantMap> result
        = drawnInto(*bitmap, [] { return geometry::bezierAutoText(kRaisedLine, snowmanBetweenLetters(), 0, false); });
    ASSERT_TRUE(result);
    const QList<KLGlyphInfo> glyphs = details(*result);
    ASSERT_EQ(glyphs.size(), 3);
    // The snowman's record is its layout rectangle: its width, the line height.
    const QRectF snowman = glyphs[1].glyphRect();
    EXPECT_NEAR(snowman.width(), 17.92, 0.05);
    EXPECT_NEAR(snowman.height(), 23.28, 0.05);
    const QRectF substituted = result->value(geometry::KLSubstitutedTextBoundsKey).toRectF();
    geometrytest::expectRectNear(substituted, QRectF(snowman.topLeft(), snowman.size()), 1e-4);

    // No outline over the snowman: the "a" ends before it and the "b" starts after it.
    const BezierPath outline = outlineOf(*result);
    EXPECT_FALSE(outline.containsPoint({ snowman.x() + snowman.width() / 2, 28 }));
    EXPECT_TRUE(outline.bounds().contains(QPointF(snowman.x() + snowman.width(), 20)));
    EXPECT_EQ(bitmap->makeImage().pixelColor(snowman.x() + 9, 60 - 28).alpha(), 0);
    EXPECT_EQ(result->value(geometry::KLProcessedCharCountKey).toLongLong(), 3);
}

TEST(AutoText, SubstitutedGlyphsAreDrawnWhenAsked)
{
    auto bitmap = canvas(220, 60);
    const std::optional<QVariantMap> result
        = drawnInto(*bitmap, [] { return geometry::bezierAutoText(kRaisedLine, snowmanBetweenLetters(), 0, true); });
    ASSERT_TRUE(result);
    const QRectF snowman = details(*result)[1].glyphRect();
    const QImage image = bitmap->makeImage();
    // Ink above the baseline at the snowman's place, none over the letters,
    // which go only into the outline.
    const int rowOfBaseline = 60 - 20;
    const QRect place(int(snowman.x()), rowOfBaseline - 18, int(snowman.width()), 18);
    // (The snowman is drawn in thin lines.)
    EXPECT_GT(inkIn(image, place, visible), 20);
    EXPECT_EQ(inkIn(image, QRect(5, rowOfBaseline - 12, 10, 12), visible), 0);
}

TEST(AutoText, CharactersAfterTheLastGlyphRepeatItsRecord)
{
    // The line ends with the separator, which has no glyph of its own.
    const std::optional<QVariantMap> result
        = geometry::bezierAutoText(kLine, serif(QStringLiteral("ab\ncd")), 0, false);
    ASSERT_TRUE(result);
    const QList<KLGlyphInfo> glyphs = details(*result);
    ASSERT_EQ(glyphs.size(), 3);
    EXPECT_EQ(glyphs[2].charIndex(), 2u);
    KLGlyphInfo expected = glyphs[1];
    expected.setCharIndex(2);
    EXPECT_EQ(glyphs[2], expected);
    EXPECT_EQ(result->value(geometry::KLSubstitutedTextBoundsKey).toRectF(), QRectF());
}

// Every glyph with a shape is listed for drawing where its record is, in
// its own font; the outline ends where the text ends.
TEST(AutoText, PlacementsListEveryGlyphAndTheOutlineEndsAfterTheText)
{
    const std::optional<QVariantMap> result
        = geometry::bezierAutoText(kRaisedLine, snowmanBetweenLetters(), 2.0, false);
    ASSERT_TRUE(result);
    const auto placements = result->value(geometry::KLGlyphPlacementsKey).value<QList<platform::GlyphPlacement>>();
    const QList<KLGlyphInfo> glyphs = details(*result);
    ASSERT_EQ(placements.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(placements[i].glyph, glyphs[i].glyph());
        EXPECT_EQ(placements[i].origin, glyphs[i].glyphRect().topLeft() + QPointF(0, 2));
    }
    EXPECT_EQ(placements[1].font.familyName(), QStringLiteral("DejaVu Sans"));
    const QPointF end = geometry::lastPoint(outlineOf(*result));
    EXPECT_GT(end.x(), glyphs[2].glyphRect().x() + glyphs[2].glyphRect().width() / 2);
    EXPECT_DOUBLE_EQ(end.y(), 22.0);
}

TEST(AutoText, EveryCharacterOfALigatureHasARecord)
{
    // "fi" is one glyph of DejaVu Serif for two characters.
    const std::optional<QVariantMap> result = geometry::bezierAutoText(kLine, serif(QStringLiteral("fix")), 0, false);
    ASSERT_TRUE(result);
    const QList<KLGlyphInfo> glyphs = details(*result);
    ASSERT_EQ(glyphs.size(), 3);
    EXPECT_NE(glyphs[0].glyph(), 0u);
    EXPECT_EQ(glyphs[1].glyph(), 0u);
    EXPECT_EQ(glyphs[1].charIndex(), 1u);
    EXPECT_EQ(glyphs[1].glyphRect(), glyphs[0].glyphRect());
    EXPECT_EQ(glyphs[2].charIndex(), 2u);
}

// A text laid out once into lines gives, line by line, what laying out the
// rest of the text from each line's start gives.
TEST(AutoText, LinesLaidOutOnceMatchTheirRests)
{
    const AttributedString text = serif(QStringLiteral("Grey waves fold over the sand and back again"), 16);
    // Lines of 80 along a path of 90: the margins take 5 at each end.
    const std::vector<platform::TextLineLayout> lines = platform::TextLineLayout::lines(text, 80.0);
    ASSERT_GT(lines.size(), 1u);
    const BezierPath shortLine = polyline({ { 0, 0 }, { 90, 0 } });
    for (const platform::TextLineLayout &line : lines) {
        const qsizetype start = line.characterRange().location;
        const std::optional<QVariantMap> once = geometry::bezierAutoText(shortLine, text, line, 0, false);
        const std::optional<QVariantMap> alone = geometry::bezierAutoText(
            shortLine, text.attributedSubstring({ start, text.length() - start }), 0, false);
        ASSERT_TRUE(once && alone);
        EXPECT_EQ(once->value(geometry::KLProcessedCharCountKey).toLongLong(),
                  alone->value(geometry::KLProcessedCharCountKey).toLongLong() + start);
        EXPECT_EQ(outlineOf(*once).bounds(), outlineOf(*alone).bounds());
        const QList<KLGlyphInfo> onceGlyphs = details(*once);
        const QList<KLGlyphInfo> aloneGlyphs = details(*alone);
        ASSERT_EQ(onceGlyphs.size(), aloneGlyphs.size());
        for (qsizetype i = 0; i < onceGlyphs.size(); ++i)
            EXPECT_EQ(onceGlyphs[i].charIndex(), aloneGlyphs[i].charIndex() + quint64(start));
    }
}

struct ReplacementCase
{
    const char *name;
    QString text;
    std::optional<QList<TextRange>> ranges;
};

using Replacements = testsupport::CaseTest<ReplacementCase>;

TEST_P(Replacements, CutSubstitutedRunsIntoPairs)
{
    EXPECT_EQ(geometry::findAutoTextReplacementsInString(serif(GetParam().text)), GetParam().ranges);
}

INSTANTIATE_TEST_SUITE_P(Cases, Replacements,
                         testing::Values(
                             ReplacementCase { "five substituted", kSnowman.repeated(5), QList<TextRange> { { 0, 2 }, { 2, 2 }, { 4, 1 } } },
                             ReplacementCase { "between letters", QStringLiteral("ab") + kSnowman.repeated(3) + QStringLiteral("c"),
                                               QList<TextRange> { { 2, 2 }, { 4, 1 } } },
                             ReplacementCase {
                                 "two runs", kSnowman + QStringLiteral("x") + kSnowman, QList<TextRange> { { 0, 1 }, { 2, 1 } } },
                             ReplacementCase { "base font only", QStringLiteral("plain"), QList<TextRange>() },
                             ReplacementCase { "nothing", QString(), std::nullopt }),
                         testsupport::CaseName());

TEST(ReplacementText, DrawsTheRangesAndOutlinesTheRest)
{
    const AttributedString text = serif(QStringLiteral("a") + kSnowman.repeated(2) + QStringLiteral("b"));
    auto bitmap = canvas(220, 60);
    const std::optional<QVariantMap> result
        = drawnInto(*bitmap, [&] { return geometry::bezierText(kRaisedLine, text, 0, std::nullopt); });
    ASSERT_TRUE(result);
    const QList<KLGlyphInfo> glyphs = details(*result);
    // The pair of snowmen is drawn as one piece at the first one's place:
    // the second is passed over.
    ASSERT_EQ(glyphs.size(), 3);
    EXPECT_EQ(glyphs[1].charIndex(), 1u);
    EXPECT_EQ(glyphs[2].charIndex(), 3u);
    EXPECT_GT(glyphs[1].glyphRect().width(), 10);
    const QImage image = bitmap->makeImage();
    const QRectF place = glyphs[1].glyphRect();
    EXPECT_GT(inkIn(image, QRect(int(place.x()), 40 - 18, 18, 18), opaque), 30);
    EXPECT_EQ(inkIn(image, QRect(5, 40 - 12, 10, 12), opaque), 0);

    // A list given by the caller is used as it is: nothing to replace here.
    const std::optional<QVariantMap> none = geometry::bezierText(kLine, text, 0, QList<TextRange>());
    ASSERT_TRUE(none);
    EXPECT_EQ(details(*none).size(), 4);
}

// --- Drawing ------------------------------------------------------------------------------

TEST(DrawTextAtPoint, DrawsEveryGlyphAtThePosition)
{
    auto bitmap = canvas(100, 100);
    QRectF bounds;
    int count = 0;
    {
        platform::GraphicsContext::Scope scope(*bitmap);
        count = geometry::drawText(
            AttributedString(QStringLiteral("ab"), font("DejaVuSans", 30)), { 20, 30 }, 0, &bounds);
    }
    EXPECT_EQ(count, 2);
    EXPECT_EQ(bounds.topLeft(), QPointF(20, 30));
    EXPECT_GT(bounds.width(), 10);
    EXPECT_GT(bounds.height(), 15);
    // Both glyphs start at x = 20: nothing is drawn beyond one glyph's width.
    const QImage image = bitmap->makeImage();
    EXPECT_GT(inkIn(image, QRect(20, 40, 18, 30), opaque), 50);
    EXPECT_EQ(inkIn(image, QRect(42, 0, 58, 100), opaque), 0);
    EXPECT_EQ(geometry::drawText(AttributedString(QStringLiteral("abc"), {}), {}, 0, nullptr), 3);
}

TEST(DrawTextOnPath, FillsAndStrokesOnlyForAPositiveStrokeWidth)
{
    // The pixels of the red fill and of the blue stroke.
    const auto ink = [](qreal strokeWidth) {
        TextAttributes attributes = font("DejaVuSans", 20);
        attributes.foregroundColor = QColor(Qt::red);
        attributes.strokeColor = QColor(Qt::blue);
        attributes.strokeWidth = strokeWidth;
        auto bitmap = canvas(220, 60);
        {
            platform::GraphicsContext::Scope scope(*bitmap);
            geometry::drawTextOnPath(kRaisedLine, AttributedString(QStringLiteral("Stroke"), attributes), 0);
            EXPECT_EQ(bitmap->fillColor(), QColor(Qt::red));
        }
        const QImage image = bitmap->makeImage();
        return std::pair(inkIn(image, image.rect(), [](const QColor &c) { return c.red() > 200 && c.blue() < 50; }),
                         inkIn(image, image.rect(), [](const QColor &c) { return c.blue() > 128 && c.red() < 128; }));
    };
    for (qreal none : { 0.0, -3.0 }) {
        EXPECT_GT(ink(none).first, 150) << none;
        EXPECT_EQ(ink(none).second, 0) << none;
    }
    // 3 % of 20 points: a 0.6 wide line around every glyph; 30 % a 6 wide
    // one, which covers the fill.
    const auto [thinFill, thinStroke] = ink(3);
    EXPECT_GT(thinFill, 50);
    EXPECT_GT(thinStroke, 20);
    const auto [thickFill, thickStroke] = ink(30);
    EXPECT_LT(thickFill, thinFill);
    EXPECT_GT(thickStroke, 2 * thinStroke);
}

TEST(DrawStringOnPath, UsesTheTwelvePointDefaultFontWithoutAttributes)
{
    auto bitmap = canvas(220, 60);
    {
        platform::GraphicsContext::Scope scope(*bitmap);
        geometry::drawStringOnPath(kRaisedLine, QStringLiteral("HHH"));
    }
    const QRect ink = [&] {
        const QImage image = bitmap->makeImage();
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > 128)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }();
    // The cap height of a 12-point font, standing on the line.
    EXPECT_NEAR(ink.height(),
                QFontMetricsF(platform::TextLayout::defaultFont(), platform::TextLayout::unitDevice()).capHeight(), 1.5);
    EXPECT_NEAR(ink.bottom() + 1, 40, 1);
    EXPECT_NEAR(ink.left(), 5 + 1, 1.5);

    // With attributes given, those are used as they are.
    const std::optional<BezierPath> large
        = geometry::bezierPathWithStringOnPath(kLine, QStringLiteral("H"), font("DejaVuSans", 40));
    ASSERT_TRUE(large);
    EXPECT_NEAR(large->bounds().height(), 29.2, 0.3);
}

} // namespace
