/*
 * Lays a string out line by line along a straight or curved base path and draws it with its
 * decorations, highlight and caret. render() and renderVerticalCenterText() drop the last layout,
 * place the first base path and pass it to prepareTextWithString(). Each laid line adds one entry
 * to mBasePaths, mTextPaths and mInkBounds, which draw() later reads by a shared index, so a
 * layout has to come first. Lines unchanged since the last layout come from a cache. While
 * editing, glyph records are gathered too, tying character indices to places for the caret and the
 * selection.
 */
#include "shared/annotations/KLTextRenderer.h"

#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLTextAttributes.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/geometry/BezierPathLength.h"
#include "shared/geometry/BezierPathText.h"

#include "platform/graphics/FontNames.h"
#include "platform/graphics/FontTraits.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLineLayout.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <cmath>
#include <numbers>

namespace geom = platform::geom;
using platform::BezierPath;

namespace {

// Alignments are compared as plain numbers here, and lineAttributes() casts the same numbers to
// platform::TextAlignment, so the two have to agree.
constexpr qint64 kRightAlignment = 1;
constexpr qint64 kCentredAlignment = 2;

// The rectangle grown downwards by `pitch`.
QRectF grownDown(const QRectF &rect, qreal pitch)
{
    // y grows upwards, so growing down lowers y and keeps the top edge: y 100 and height 20 with a
    // pitch of 15 give y 85 and height 35.
    return { rect.x(), rect.y() - pitch, rect.width(), rect.height() + pitch };
}

// Takes the path by value, so the caller's path keeps its place.
BezierPath movedBy(BezierPath path, qreal dx, qreal dy)
{
    path.transformUsingAffineTransform(platform::AffineTransform::translation(dx, dy));
    return path;
}

// The rectangle turned about its origin by `angle` radians, as bounds.
QRectF turnedAboutOrigin(const QRectF &rect, qreal angle)
{
    // The order matters: the corner goes to the origin, the turn happens there, and the corner
    // goes back. The result is the upright box round the turned rectangle, so its x() can lie left
    // of the corner.
    platform::AffineTransform turn = platform::AffineTransform::translation(-rect.x(), -rect.y());
    turn.appendTransform(platform::AffineTransform::rotation(angle));
    turn.appendTransform(platform::AffineTransform::translation(rect.x(), rect.y()));
    return turn.mapRect(rect);
}

// What a glyph-outline path paints: the points of its lines and curves
// (curves by their control points) with the point each starts from. The
// moves that place glyphs and end the line are left out, so a path of moves
// alone has the zero rect.
QRectF inkBounds(const BezierPath &path)
{
    qreal minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    // Without this flag the starting zeros would count as a point and stretch the box to the
    // origin.
    bool any = false;
    const auto include = [&](const QPointF &p) {
        if (!any) {
            minX = maxX = p.x();
            minY = maxY = p.y();
            any = true;
            return;
        }
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    };
    QPointF current;
    QPointF subPathStart;
    std::array<QPointF, 3> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i, points)) {
        case platform::PathElement::MoveTo:
            current = subPathStart = points[0];
            break;
        case platform::PathElement::LineTo:
            // The starting point counts once something is drawn from it. A move to (10, 5) and a
            // line to (30, 5) give x 10, y 5, width 20 and height 0.
            include(current);
            include(points[0]);
            current = points[0];
            break;
        case platform::PathElement::CurveTo:
            include(current);
            for (const QPointF &p : points)
                include(p);
            current = points[2];
            break;
        case platform::PathElement::ClosePath:
            // Closing takes the pen back to where the sub-path began, and a line that follows
            // without a move starts there.
            current = subPathStart;
            break;
        }
    }
    return any ? QRectF(minX, minY, maxX - minX, maxY - minY) : geom::zeroRect();
}

} // namespace

// What every line of one layout shares.
struct KLTextRenderer::Layout
{
    platform::TextAttributes attributes;
    // Stands for the font in a LineKey, so that a line laid in another font isn't reused.
    QString fontKey;
    qint64 alignment = 0;
    // The step down from one line to the next, measured from the font.
    qreal pitch = 0.0;
    // The length of the base path less the padding at both ends.
    qreal lineWidth = 0.0;
    // When set, the pieces of a paragraph stay on its path instead of stepping down.
    bool keepOnOneLine = false;
};

