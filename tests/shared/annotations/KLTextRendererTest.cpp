#include "shared/annotations/KLTextRenderer.h"

#include "AnnotationTestSupport.h"
#include "TextTestSupport.h"

#include "platform/graphics/Geometry.h"
#include "testsupport/PixelProbe.h"

#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

using annotationtest::colourAt;
using platform::BezierPath;

class TextRendererTest : public ::testing::Test
{
protected:
    TextRendererTest()
    {
        mAttributes.setFontName(QStringLiteral("DejaVuSans"));
        mAttributes.setFontSize(20);
        mAttributes.setAlignment(0);
        mAttributes.setTextColor(platform::Color { 0, 0, 0, 1 });
        mRenderer.setTextAttributes(&mAttributes);
    }

    void layOut(const QString &string, const QRectF &box, bool editing = false)
    {
        mRenderer.setMaxBounds(box);
        mRenderer.setBounds(box);
        mRenderer.setString(string);
        mRenderer.setEditing(editing);
        mRenderer.render();
    }

    QList<quint64> characterIndexes() const
    {
        QList<quint64> indexes;
        for (const KLGlyphInfo &info : mRenderer.glyphDetails())
            indexes.append(info.charIndex());
        return indexes;
    }

    texttest::RecordingOwner mOwner;
    KLTextAttributes mAttributes { &mOwner };
    KLTextRenderer mRenderer;
};

TEST_F(TextRendererTest, ABoxWithoutAreaLaysOutNothingAndKeepsTheTextBounds)
{
    layOut(QStringLiteral("kept"), { 0, 0, 200, 100 });
    const QRectF before = mRenderer.textBounds();
    ASSERT_FALSE(before.isEmpty());
    for (const QRectF &box : { QRectF(0, 0, 0, 100), QRectF(0, 0, 200, 0), QRectF(0, 0, -5, 100) }) {
        layOut(QStringLiteral("other"), box);
        EXPECT_TRUE(mRenderer.basePaths().isEmpty());
        EXPECT_TRUE(mRenderer.textPaths().isEmpty());
        EXPECT_EQ(mRenderer.textBounds(), before);
    }
    // A font of no size lays out nothing either, rather than dividing by it.
    mAttributes.setFontSize(0);
    mRenderer.renderVerticalCenterText();
    EXPECT_TRUE(mRenderer.basePaths().isEmpty());
}

// An empty line is laid out as a placeholder: "|" (which leaves no outline)
// for right-aligned text while editing, " " otherwise.
TEST_F(TextRendererTest, EmptyLinesAreLaidOutAsPlaceholders)
{
    layOut(QString(), { 0, 0, 200, 100 });
    EXPECT_EQ(mRenderer.basePaths().size(), 1);
    EXPECT_EQ(mRenderer.textPaths().size(), 1);
    EXPECT_TRUE(mRenderer.glyphDetails().isEmpty());

    mAttributes.setAlignment(1);
    layOut(QString(), { 0, 0, 200, 100 }, true);
    ASSERT_EQ(mRenderer.textPaths().size(), 1);
    EXPECT_EQ(mRenderer.textPaths()[0].elementCount(), 1);
    EXPECT_EQ(characterIndexes(), (QList<quint64> { 0 }));

    mAttributes.setAlignment(2);
    layOut(QString(), { 0, 0, 200, 100 }, true);
    EXPECT_GT(mRenderer.textPaths()[0].elementCount(), 1);
    EXPECT_EQ(characterIndexes(), (QList<quint64> { 0 }));

    // A text ending in a line feed has a second, empty line.
    layOut(QStringLiteral("ab\n"), { 0, 0, 200, 100 }, true);
    EXPECT_EQ(mRenderer.basePaths().size(), 2);
    EXPECT_EQ(characterIndexes(), (QList<quint64> { 0, 1, 2, 3 }));
    EXPECT_EQ(mRenderer.glyphDetails().last().lineNumber(), 1u);
}

