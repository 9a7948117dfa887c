#include "platform/graphics/TextLineLayout.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/TextLayout.h"

#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QTextLayout>
#include <QThreadStorage>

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

Qt::Alignment alignmentOf(const TextAttributes &attributes)
{
    if (!attributes.paragraphStyle)
        return Qt::AlignLeft;
    switch (attributes.paragraphStyle->alignment) {
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Justified:
        return Qt::AlignJustify;
    case TextAlignment::Left:
    case TextAlignment::Natural:
        break;
    }
    return Qt::AlignLeft;
}

bool sameGlyph(const LineGlyph &a, const LineGlyph &b)
{
    return a.glyph == b.glyph && a.x == b.x && a.font == b.font;
}

// The text set up for layout: line feeds as line separators, the fonts of
// the runs, wrapping (and aligning) at the width.
void prepare(QTextLayout &layout, const AttributedString &text, std::optional<qreal> width)
{
    QString string = text.string();
    string.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(string);
    layout.setFormats(fontRanges(text));
    QTextOption option;
    option.setWrapMode(width ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    if (width)
        option.setAlignment(alignmentOf(text.attributesAt(0)));
    layout.setTextOption(option);
}

// The outlines made so far, by font and glyph; cleared when it grows large.
class OutlineCache
{
public:
    BezierPath outline(const LineGlyph &glyph)
    {
        const Key key { glyph.font.familyName(), glyph.font.styleName(), glyph.font.pixelSize(),
                        int(glyph.font.weight()), glyph.font.style() == QFont::StyleItalic, glyph.glyph };
        const QMutexLocker locker(&mMutex);
        const auto known = mOutlines.constFind(key);
        if (known != mOutlines.cend())
            return *known;
        BezierPath path = BezierPath::fromPainterPath(glyph.font.pathForGlyph(glyph.glyph));
        // Fonts draw with y growing downwards from the baseline.
        path.transformUsingAffineTransform(AffineTransform::scaling(1.0, -1.0));
        if (mOutlines.size() >= kCapacity)
            mOutlines.clear();
        mOutlines.insert(key, path);
        return path;
    }

private:
    static constexpr qsizetype kCapacity = 20000;

    struct Key
    {
        QString family;
        QString style;
        qreal pixelSize;
        int weight;
        bool italic;
        quint32 glyph;

        bool operator==(const Key &other) const = default;
    };
    friend size_t qHash(const Key &key, size_t seed)
    {
        return qHashMulti(seed, key.family, key.style, key.pixelSize, key.weight, key.italic, key.glyph);
    }

    QMutex mMutex;
    QHash<Key, BezierPath> mOutlines;
};

// The glyphs of lines laid out before on one thread, by what decides them:
// the line's characters and fonts, the width, the alignment, whether it ends
// its paragraph (justified lines are not stretched there) and the
// paragraph's direction. Text is laid out again at every drawing, and a
// keystroke changes one line of it. Cleared when it grows large.
class LineCache
{
public:
    struct Key
    {
        AttributedString line;
        qreal width;
        int alignment;
        bool last;
        bool rightToLeft;

        bool operator==(const Key &other) const = default;
    };

    // The line's glyphs, characters counted from its start; nothing when
    // they are not known.
    std::optional<std::vector<LineGlyph>> glyphs(const Key &key) const
    {
        const auto found = mLines.constFind(key);
        if (found == mLines.cend())
            return std::nullopt;
        return *found;
    }

    void insert(const Key &key, std::vector<LineGlyph> glyphs)
    {
        if (mLines.size() >= kCapacity)
            mLines.clear();
        mLines.insert(key, std::move(glyphs));
    }

private:
    static constexpr qsizetype kCapacity = 4096;

    friend size_t qHash(const Key &key, size_t seed)
    {
        return qHashMulti(seed, key.line.string(), key.width, key.alignment, key.last, key.rightToLeft);
    }

    QHash<Key, std::vector<LineGlyph>> mLines;
};

// The current thread's lines. Their glyphs' fonts are the thread's own: Qt
// keeps font engines per thread and frees their faces when the thread ends,
// so glyphs are taken again only on the thread that laid them out, and the
// cache ends with that thread. Qt ends a thread's storages in the reverse
// order they were made; this one is made by the first layout, after the
// fonts' (lines() makes its base font first), so it ends before them.
LineCache &lineCache()
{
    static QThreadStorage<LineCache> caches;
    return caches.localData();
}

} // namespace

TextLineLayout::TextLineLayout(const AttributedString &text, std::optional<qreal> width)
{
    QPaintDevice *device = TextLayout::unitDevice();
    const QFont base = fontOf(text.attributesAt(0));
    mBaseFont = QRawFont::fromFont(QFont(base, device));
    if (text.isEmpty())
        return;

    QTextLayout layout(QString(), base, device);
    prepare(layout, text, width);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(std::max(width.value_or(0.0), 0.0));
        line.setPosition({ 0.0, 0.0 });
    }
    layout.endLayout();
    if (line.isValid())
        takeGlyphs(layout, line);
}

std::vector<TextLineLayout> TextLineLayout::lines(const AttributedString &text, qreal width)
{
    QPaintDevice *device = TextLayout::unitDevice();
    const QFont base = fontOf(text.attributesAt(0));
    const QRawFont baseFont = QRawFont::fromFont(QFont(base, device));
    std::vector<TextLineLayout> lines;
    if (text.isEmpty())
        return lines;

    QTextLayout layout(QString(), base, device);
    prepare(layout, text, width);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 0.0));
        line.setPosition({ 0.0, 0.0 });
    }
    layout.endLayout();
    const int alignment = int(alignmentOf(text.attributesAt(0)));
    const bool rightToLeft = text.string().isRightToLeft();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const TextRange range { line.textStart(), line.textLength() };
        const LineCache::Key key { text.attributedSubstring(range), width, alignment, i + 1 == layout.lineCount(),
                                   rightToLeft };
        TextLineLayout laid;
        laid.mBaseFont = baseFont;
        if (std::optional<std::vector<LineGlyph>> known = lineCache().glyphs(key)) {
            laid.mCharacters = range;
            laid.mGlyphs = std::move(*known);
            for (LineGlyph &glyph : laid.mGlyphs)
                glyph.characters.location += range.location;
        } else {
            laid.takeGlyphs(layout, line);
            std::vector<LineGlyph> relative = laid.mGlyphs;
            for (LineGlyph &glyph : relative)
                glyph.characters.location -= range.location;
            lineCache().insert(key, std::move(relative));
        }
        lines.push_back(std::move(laid));
    }
    return lines;
}

void TextLineLayout::takeGlyphs(QTextLayout &layout, const QTextLine &line)
{
    mCharacters = { line.textStart(), line.textLength() };
    const int end = line.textStart() + line.textLength();
    // Each cluster asks for its own glyphs; a ligature answers for each of
    // its characters and belongs to the first.
    for (int i = line.textStart(); i < end;) {
        const int next = std::min(layout.nextCursorPosition(i), end);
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
        i = std::max(next, i + 1);
    }
}

qreal TextLineLayout::lineHeight() const
{
    return mBaseFont.ascent() + mBaseFont.descent() + mBaseFont.leading();
}

BezierPath TextLineLayout::outline(const LineGlyph &glyph)
{
    static OutlineCache cache;
    return cache.outline(glyph);
}

} // namespace platform