// The key's path points are left out. Equal keys still hash equally, as QHash needs; the same
// words on different paths merely collide.
size_t qHash(const KLTextRenderer::LineKey &key, size_t seed)
{
    return qHashMulti(seed, key.characters, key.font, key.alignment, key.endsParagraph, key.placeholder);
}

QFont KLTextRenderer::lineFont() const
{
    const qreal size = mTextAttributes ? mTextAttributes->fontSize() : 0.0;
    QFont font = platform::installedFontWithName(mTextAttributes ? mTextAttributes->fontName() : QString(), size)
                     .value_or(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // The size is set again because the fallback font comes with a size of its own. The lower
    // limit is there because Qt rejects a point size of zero or less, which missing attributes
    // would give.
    font.setPointSizeF(std::clamp(size, 0.1, platform::kLargestFontSize));
    return platform::fontWithTraits(font, mTextAttributes ? mTextAttributes->fontWeight() : 0);
}

// A nominal height for the caret, the highlight and vertical centring. The steps between lines in
// prepareTextWithString() use the measured height of a space instead.
qreal KLTextRenderer::lineHeight() const
{
    return 1.25 * (mTextAttributes ? mTextAttributes->fontSize() : 0.0);
}

qint64 KLTextRenderer::effectiveAlignment() const
{
    const qint64 alignment = mTextAttributes ? mTextAttributes->alignment() : 0;
    // Values from 0 to 4 are taken as they are. For another, such as -1 or 7, curved text is
    // centred and other text gets 0.
    if (alignment >= 0 && alignment <= 4)
        return alignment;
    return mTextAttributes && mTextAttributes->textType() == KLTextAttributes::kCurvedText ? kCentredAlignment : 0;
}

platform::TextAttributes KLTextRenderer::lineAttributes() const
{
    // The colour plays no part in laying out; it is given when drawing.
    platform::TextAttributes attributes;
    attributes.font = lineFont();
    attributes.paragraphStyle = platform::ParagraphStyle { platform::TextAlignment(effectiveAlignment()) };
    return attributes;
}

BezierPath KLTextRenderer::firstBasePath() const
{
    // The path is built on the bottom edge of mMaxBounds; both render methods then raise it to the
    // first line.
    const qreal x0 = geom::minX(mMaxBounds);
    const qreal y0 = geom::minY(mMaxBounds);
    const qreal w = mMaxBounds.width();
    BezierPath path;
    if (!mTextAttributes || mTextAttributes->textType() != KLTextAttributes::kCurvedText) {
        path.moveTo({ x0, y0 });
        path.lineTo({ x0 + std::abs(w), y0 });
        return path;
    }
    const qreal fs = mTextAttributes->fontSize();
    const qreal xr = mTextAttributes->textXRadius();
    const qreal yr = mTextAttributes->textYRadius();
    // An x radius above 100 pushes both ends outwards, and m draws them in as the font or the y
    // radius grows. With x0 0, width 200, font size 20, x radius 100 and y radius 50, a is 0 and m
    // is 5: the curve runs from 5 to 195 with control points at 50 and 150, lifted by 50.
    const qreal a = (xr - 100.0) / 4.0;
    const qreal m = fs * yr / 100.0 * 0.5;
    const qreal span = 2.0 * a + w;
    path.moveTo({ x0 - a + m, y0 });
    path.curveTo({ x0 + w + a - m, y0 }, { x0 - a + span / 4.0, y0 + yr }, { x0 - a + 3.0 * span / 4.0, y0 + yr });
    return path;
}

// --- Layout ----------------------------------------------------------------------------------

void KLTextRenderer::beginLayout()
{
    // mLaidLines and mCursorGlyphInfo aren't cleared: the first is the cache for the next layout,
    // the second keeps a caret that was already placed.
    mBasePaths.clear();
    mTextPaths.clear();
    mGlyphDetails.clear();
    mInkBounds.clear();
    mPlacements.clear();
    mCharIndexBase = 0;
    mCurrentLineNumber = 0;
}

void KLTextRenderer::ensureCursorShape()
{
    const qreal pitch = lineHeight();
    // The shape depends on the line height alone and is rebuilt when that changes. A pitch of 20
    // gives a caret from 5 below the baseline to 15 above it.
    if (mCurrentCursor && mCurrentCursor->bounds().height() == pitch)
        return;
    BezierPath caret;
    caret.moveTo({ 0.0, -0.25 * pitch });
    caret.lineTo({ 0.0, 0.75 * pitch });
    mCurrentCursor = caret;
}

void KLTextRenderer::setCursorToLastGlyph()
{
    // A cursor that is already set stays. Otherwise the caret goes to the last record, which for a
    // line with text is the place after its last character.
    if (!mCursorGlyphInfo && !mGlyphDetails.isEmpty())
        mCursorGlyphInfo = mGlyphDetails.last();
}

std::optional<qreal> KLTextRenderer::startLayout()
{
    beginLayout();
    const qreal fs = mTextAttributes ? mTextAttributes->fontSize() : 0.0;
    // Missing attributes end here too, since their size counts as 0, and so does a size that isn't
    // a number. The render methods rely on this and use mTextAttributes unchecked afterwards.
    if (mMaxBounds.width() <= 0.0 || mMaxBounds.height() <= 0.0 || !(fs > 0.0))
        return std::nullopt;
    mDrawRect = mMaxBounds;
    if (mEditing)
        ensureCursorShape();
    return fs;
}

void KLTextRenderer::render()
{
    const std::optional<qreal> size = startLayout();
    if (!size)
        return;
    const qreal fs = *size;
    const BezierPath first = firstBasePath();
    const qreal h = std::abs(mMaxBounds.height());
    // Puts the first baseline one font size below the top edge: a box 100 high with a font size of
    // 20 raises the path by 80. An arc whose bounds are 30 high is raised by 50, so that its crest
    // has room as well.
    const qreal raise = mTextAttributes->textType() == KLTextAttributes::kCurvedText
        ? h - (fs + first.bounds().height())
        : h - fs;
    const BezierPath base = movedBy(first, 0.0, raise);
    // Has to be set before the text is laid, because layLine() unites the box of each line with
    // it.
    mTextBounds = base.bounds();
    prepareTextWithString(mString, base);
    setCursorToLastGlyph();
}

void KLTextRenderer::renderVerticalCenterText()
{
    const std::optional<qreal> size = startLayout();
    if (!size)
        return;
    const qreal fs = *size;
    const BezierPath first = firstBasePath();
    const qreal curveHeight = mTextAttributes->textType() == KLTextAttributes::kCurvedText ? first.bounds().height()
                                                                                           : 0.0;
    const qreal pitch = lineHeight();
    const qreal block = countLines(mString, first) * pitch;
    const qreal whole = std::trunc(block / pitch) * pitch;
    const qreal boxHeight = mMaxBounds.height();
    // With a box 100 high, font size 20 and two lines of pitch 25, the block is 50 and the raise
    // 75 - 20 = 55, which leaves 25 above and below. In a box 40 high the block doesn't fit, so
    // the text starts at the top edge with a raise of 20 and runs on past the bottom.
    const qreal raise = (boxHeight < whole ? boxHeight : (boxHeight + block) / 2.0) - (fs + curveHeight);
    const BezierPath base = movedBy(first, 0.0, raise);
    mTextBounds = base.bounds();
    prepareTextWithString(mString, base);
    setCursorToLastGlyph();
}

// Has to split and wrap as prepareTextWithString() does, or the block would be centred by a wrong
// height. A blank paragraph is measured as a space and counts as one line, so an empty string
// gives 1.
int KLTextRenderer::countLines(const QString &string, const BezierPath &path) const
{
    const platform::TextAttributes attributes = lineAttributes();
    const qreal width = geometry::length(path) - 2.0 * geometry::kLineFragmentPadding;
    const bool keepOnOneLine = mTextAttributes->shouldChangeFont();
    int lines = 0;
    for (const QString &paragraph : string.split(QLatin1Char('\n'))) {
        const platform::AttributedString text(paragraph.isEmpty() ? QStringLiteral(" ") : paragraph, attributes);
        lines += keepOnOneLine ? 1 : std::max<int>(1, int(platform::TextLineLayout::lines(text, width).size()));
    }
    return lines;
}

// Lays the string downwards from the path and returns the path of the last line. It reads
// mTextAttributes unchecked, so the attributes have to be set.
BezierPath KLTextRenderer::prepareTextWithString(const QString &string, const BezierPath &path)
{
    // Lines kept from a layout on another thread are dropped, not reused.
    if (!mLaidOn.isCurrent()) {
        mLaidLines.clear();
        mLaidOn = platform::ThreadMark::current();
    }
    Layout layout;
    layout.attributes = lineAttributes();
    layout.fontKey = layout.attributes.font->key();
    layout.alignment = effectiveAlignment();
    const platform::TextLineLayout measure(platform::AttributedString(QStringLiteral(" "), layout.attributes), std::nullopt);
    layout.pitch = measure.lineHeight();
    layout.lineWidth = geometry::length(path) - 2.0 * geometry::kLineFragmentPadding;
    layout.keepOnOneLine = mTextAttributes->shouldChangeFont();

    BezierPath current = path;
    const QStringList paragraphs = string.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString &paragraph = paragraphs.at(p);
        const bool empty = paragraph.isEmpty();
        // An empty paragraph is laid as a space so that it still has a line. Right-aligned text
        // being edited takes a bar instead, whose ink and glyph record mark the place at the
        // right; layLine() keeps the bar itself from being drawn.
        const bool bar = empty && layout.alignment == kRightAlignment && mEditing;
        const platform::AttributedString text(
            empty ? (bar ? QStringLiteral("|") : QStringLiteral(" ")) : paragraph, layout.attributes);
        const std::vector<platform::TextLineLayout> lines = platform::TextLineLayout::lines(text, layout.lineWidth);
        QRectF firstBounds;
        for (std::size_t j = 0; j < lines.size(); ++j) {
            // The first piece lies on the paragraph's own path. Each wrapped piece after it goes
            // one pitch down and gets the next line number.
            if (j > 0 && !layout.keepOnOneLine) {
                ++mCurrentLineNumber;
                current = movedBy(current, 0.0, -layout.pitch);
            }
            layLine(layout, text, lines[j], empty, current);
            // Text that goes on reaches a line further down.
            QRectF bounds = mTextBounds;
            if (j + 1 < lines.size() && !layout.keepOnOneLine) {
                bounds = grownDown(bounds, layout.pitch);
                mTextBounds = geom::unionRect(mTextBounds, bounds);
            }
            if (j == 0)
                firstBounds = bounds;
        }
        if (p + 1 < paragraphs.size()) {
            // Counts the line break itself. In "ab", a blank line and "cd", the records of "ab"
            // have indices 0 and 1 with the end at 2; the break makes the base 3 for the blank
            // line, and the next break makes it 4 for "c", as in the string.
            ++mCharIndexBase;
            ++mCurrentLineNumber;
            current = movedBy(current, 0.0, -layout.pitch);
            firstBounds = grownDown(firstBounds, layout.pitch);
            mTextBounds = geom::unionRect(mTextBounds, firstBounds);
        }
    }
    // The cache now holds just the lines this layout used. Lines that weren't needed again go with
    // the old table, so it can't grow from one layout to the next.
    mLaidLines.swap(mNextLaidLines);
    mNextLaidLines.clear();
    return current;
}