// Every caret position has a record; each line ends with one after its
// last character, and line feeds are skipped.
TEST_F(TextRendererTest, GlyphRecordsCoverEveryCaretPosition)
{
    layOut(QStringLiteral("ab\nc"), { 0, 0, 200, 100 }, true);
    EXPECT_EQ(mRenderer.basePaths().size(), 2);
    EXPECT_EQ(characterIndexes(), (QList<quint64> { 0, 1, 2, 3, 4 }));
    const QList<KLGlyphInfo> records = mRenderer.glyphDetails();
    EXPECT_EQ(records[2].lineNumber(), 0u);
    EXPECT_EQ(records[2].glyphRect().size(), QSizeF(0, 0));
    EXPECT_GT(records[2].glyphRect().x(), records[1].glyphRect().x());
    EXPECT_EQ(records[3].lineNumber(), 1u);
    EXPECT_LT(records[3].glyphRect().y(), records[0].glyphRect().y());
    // The caret goes to the last record when none is set.
    ASSERT_TRUE(mRenderer.cursorGlyphInfo());
    EXPECT_EQ(mRenderer.cursorGlyphInfo()->charIndex(), 4u);
    EXPECT_NEAR(mRenderer.currentCursor()->bounds().height(), 25.0, 1e-9);

    // Both characters of a ligature have a record, each with half the glyph.
    mRenderer.setCursorGlyphInfo(std::nullopt);
    mAttributes.setFontName(QStringLiteral("DejaVuSerif"));
    layOut(QStringLiteral("fi"), { 0, 0, 200, 100 }, true);
    const QList<KLGlyphInfo> ligature = mRenderer.glyphDetails();
    ASSERT_EQ(ligature.size(), 3);
    EXPECT_EQ(ligature[1].glyph(), 0u);
    EXPECT_DOUBLE_EQ(ligature[1].glyphRect().x(), ligature[0].glyphRect().x() + ligature[0].glyphRect().width());
    EXPECT_DOUBLE_EQ(ligature[1].glyphRect().width(), ligature[0].glyphRect().width());
}

// A line wider than the box goes on at the first character that did not
// fit; text that keeps to one line is laid at the same place instead.
TEST_F(TextRendererTest, LongLinesWrapUnlessTheTextKeepsToOneLine)
{
    const QString words = QStringLiteral("one two three four");
    layOut(words, { 0, 0, 90, 200 }, true);
    ASSERT_GT(mRenderer.basePaths().size(), 1);
    const QList<KLGlyphInfo> records = mRenderer.glyphDetails();
    // The first record of a continuation line has the index of the record
    // that ended the line before it.
    for (qsizetype i = 1; i < records.size(); ++i) {
        if (records[i].lineNumber() != records[i - 1].lineNumber()) {
            EXPECT_EQ(records[i].charIndex(), records[i - 1].charIndex());
            EXPECT_EQ(words.at(qsizetype(records[i].charIndex()) - 1), QLatin1Char(' '));
        }
    }
    const qreal firstY = mRenderer.basePaths()[0].bounds().y();
    const qreal secondY = mRenderer.basePaths()[1].bounds().y();
    EXPECT_NEAR(firstY - secondY, 23.28, 0.05);

    mAttributes.setShouldChangeFont(true);
    layOut(words, { 0, 0, 90, 200 }, true);
    ASSERT_GT(mRenderer.basePaths().size(), 1);
    EXPECT_EQ(mRenderer.basePaths()[1].bounds(), mRenderer.basePaths()[0].bounds());
    EXPECT_EQ(mRenderer.glyphDetails().last().lineNumber(), 0u);
}

