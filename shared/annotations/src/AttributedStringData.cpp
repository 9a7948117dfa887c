/*
 * Writes styled text as RTF followed by a block of "length:alpha" entries, and reads the two back
 * together. Writer and reader cut text into colour runs with the same helper, which lets entries
 * be matched to runs by length. Reading takes the block off first, parses the rest as RTF, then
 * lays the alphas over the colours found there.
 */
#include "shared/annotations/AttributedStringData.h"

#include "platform/foundation/StringValues.h"
#include "platform/graphics/RtfReader.h"
#include "platform/graphics/RtfWriter.h"

#include <optional>

namespace {

struct ColourRun
{
    platform::TextRange range;
    std::optional<QColor> colour;
};

// The runs of equal foreground colour, in order.
std::vector<ColourRun> colourRuns(const platform::AttributedString &text)
{
    std::vector<ColourRun> runs;
    for (const platform::AttributedString::Run &run : text.runs()) {
        // Neighbours that differ only in other attributes, such as the font, become one run: 3 and
        // 4 red characters count as 7. Two runs without a colour are equal too.
        if (!runs.empty() && runs.back().colour == run.attributes.foregroundColor)
            runs.back().range.length += run.range.length;
        else
            runs.push_back({ run.range, run.attributes.foregroundColor });
    }
    return runs;
}

struct AlphaEntry
{
    qint64 length;
    QString alpha;
};

std::vector<AlphaEntry> alphaEntries(const QString &block)
{
    std::vector<AlphaEntry> entries;
    for (const QString &item : block.split(QLatin1Char(','))) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        // The writer ends each entry with a comma, so the last item of the split is empty and is
        // dropped here, as is an entry without a length.
        if (colon <= 0)
            continue;
        bool ok = false;
        const qint64 length = item.left(colon).trimmed().toLongLong(&ok);
        if (ok)
            entries.push_back({ length, item.mid(colon + 1).trimmed() });
    }
    return entries;
}

} // namespace

QByteArray alphaSupportRTFFromRange(const platform::AttributedString &text, platform::TextRange range)
{
    QByteArray data = platform::RtfWriter::rtfFromAttributedString(text.attributedSubstring(range));
    QString block = kRTFAlphaDefinition + QLatin1Char('{');
    for (const ColourRun &run : colourRuns(text))
        block += QString::asprintf("%lld:%f,", qint64(run.range.length), run.colour ? run.colour->alphaF() : 0.0);
    block += QLatin1Char('}');
    return data + block.toUtf8();
}

platform::AttributedString initWithAlphaSupportRTF(const QByteArray &data)
{
    const QString text = QString::fromUtf8(data);
    const qsizetype blockStart = text.lastIndexOf(kRTFAlphaDefinition + QLatin1Char('{'));
    const QString rtf = blockStart >= 0 ? text.left(blockStart) : text;
    const platform::Result<platform::AttributedString> read = platform::RtfReader::attributedStringFromRtf(rtf.toUtf8());
    if (!read)
        return {};
    platform::AttributedString string = read.value();
    if (blockStart < 0 || string.isEmpty())
        return string;
    QString block = text.mid(blockStart + kRTFAlphaDefinition.size() + 1);
    // With no closing brace indexOf() gives -1, and left(-1) keeps the whole rest.
    block = block.left(block.indexOf(QLatin1Char('}')));
    const std::vector<AlphaEntry> entries = alphaEntries(block);
    std::size_t next = 0;
    for (const ColourRun &run : colourRuns(string)) {
        // The search goes forward only. With entries of lengths 5, 3, 7 and runs of 5 and 7, the
        // second run passes over the 3. A run that matches nothing leaves `next` alone, so later
        // runs can still find their entries.
        std::size_t entry = next;
        while (entry < entries.size() && entries[entry].length != run.range.length)
            ++entry;
        if (entry == entries.size())
            continue;
        next = entry + 1;
        // The entry is used up even when it changes nothing, which keeps the following runs in
        // step.
        if (entries[entry].alpha.isEmpty() || !run.colour)
            continue;
        QColor colour = *run.colour;
        colour.setAlphaF(std::clamp(platform::floatValue(entries[entry].alpha), 0.0f, 1.0f));
        platform::TextAttributes change;
        change.foregroundColor = colour;
        string.addAttributes(change, run.range);
    }
    return string;
}