// Returns a line's outline, ink, placements and glyph records, from the last layout where the key
// matches. The result is a copy, so callers can change its records without touching the cache.
KLTextRenderer::LaidLine KLTextRenderer::laidLine(const Layout &layout, const platform::AttributedString &text,
                                                  const platform::TextLineLayout &line, bool placeholder,
                                                  const BezierPath &path)
{
    QList<QPointF> points;
    std::array<QPointF, 3> element;
    for (int i = 0; i < path.elementCount(); ++i) {
        const platform::PathElement type = path.elementAt(i, element);
        // A straight base path adds two points and an arc four. As the points are part of the key,
        // a line that has moved or been bent differently is laid again.
        points.append(element[0]);
        if (type == platform::PathElement::CurveTo)
            points << element[1] << element[2];
    }
    const platform::TextRange range = line.characterRange();
    // The key also tells whether the line ends its paragraph, since justified text leaves such a
    // line unstretched.
    const LineKey key { text.string().mid(range.location, range.length), layout.fontKey, layout.alignment,
                        range.end() == text.length(), placeholder, points };
    // A hit is carried over into the next table; without that it would be lost when the two are
    // swapped.
    if (const auto known = mLaidLines.constFind(key); known != mLaidLines.cend())
        return *mNextLaidLines.insert(key, *known);

    LaidLine laid;
    const std::optional<QVariantMap> info = geometry::bezierAutoText(path, text, line, 1.0, false);
    // If the text can't be laid, the line keeps an empty outline and no records, and is cached
    // like that.
    if (info) {
        laid.outline = info->value(geometry::KLBezierPathWithTextKey).value<BezierPath>();
        laid.substituted = info->value(geometry::KLSubstitutedTextBoundsKey).toRectF();
        laid.placements = info->value(geometry::KLGlyphPlacementsKey).value<QList<platform::GlyphPlacement>>();
        laid.records = info->value(geometry::KLGlyphDetailsKey).value<QList<KLGlyphInfo>>();
        // Indices are stored from the start of the line, so the line can be reused after text
        // before it has changed. With the line starting at 6, index 8 becomes 2; the base is added
        // again in preprocessedGlyphDetailsFromBezierTextInfo().
        for (KLGlyphInfo &record : laid.records)
            record.setCharIndex(record.charIndex() - quint64(range.location));
    }
    laid.ink = inkBounds(laid.outline);
    laid.characters = range.length;
    return *mNextLaidLines.insert(key, laid);
}

