/*
 * Turns an attributed string into an RTF document held in a byte array. The text is walked run by
 * run and character by character, and control words go out just where paragraph alignment or
 * character formatting differs from what is already in force. Working out a run's format also
 * enters its font and colours into tables that the whole document shares, and the body refers to
 * them by index. The header is therefore put together after the body, once the tables are
 * complete, and placed in front of it.
 */
#include "platform/graphics/RtfWriter.h"

#include "platform/graphics/FontNames.h"
#include "platform/graphics/TextLayout.h"

#include <QFontInfo>

#include <cmath>

namespace platform {

namespace {

// The character formatting of a run, as the writer compares it.
struct CharacterFormat
{
    // No real font has index -1, so the first character always selects its font explicitly. The
    // other defaults match RTF's own initial state, such as 24 half-points for 12 pt, and need no
    // control words while they hold.
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    int colour = 0;
    bool underline = false;
    int underlineColour = 0;
    bool strike = false;
    int strikeColour = 0;
    std::optional<int> strokeWidth;
    int strokeColour = 0;

    bool operator==(const CharacterFormat &other) const = default;
};

// Colours by their 8-bit components, numbered from 1 (0 is "automatic").
class ColourTable
{
public:
    int indexOf(const std::optional<QColor> &colour)
    {
        // Absent and invalid colours share index 0. Alpha is dropped below, so two colours that
        // differ in opacity alone get one entry.
        if (!colour || !colour->isValid())
            return 0;
        const QColor opaque = QColor::fromRgbF(colour->redF(), colour->greenF(), colour->blueF());
        const qsizetype found = mColours.indexOf(opaque);
        if (found >= 0)
            return int(found) + 1;
        mColours.append(opaque);
        return int(mColours.size());
    }

    QByteArray table() const
    {
        // The lone ";" is the empty entry 0, "automatic", which makes the first stored colour
        // number 1, as indexOf() answers. The expanded table repeats the same order, with
        // components scaled so that 1.0 becomes 100000.
        QByteArray text = "{\\colortbl;";
        for (const QColor &colour : mColours)
            text += "\\red" + QByteArray::number(colour.red()) + "\\green" + QByteArray::number(colour.green())
                + "\\blue" + QByteArray::number(colour.blue()) + ';';
        text += "}\n{\\*\\expandedcolortbl;";
        for (const QColor &colour : mColours)
            text += "\\csgenericrgb\\c" + component(colour.redF()) + "\\c" + component(colour.greenF()) + "\\c"
                + component(colour.blueF()) + ';';
        return text + "}\n";
    }

    bool isEmpty() const { return mColours.isEmpty(); }

private:
    static QByteArray component(float value) { return QByteArray::number(qRound(value * 100000.0f)); }

    QList<QColor> mColours;
};

class Writer
{
public:
    explicit Writer(const AttributedString &text) : mText(text) {}