TEST_F(TextRendererTest, VerticalCentringCentresTheLinesThatFit)
{
    struct Case
    {
        QString text;
        qreal firstBaseline; // above the box's lower edge
    };
    // Box height 100, font size 20: a line pitch of 25.
    for (const Case &c : { Case { QStringLiteral("a\nb"), 55.0 }, Case { QStringLiteral("a\nb\nc\nd\ne"), 80.0 },
                           Case { QStringLiteral("a"), 42.5 } }) {
        SCOPED_TRACE(c.text.toStdString());
        mRenderer.setMaxBounds({ 10, 30, 200, 100 });
        mRenderer.setString(c.text);
        mRenderer.renderVerticalCenterText();
        EXPECT_DOUBLE_EQ(mRenderer.basePaths()[0].bounds().y(), 30 + c.firstBaseline);
    }
    // Top-aligned, the first line sits one font size below the top.
    layOut(QStringLiteral("a"), { 10, 30, 200, 100 });
    EXPECT_DOUBLE_EQ(mRenderer.basePaths()[0].bounds().y(), 30 + 80.0);
}

TEST_F(TextRendererTest, CurvedTextFollowsItsArc)
{
    mAttributes.setTextType(KLTextAttributes::kCurvedText);
    mAttributes.setTextXRadius(100);
    mAttributes.setTextYRadius(0);
    mRenderer.setMaxBounds({ 10, 0, 200, 100 });
    const BezierPath flat = mRenderer.firstBasePath();
    ASSERT_EQ(flat.elementCount(), 2);
    EXPECT_EQ(flat.bounds(), QRectF(10, 0, 200, 0));

    // Each point below 100 pulls both ends in by a quarter point; the arc
    // rises with the vertical parameter.
    mAttributes.setTextXRadius(60);
    mAttributes.setTextYRadius(40);
    const QRectF arc = mRenderer.firstBasePath().bounds();
    const qreal m = 20 * 40 / 100.0 * 0.5;
    EXPECT_DOUBLE_EQ(arc.x(), 10 + 10 + m);
    EXPECT_DOUBLE_EQ(arc.x() + arc.width(), 10 + 200 - 10 - m);
    EXPECT_NEAR(arc.height(), 30.0, 1e-9);
    mAttributes.setAlignment(2);
    layOut(QStringLiteral("curved"), { 10, 0, 200, 100 }, true);
    const QList<KLGlyphInfo> records = mRenderer.glyphDetails();
    // Centred glyphs turn with the arc: up before its middle, down after it.
    EXPECT_GT(records.first().angle(), 0.0);
    EXPECT_LT(records.last().angle(), 0.0);
}

// Fill, outline, decorations and the shadow, in pixels.
TEST_F(TextRendererTest, DrawsFillDecorationsAndShadow)
{
    mAttributes.setFontSize(40);
    mAttributes.setTextColor(platform::Color { 0, 0, 1, 1 });
    mAttributes.setUnderLineColor(platform::Color { 1, 0, 0, 1 });
    mAttributes.setStrikeColor(platform::Color { 0, 1, 0, 1 });
    mAttributes.setTextStyle(KLTextAttributes::kUnderlineBit | KLTextAttributes::kStrikeThroughBit
                             | KLTextAttributes::kShadowBit);
    mAttributes.setShadowProperty(kTextShadowColorKey, QVariant::fromValue(platform::Color { 0, 0, 0, 1 }));
    mAttributes.setShadowProperty(kTextShadowOpacityKey, 1.0);
    mAttributes.setShadowProperty(kTextShadowHorizontalOffsetKey, QStringLiteral("30"));
    mAttributes.setShadowProperty(kTextShadowVerticalOffsetKey, 0.0);
    mAttributes.setShadowProperty(kTextShadowBlurkey, 0.0);
    layOut(QStringLiteral("IIII"), { 0, 0, 200, 60 });
    std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(200, 60);
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        mRenderer.draw();
    }
    const QImage image = bitmap->makeImage();
    const BezierPath base = mRenderer.basePaths()[0];
    const qreal baseline = base.bounds().y();
    const QList<KLGlyphInfo> none = mRenderer.glyphDetails();
    EXPECT_TRUE(none.isEmpty());
    // Stems of about 3.8 points, 11.8 apart; the first one's left edge.
    const qreal stem = mRenderer.textBounds().x();
    EXPECT_EQ(colourAt(image, stem + 1.8, baseline + 10), QColor(0, 0, 255));
    // Its shadow, 30 points to the right, between the third and fourth.
    EXPECT_EQ(colourAt(image, stem + 31.8, baseline + 10), QColor(0, 0, 0));
    // The underline on the base line, the strike-through 12 (0.3 × 40)
    // above it, both between the first two stems.
    EXPECT_EQ(colourAt(image, stem + 7, baseline), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(image, stem + 7, baseline + 12), QColor(0, 255, 0));
    // No decoration before or beyond the text.
    EXPECT_EQ(colourAt(image, stem - 3, baseline).alpha(), 0);
    EXPECT_EQ(colourAt(image, stem + 50, baseline).alpha(), 0);
}