void KLTextRenderer::layLine(const Layout &layout, const platform::AttributedString &text,
                             const platform::TextLineLayout &line, bool emptyLine, const BezierPath &path)
{
    const bool bar = emptyLine && text.string() == u"|";
    const LaidLine laid = laidLine(layout, text, line, bar, path);
    // Each branch below adds one entry to mTextPaths and one to mInkBounds to go with this one.
    // Drawing pairs the three lists by index, so a line must not skip any of them.
    mBasePaths.append(path);
    if (bar) {
        // The bar only stands for the line: no outline, nothing drawn.
        BezierPath origin;
        origin.moveTo(laid.ink.topLeft());
        mTextPaths.append(origin);
        mInkBounds.append(geom::zeroRect());
    } else {
        mTextPaths.append(laid.outline);
        mInkBounds.append(laid.ink);
        mPlacements.insert(mPlacements.end(), laid.placements.begin(), laid.placements.end());
    }
    // The bar's ink counts here too, although its entry in mInkBounds is the zero rectangle.
    mTextBounds = geom::unionRect(mTextBounds, geom::unionRect(laid.ink, laid.substituted));
    if (mEditing)
        mGlyphDetails.append(preprocessedGlyphDetailsFromBezierTextInfo(laid.records, laid.characters, laid.outline,
                                                                        emptyLine));
}