    QByteArray write()
    {
        QByteArray body;
        CharacterFormat current;
        std::optional<TextAlignment> alignment;
        bool paragraphStart = true;
        bool firstParagraph = true;
        for (const AttributedString::Run &run : mText.runs()) {
            const CharacterFormat format = formatOf(run.attributes);
            const QString characters = mText.string().mid(run.range.location, run.range.length);
            for (qsizetype i = 0; i < characters.size(); ++i) {
                // Paragraph controls wait for the paragraph's first character, whose run decides
                // the alignment. A newline at the very end of the text thus adds none.
                if (paragraphStart) {
                    const std::optional<TextAlignment> wanted = alignmentOf(run.attributes);
                    // Alignment stays in force across paragraphs, so it is written only when it
                    // changes. The first paragraph needs its own test: without a paragraph style,
                    // `wanted` equals the initial empty `alignment` and \pard would be left out.
                    if (firstParagraph || wanted != alignment) {
                        body += paragraphControls(wanted);
                        alignment = wanted;
                    }
                    firstParagraph = false;
                    paragraphStart = false;
                }
                if (format != current)
                    body += changes(current, format);
                current = format;
                const QChar c = characters.at(i);
                if (c == QLatin1Char('\n')) {
                    // A backslash before a line break means the same as \par.
                    body += "\\\n";
                    paragraphStart = true;
                } else {
                    body += escaped(c);
                }
            }
        }
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc0\n{\\fonttbl";
        for (int i = 0; i < mFonts.size(); ++i)
            rtf += "\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + escapedName(mFonts.at(i)) + ';';
        rtf += "}\n";
        if (!mColours.isEmpty())
            rtf += mColours.table();
        // Still true only when no character was written, so an empty text gets its \pard here.
        if (firstParagraph)
            rtf += "\\pard\n";
        return rtf + body + '}';
    }

private:
    int fontIndex(const QFont &font)
    {
        const QString name = postScriptName(font);
        qsizetype index = mFonts.indexOf(name);
        if (index < 0) {
            mFonts.append(name);
            index = mFonts.size() - 1;
        }
        return int(index);
    }

    CharacterFormat formatOf(const TextAttributes &attributes)
    {
        CharacterFormat format;
        const QFont font = attributes.font.value_or(TextLayout::defaultFont());
        format.font = fontIndex(font);
        // RTF counts sizes in half-points: 10.5 pt gives 21. The lower bound keeps zero or
        // negative sizes from reaching \fs.
        format.halfPoints = std::max(1, int(std::lround(font.pointSizeF() * 2.0)));
        // QFontInfo describes the font that was actually matched, so bold and italic follow the
        // face in use, not the one requested.
        const QFontInfo face(font);
        format.bold = face.weight() >= QFont::DemiBold;
        format.italic = face.italic();
        format.colour = mColours.indexOf(attributes.foregroundColor);
        format.underline = attributes.underlineStyle.value_or(0) != 0;
        // A line that isn't drawn keeps colour 0, so its colour neither enters the table nor makes
        // two otherwise equal formats differ.
        format.underlineColour = format.underline ? mColours.indexOf(attributes.underlineColor) : 0;
        format.strike = attributes.strikethroughStyle.value_or(0) != 0;
        format.strikeColour = format.strike ? mColours.indexOf(attributes.strikethroughColor) : 0;
        // A width of zero counts as no stroke. Others are scaled by 20 and keep their sign: -3.0
        // becomes -60.
        if (attributes.strokeWidth && *attributes.strokeWidth != 0.0) {
            format.strokeWidth = int(std::lround(*attributes.strokeWidth * 20.0));
            format.strokeColour = mColours.indexOf(attributes.strokeColor);
        }
        return format;
    }

    static std::optional<TextAlignment> alignmentOf(const TextAttributes &attributes)
    {
        // No paragraph style is kept apart from natural alignment: the first gives a bare \pard,
        // the second adds \ql\qnatural.
        if (!attributes.paragraphStyle)
            return std::nullopt;
        return attributes.paragraphStyle->alignment;
    }

    static QByteArray paragraphControls(std::optional<TextAlignment> alignment)
    {
        if (!alignment)
            return "\\pard\n";
        switch (*alignment) {
        case TextAlignment::Left:
            return "\\pard\\ql\n";
        case TextAlignment::Right:
            return "\\pard\\qr\n";
        case TextAlignment::Center:
            return "\\pard\\qc\n";
        case TextAlignment::Justified:
            return "\\pard\\qj\n";
        case TextAlignment::Natural:
            break;
        }
        // Readers skip control words they don't know, so one without \qnatural still applies the
        // \ql before it.
        return "\\pard\\ql\\qnatural\n";
    }

    static QByteArray number(const char *word, int value) { return QByteArray(word) + QByteArray::number(value); }

    // The control words that take `from` to `to`, ending with the blank
    // that delimits the last of them.
    static QByteArray changes(const CharacterFormat &from, const CharacterFormat &to)
    {
        QByteArray words;
        if (to.font != from.font)
            words += number("\\f", to.font);
        if (to.bold != from.bold)
            words += to.bold ? "\\b" : "\\b0";
        if (to.italic != from.italic)
            words += to.italic ? "\\i" : "\\i0";
        if (to.halfPoints != from.halfPoints)
            words += number("\\fs", to.halfPoints);
        if (to.colour != from.colour)
            words += number("\\cf", to.colour);
        if (to.underline != from.underline || to.underlineColour != from.underlineColour)
            words += to.underline ? "\\ul" + number("\\ulc", to.underlineColour) : QByteArray("\\ulnone");
        if (to.strike != from.strike || to.strikeColour != from.strikeColour)
            words += to.strike ? "\\strike" + number("\\strikec", to.strikeColour) : QByteArray("\\strike0");
        if (to.strokeWidth != from.strokeWidth || to.strokeColour != from.strokeColour)
            words += "\\outl0" + number("\\strokewidth", to.strokeWidth.value_or(0))
                + number("\\strokec", to.strokeColour);
        // Without the blank, \fs28 followed by the text "5" would be read as \fs285. The reader
        // swallows the blank as part of the control word.
        return words.isEmpty() ? words : words + ' ';
    }

    // A font name, whose ";" would end it and in which \tab would be
    // dropped.
    static QByteArray escapedName(const QString &name)
    {
        QByteArray text;
        for (const QChar c : name) {
            if (c == QLatin1Char(';'))
                text += "\\'3b";
            else if (c == QLatin1Char('\t'))
                text += "\\'09";
            else
                text += escaped(c);
        }
        return text;
    }

    static QByteArray escaped(QChar c)
    {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}')
            return QByteArray(1, '\\') + char(u);
        if (u == '\t')
            return "\\tab ";
        if (u >= 0x20 && u < 0x7f)
            return QByteArray(1, char(u));
        return "\\u" + QByteArray::number(qint16(u)) + ' ';
    }

    // Held by reference, so the text must outlive the writer.
    const AttributedString &mText;
    QStringList mFonts;
    ColourTable mColours;
};

} // namespace

QByteArray RtfWriter::rtfFromAttributedString(const AttributedString &text)
{
    return Writer(text).write();
}

} // namespace platform
