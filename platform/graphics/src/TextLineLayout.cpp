#include "platform/graphics/TextLineLayout.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/TextLayout.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>

namespace platform {

namespace {

QFont fontOf(const TextAttributes &attributes)
{
    return attributes.font.value_or(TextLayout::defaultFont());
}

QList<QTextLayout::FormatRange> fontRanges(const AttributedString &text)
{
    QList<QTextLayout::FormatRange> ranges;
    for (const AttributedString::Run &run : text.runs()) {
        QTextLayout::FormatRange range;
        range.start = int(run.range.location);
        range.length = int(run.range.length);
        range.format.setFont(fontOf(run.attributes));
        ranges.append(range);
    }
    return ranges;
}

bool sameGlyph(const LineGlyph &a, const LineGlyph &b)
{
    return a.glyph == b.glyph && a.x == b.x && a.font == b.font;
}

} // namespace

TextLineLayout::TextLineLayout(const AttributedString &text, std::optional<qreal> width)
{
    QPaintDevice *device = TextLayout::unitDevice();
    const QFont base = fontOf(text.attributesAt(0));
    mBaseFont = QRawFont::fromFont(QFont(base, device));
    if (text.isEmpty())
        return;

    QString string = text.string();
    string.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(string, base, device);
    layout.setFormats(fontRanges(text));
    QTextOption option;
    option.setWrapMode(width ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(std::max(width.value_or(0.0), 0.0));
        line.setPosition({ 0.0, 0.0 });
    }
    layout.endLayout();
    if (!line.isValid())
        return;

    mCharacters = { line.textStart(), line.textLength() };
    // Each cluster asks for its own glyphs; a ligature answers for each of
    // its characters and belongs to the first.
    for (int i = line.textStart(); i < line.textStart() + line.textLength();) {
        const int next = std::min(layout.nextCursorPosition(i), line.textStart() + line.textLength());
        const std::size_t before = mGlyphs.size();
        for (const QGlyphRun &run : line.glyphRuns(i, next - i)) {
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(indexes);
            for (qsizetype k = 0; k < indexes.size(); ++k) {
                const LineGlyph glyph { { i, next - i }, indexes[k], positions[k].x(), advances[k].x(), run.rawFont() };
                const auto seen = std::find_if(
                    mGlyphs.begin(), mGlyphs.begin() + before, [&](const LineGlyph &g) { return sameGlyph(g, glyph); });
                if (seen == mGlyphs.begin() + before)
                    mGlyphs.push_back(glyph);
                else
                    seen->characters.length = next - seen->characters.location;
            }
        }
        i = next;
    }
}

qreal TextLineLayout::lineHeight() const
{
    return mBaseFont.ascent() + mBaseFont.descent() + mBaseFont.leading();
}

BezierPath TextLineLayout::outline(const LineGlyph &glyph)
{
    BezierPath path = BezierPath::fromPainterPath(glyph.font.pathForGlyph(glyph.glyph));
    // Fonts draw with y growing downwards from the baseline.
    path.transformUsingAffineTransform(AffineTransform::scaling(1.0, -1.0));
    return path;
}

} // namespace platform