// Turns records counted from the start of the line into records for the whole string, and moves
// mCharIndexBase on for the next line. Lines therefore have to come in string order.
QList<KLGlyphInfo> KLTextRenderer::preprocessedGlyphDetailsFromBezierTextInfo(QList<KLGlyphInfo> records,
                                                                              qint64 characters,
                                                                              const BezierPath &outline,
                                                                              bool emptyString)
{
    for (qsizetype i = 0; i < records.size(); ++i) {
        KLGlyphInfo &record = records[i];
        // Glyph 0 marks such a character. If the glyph before it spans x 20 to 30, it keeps 20 to
        // 25 and this record gets 25 to 30, so the caret can stand between the two. A first record
        // has nothing before it and is left alone.
        if (record.glyph() == 0 && i > 0) {
            // A character drawn by the glyph before it takes half of it.
            KLGlyphInfo &previous = records[i - 1];
            QRectF shared = previous.glyphRect();
            shared.setWidth(shared.width() / 2.0);
            previous.setGlyphRect(shared);
            const qreal y = (shared.y() + record.glyphRect().y()) / 2.0;
            record.setGlyphRect(QRectF(shared.x() + shared.width(), y, shared.width(), shared.height()));
        }
        record.setCharIndex(record.charIndex() + mCharIndexBase);
        record.setLineNumber(mCurrentLineNumber);
    }
    // An empty line gets no end record: its placeholder's record is already the one place for the
    // caret.
    if (!emptyString) {
        // The place just after the line's last character.
        KLGlyphInfo end;
        end.setAngle(records.isEmpty() ? 0.0 : records.last().angle());
        end.setGlyphRect(QRectF(geometry::lastPoint(outline), QSizeF(0, 0)));
        // Without records the index moves on by the number of characters, and by at least 1.
        end.setCharIndex(records.isEmpty() ? mCharIndexBase + quint64(std::max<qint64>(1, characters))
                                           : records.last().charIndex() + 1);
        end.setLineNumber(mCurrentLineNumber);
        records.append(end);
        // The next piece of a wrapped paragraph starts at this index, so the end of one line and
        // the first character of the next share it.
        mCharIndexBase = end.charIndex();
    }
    return records;
}

