#pragma once

#include "shared/geometry/KLGlyphInfo.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/TextLineLayout.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <optional>

// Text laid along a path: each glyph is placed at its distance along the
// path, turned to the path's direction there, and either turned into outline
// geometry (one path holding all the glyph outlines) or drawn.
//
// The text is laid out in one line as wide as the path is long, less a
// margin of kLineFragmentPadding at each end, so the first glyph starts that
// far along the path. Glyphs that do not fit on that line are not laid out;
// a glyph whose centre lies within half its width of the path's end, or
// beyond, ends the walk. The y offset moves every glyph along its own
// vertical axis, across the path.
//
// The base font is the font of the text's first character. Glyph outlines
// come from the font each glyph was laid out in: the base font, or the font
// the text system substituted for a character the text's font lacks.
// Operations that draw use the current graphics context.
namespace geometry {

// The text system's margin at each end of the line.
inline constexpr qreal kLineFragmentPadding = 5.0;

// The entries of the result dictionaries.
inline const QString KLBezierPathWithTextKey = QStringLiteral("KLBezierPathWithTextKey");       // platform::BezierPath
inline const QString KLProcessedCharCountKey = QStringLiteral("KLProcessedCharCountKey");       // qint64
inline const QString KLGlyphDetailsKey = QStringLiteral("KLGlyphDetailsKey");                   // QList<KLGlyphInfo>
inline const QString KLSubstitutedTextBoundsKey = QStringLiteral("KLSubstitutedTextBoundsKey"); // QRectF
// Where every glyph with a shape was placed, in its own font, substituted
// ones too, to draw them through the glyph caches
// (platform::GraphicsContext::drawGlyphs).
inline const QString KLGlyphPlacementsKey = QStringLiteral("KLGlyphPlacementsKey"); // QList<platform::GlyphPlacement>

// The outline of the text along the path, starting with a move to the
// path's first point; nothing for a path of fewer than two elements or an
// empty text.
std::optional<platform::BezierPath> bezierPathWithTextOnPath(
    const platform::BezierPath &path, const platform::AttributedString &text, qreal yOffset);

// The outline, the processed character count (the end of the characters on
// the laid-out line) and a record per placed glyph: its glyph, character,
// origin on the path, the size of its outline and the path's direction.
std::optional<QVariantMap> bezierText(
    const platform::BezierPath &path, const platform::AttributedString &text, qreal yOffset);

// The same, where glyphs laid out in another font than the base font
// (substituted: symbols, emoji, scripts the font lacks) are drawn into the
// current graphics context at their place when `autoDraw` is set, and enter
// the outline only as a placeholder of two moves along their baseline;
// their records carry the size of their layout rectangle (their width, the
// line height), and the union of their areas is KLSubstitutedTextBoundsKey.
// Each glyph's part of the outline ends with a move to where the glyph ends
// along the baseline, so the outline's last point is where the text ends.
// KLGlyphPlacementsKey lists every placed glyph. Every character up to the
// end of the line gets a record: the further characters of a glyph that
// shows several (a ligature, a character with its marks) records of glyph 0
// at its place, characters after the last placed glyph copies of its
// record.
std::optional<QVariantMap> bezierAutoText(
    const platform::BezierPath &path, const platform::AttributedString &text, qreal yOffset, bool autoDraw);
// The same for one line of the text already laid out at the path's length
// less the margins (platform::TextLineLayout::lines), so a text laid out
// line by line along several paths is shaped once. Character indexes and
// the processed count are the text's; nothing for a path of fewer than two
// elements or a line without characters.
std::optional<QVariantMap> bezierAutoText(const platform::BezierPath &path, const platform::AttributedString &text,
                                          const platform::TextLineLayout &line, qreal yOffset, bool autoDraw);

// The same as bezierText, except that the characters of each replacement
// range are drawn (drawText) at the place of the glyph they start at, and
// the outline gets two moves spanning what was drawn. Without a list the
// ranges of findAutoTextReplacementsInString are used.
std::optional<QVariantMap> bezierText(const platform::BezierPath &path, const platform::AttributedString &text,
                                      qreal yOffset, const std::optional<QList<platform::TextRange>> &replacements);

// The runs of the text laid out in another font than the base font, cut
// into ranges of two characters (the last may hold one); nothing for a text
// without glyphs.
std::optional<QList<platform::TextRange>> findAutoTextReplacementsInString(const platform::AttributedString &text);

// Draws each glyph of the text alone with its left edge at `position`,
// turned by `angle` (radians): the glyphs of a longer text overlap there.
// `bounds` (when given) receives `position` and the size of the last glyph's
// image. Answers the number of glyphs.
int drawText(const platform::AttributedString &text, const QPointF &position, qreal angle, QRectF *bounds);

// Fills the outline in the foreground colour of the first character (black
// without one), with its shadow when it has one, and strokes it when its
// stroke width is above 0: in its stroke colour (when it has one), with a
// line width of stroke width percent of the base font's size. The colour and
// shadow stay set.
void drawTextOnPath(const platform::BezierPath &path, const platform::AttributedString &text, qreal yOffset);
// The string with no y offset, in the 12-point default font unless
// attributes are given.
void drawStringOnPath(const platform::BezierPath &path, const QString &string);
void drawStringOnPath(
    const platform::BezierPath &path, const QString &string, const std::optional<platform::TextAttributes> &attributes);
// The outline of the string with no y offset and the attributes as given.
std::optional<platform::BezierPath> bezierPathWithStringOnPath(const platform::BezierPath &path, const QString &string);
std::optional<platform::BezierPath> bezierPathWithStringOnPath(
    const platform::BezierPath &path, const QString &string, const std::optional<platform::TextAttributes> &attributes);

} // namespace geometry