// The selection runs from its start record to its end record, line by
// line; a selection ending on a line before its start draws nothing.
TEST_F(TextRendererTest, SelectionHighlightRunsFromStartToEnd)
{
    layOut(QStringLiteral("abcdef\nghijkl"), { 0, 0, 200, 100 }, true);
    const QList<KLGlyphInfo> records = mRenderer.glyphDetails();
    mRenderer.setSelectedTextBackgroundColor(QColor(255, 200, 0));
    const auto highlighted = [&](const KLGlyphInfo &start, const KLGlyphInfo &end) {
        mRenderer.setKeySelectionGlyphInfos({ start, end });
        std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(200, 100);
        {
            const platform::GraphicsContext::Scope scope(*bitmap);
            mRenderer.drawHighlights();
        }
        return bitmap->makeImage();
    };
    const qreal firstLine = mRenderer.basePaths()[0].bounds().y() + 6;
    const qreal secondLine = mRenderer.basePaths()[1].bounds().y() + 6;
    const QImage across = highlighted(records[2], records[9]);
    EXPECT_EQ(colourAt(across, records[1].glyphRect().x() + 2, firstLine).alpha(), 0);
    EXPECT_EQ(colourAt(across, records[4].glyphRect().x() + 2, firstLine), QColor(255, 200, 0));
    EXPECT_EQ(colourAt(across, records[8].glyphRect().x() + 2, secondLine), QColor(255, 200, 0));
    EXPECT_EQ(colourAt(across, records[11].glyphRect().x() + 2, secondLine).alpha(), 0);

    const QImage backwards = highlighted(records[9], records[2]);
    for (int x = 0; x < 200; x += 5)
        EXPECT_EQ(colourAt(backwards, x, firstLine).alpha(), 0);
}

} // namespace

// A text is drawn on one thread after another (a movie export draws it on
// its rendering threads in turn, and each export has threads of its own):
// lines laid out on a thread that has ended are laid out again on the thread
// that draws them, and draw the same.
TEST_F(TextRendererTest, LinesOfAnEndedThreadAreLaidOutAgainWhereTheTextDraws)
{
    const auto drawn = [&] {
        layOut(QStringLiteral("Drawn on one thread\nthen on another"), { 0, 0, 300, 80 });
        std::unique_ptr<platform::BitmapContext> bitmap = annotationtest::bitmap(300, 80);
        {
            const platform::GraphicsContext::Scope scope(*bitmap);
            mRenderer.draw();
        }
        return bitmap->makeImage();
    };
    QImage first;
    const std::unique_ptr<QThread> thread(QThread::create([&] { first = drawn(); }));
    thread->start();
    ASSERT_TRUE(thread->wait());

    const QImage again = drawn();
    EXPECT_FALSE(pixelprobe::inkBounds(again, 128).isEmpty());
    EXPECT_EQ(again, first);
}