// --- Drawing ---------------------------------------------------------------------------------

BezierPath KLTextRenderer::decorationPath(int line) const
{
    const QRectF base = mBasePaths.at(line).bounds();
    const QRectF text = mInkBounds.at(line);
    // How far the ink starts after the path. With ink from 30 to 130 on a path starting at 0, the
    // path is cut to 130 and then loses its first 30. Without such a gap it starts at its own
    // beginning and is as long as the ink is wide.
    const qreal d = text.x() - base.x();
    BezierPath path = geometry::bezierPathByTrimmingToLength(mBasePaths.at(line), d > 0.0 ? text.width() + d : text.width());
    if (d > 0.0)
        path = geometry::bezierPathByTrimmingFromLength(path, d);
    return path;
}

void KLTextRenderer::draw()
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !mTextAttributes)
        return;
    context->saveGraphicsState();
    // The highlight is drawn before the glyphs so that it lies under them. Text being edited isn't
    // turned here; otherwise the turn is about the centre of the laid text, with mAngle in
    // degrees.
    if (mEditing) {
        drawHighlights();
    } else if (mAngle != 0.0) {
        const QPointF centre = geom::center(mTextBounds);
        context->translate(centre.x(), centre.y());
        context->concat(platform::AffineTransform::rotation(mAngle * std::numbers::pi / 180.0));
        context->translate(-centre.x(), -centre.y());
    }
    std::optional<platform::Shadow> shadow;
    if (mTextAttributes->textStyle() & KLTextAttributes::kShadowBit) {
        const QVariantMap entries = mTextAttributes->shadowProperties();
        platform::Color colour = KLPropertyValues::colour(entries.value(kTextShadowColorKey))
                                     .value_or(platform::Color { 0.0, 0.0, 0.0, 1.0 });
        // The opacity entry replaces the alpha that came with the shadow colour.
        colour.alpha = KLPropertyValues::number(entries.value(kTextShadowOpacityKey));
        shadow = platform::Shadow { QSizeF(KLPropertyValues::number(entries.value(kTextShadowHorizontalOffsetKey)),
                                           KLPropertyValues::number(entries.value(kTextShadowVerticalOffsetKey))),
                                    KLPropertyValues::number(entries.value(kTextShadowBlurkey)), colour.toQColor() };
    }
    // Set after the turn, so the clip turns with the text. The highlight is drawn earlier and
    // isn't cut by it.
    context->clipToRect(mDrawRect);
    drawLines(shadow);
    drawCaret();
    context->restoreGraphicsState();
}

void KLTextRenderer::drawLines(const std::optional<platform::Shadow> &shadow)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const qreal fs = mTextAttributes->fontSize();
    const qint64 style = mTextAttributes->textStyle();
    // Missing text colour means black, whereas a missing stroke, underline or strike colour is
    // transparent and leaves no mark.
    const QColor colour = mTextAttributes->textColor() ? mTextAttributes->textColor()->toQColor() : QColor(Qt::black);
    const auto colourOf = [](const std::optional<platform::Color> &c) {
        return c ? c->toQColor() : QColor(Qt::transparent);
    };
    // Only the fill casts the shadow.
    context->saveGraphicsState();
    if (shadow)
        context->setShadow(*shadow);
    context->drawGlyphs(mPlacements, colour);
    context->restoreGraphicsState();
    const int lines = int(std::min(mBasePaths.size(), mTextPaths.size()));
    for (int i = 0; i < lines; ++i) {
        if (style & KLTextAttributes::kOutlineBits) {
            BezierPath outline = mTextPaths.at(i);
            // A thirtieth of the font size, but at least 0.6: size 30 gives about 1, and size 12
            // would give 0.4 and gets 0.6.
            outline.setLineWidth(std::max(0.6f, float(fs) * 0.033333335f));
            context->setStrokeColor(colourOf(mTextAttributes->strokeColor()));
            context->strokePath(outline);
        }
        if (!(style & (KLTextAttributes::kUnderlineBit | KLTextAttributes::kStrikeThroughBit)))
            continue;
        // Keeps the upward shift of the strike-through from adding up over the lines.
        context->saveGraphicsState();
        BezierPath line = decorationPath(i);
        // Sizes up to 20 give a width of 1, size 40 gives 2.
        line.setLineWidth(std::max(1.0, fs * 0.05));
        if (style & KLTextAttributes::kUnderlineBit) {
            context->setStrokeColor(colourOf(mTextAttributes->underLineColor()));
            context->strokePath(line);
        }
        if (style & KLTextAttributes::kStrikeThroughBit) {
            // The strike-through is the underline's path raised by 0.3 of the font size, 6 for
            // size 20. The underline has to be stroked before the shift.
            context->translate(0.0, 0.3 * fs);
            context->setStrokeColor(colourOf(mTextAttributes->strikeColor()));
            context->strokePath(line);
        }
        context->restoreGraphicsState();
    }
}

void KLTextRenderer::drawCaret()
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !mDrawCursor || !mCursorGlyphInfo || !mCurrentCursor)
        return;
    context->saveGraphicsState();
    // QRectF's top left is the corner with the smallest y, so with y upwards the caret is placed
    // from the lower left of the glyph's rectangle and turned there.
    const QPointF origin = mCursorGlyphInfo->glyphRect().topLeft();
    context->translate(origin.x(), origin.y());
    context->concat(platform::AffineTransform::rotation(mCursorGlyphInfo->angle()));
    // A copy, so the line width isn't written into the kept shape.
    BezierPath caret = *mCurrentCursor;
    caret.setLineWidth(1.0);
    context->setStrokeColor(Qt::black);
    context->strokePath(caret);
    context->restoreGraphicsState();
}

void KLTextRenderer::drawHighlights()
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // A selection is exactly two records, its start and its end; with another number nothing is
    // highlighted.
    if (!context || !mEditing || !mTextAttributes || mKeySelectionGlyphInfos.size() != 2)
        return;
    const KLGlyphInfo &start = mKeySelectionGlyphInfos.first();
    const KLGlyphInfo &end = mKeySelectionGlyphInfos.last();
    const qreal fs = mTextAttributes->fontSize();
    context->saveGraphicsState();
    // The highlight is a thick stroke centred on its path, so the path is raised to the middle of
    // the text. For font size 20 the stroke is 25 wide and its middle 6 above the baseline,
    // covering from 6.5 below to 18.5 above.
    context->translate(0.0, 0.3 * fs);
    context->setStrokeColor(mSelectedTextBackgroundColor.value_or(
        QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight)));
    const qsizetype count = std::min(mBasePaths.size(), mTextPaths.size());
    // Line numbers serve as indices into the base paths. The loop ends at the last laid line, and
    // a start after the end draws nothing.
    for (quint64 line = start.lineNumber(); line <= end.lineNumber() && qsizetype(line) < count; ++line) {
        const QRectF base = mBasePaths.at(qsizetype(line)).bounds();
        const QRectF text = mInkBounds.at(qsizetype(line));
        qreal d = text.x() - base.x();
        // The last line is cut where the end glyph begins, the others where their ink ends. For a
        // selection within one line from x 40 to 90 on a path starting at 0, the path is cut to 90
        // and then loses its first 40.
        const qreal length = line == end.lineNumber()
            ? turnedAboutOrigin(end.glyphRect(), end.angle()).x() - base.x()
            : (d > 0.0 ? text.width() + d : text.width());
        BezierPath path = geometry::bezierPathByTrimmingToLength(mBasePaths.at(qsizetype(line)), length);
        // The length above needs the gap before the ink, so d takes the start glyph's distance
        // only after the path has been cut.
        if (line == start.lineNumber())
            d = turnedAboutOrigin(start.glyphRect(), start.angle()).x() - base.x();
        if (d > 0.0)
            path = geometry::bezierPathByTrimmingFromLength(path, d);
        path.setLineWidth(lineHeight());
        context->strokePath(path);
    }
    context->restoreGraphicsState();
}
