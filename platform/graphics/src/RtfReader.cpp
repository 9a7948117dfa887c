/*
 * Turns RTF bytes into an attributed string in one forward pass, without building a tree of the
 * document. Each open group has a state on a stack, and its destination decides whether bytes
 * become text, feed the font or colour tables, or are dropped. Text gathers into a run for as long
 * as the state stays equal, and a run's fonts and colours are looked up only when it ends, so the
 * tables have to be read by then. Bytes pass through the code page of the current font, or of the
 * document where the font names none.
 */
#include "platform/graphics/RtfReader.h"

#include "platform/graphics/FontNames.h"
#include "platform/graphics/FontTraits.h"
#include "platform/graphics/TextLayout.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <array>
#include <cctype>
#include <limits>
#include <memory>

namespace platform {

namespace {

// Characters 0x80 … 0x9F of code page 1252 (0xA0 … 0xFF are Latin-1's);
// 0 where the code page has none.
constexpr std::array<char16_t, 32> kWindows1252 = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };

// Characters 0x80 … 0xFF of Mac Roman.
constexpr std::array<char16_t, 128> kMacRoman = { 0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF,
    0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1,
    0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC,
    0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8,
    0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7 };

constexpr int kMacRomanCodePage = 10000;

// The code page of a font's character set ("\fcharset"); 0 for the
// document's own.
int codePageOfCharset(int charset)
{
    // Character sets not listed here, 0 among them, give 0, which callers replace with the
    // document's code page.
    static const QHash<int, int> pages { { 77, kMacRomanCodePage }, { 128, 932 }, { 129, 949 }, { 134, 936 },
        { 136, 950 }, { 161, 1253 }, { 162, 1254 }, { 163, 1258 }, { 177, 1255 }, { 178, 1256 }, { 186, 1257 },
        { 204, 1251 }, { 222, 874 }, { 238, 1250 } };
    return pages.value(charset, 0);
}

// Bytes of a code page to text: the two tables here, any other page through
// the system's converters (multi-byte pages keep their state between the
// bytes of a character), Latin-1 when the system has no converter for it.
class CodePageDecoder
{
public:
    // Takes one byte at a time, so a lead byte of a multi-byte page gives an empty string and the
    // character comes with the byte that completes it: in page 932, 0x82 gives nothing and the
    // 0xA0 after it gives U+3042.
    QString decode(int codePage, char byte)
    {
        const uchar b = uchar(byte);
        if (b < 0x80)
            return QString(QChar(b));
        if (codePage == 1252 || codePage == 0) {
            // 0x80 reads entry 0 and gives U+20AC, 0x81 finds a 0 and becomes U+FFFD, and 0xE9
            // skips the table and stays U+00E9.
            const char16_t c = b < 0xA0 ? kWindows1252[b - 0x80] : char16_t(b);
            return c ? QString(QChar(c)) : QString(QChar(0xFFFD));
        }
        if (codePage == kMacRomanCodePage)
            return QString(QChar(kMacRoman[b - 0x80]));
        QStringDecoder *decoder = decoderFor(codePage);
        if (!decoder)
            return QString(QChar(b));
        return decoder->decode(QByteArrayView(&byte, 1));
    }

private:
    // The decoder stays this object's own and is reused for the page's later bytes, since a new
    // one for each byte would forget a pending lead byte. Null means that the system has no
    // converter.
    QStringDecoder *decoderFor(int codePage)
    {
        auto found = mDecoders.find(codePage);
        if (found == mDecoders.end()) {
            const QByteArray name = (codePage == 932 ? QByteArray("Shift_JIS")
                    : codePage == 936                ? QByteArray("GBK")
                    : codePage == 949                ? QByteArray("EUC-KR")
                    : codePage == 950                ? QByteArray("Big5")
                                                     : "windows-" + QByteArray::number(codePage));
            auto decoder = std::make_shared<QStringDecoder>(name.constData());
            // A failed lookup is stored as null too, so that it is not tried again for every byte.
            // The values are shared pointers because a QStringDecoder cannot be copied.
            found = mDecoders.insert(codePage, decoder->isValid() ? decoder : nullptr);
        }
        return found->get();
    }

    QHash<int, std::shared_ptr<QStringDecoder>> mDecoders;
};

// What the bytes of a group feed. Skip lasts until its group closes, and nested groups inherit it.
enum class Destination { Text, FontTable, ColourTable, ExpandedColourTable, Skip };

// The state a group starts with, a copy of its parent's.
struct GroupState
{
    Destination destination = Destination::Text;
    int font = -1;
    // In half-points, so 24 is 12 points.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    // An index into the colour table; 0 stands for no colour of its own, as it does for the other
    // colours here.
    int colour = 0;
    bool underline = false;
    int underlineColour = 0;
    bool strike = false;
    int strikeColour = 0;
    // In twentieths of the unit the text attributes use; 0 leaves the choice to the outline flag.
    int strokeWidth = 0;
    bool outline = false;
    int strokeColour = 0;
    std::optional<TextAlignment> alignment;
    int unicodeSkip = 1;

    // Decides where runs split. It compares every field, so a new field that changes the look of
    // text splits runs without further work.
    bool operator==(const GroupState &other) const = default;
};

struct FontEntry
{
    QString name;
    // 0 when the character set names no page, and the document's is used.
    int codePage = 0;
};

// One colour of the tables: the 8-bit components, and the expanded ones
// that win over them.
struct ColourEntry
{
    std::optional<QColor> colour;
    std::optional<QColor> expanded;
};

// Good for one read: the position, tables and runs are never reset, and read() moves the runs out.
class Reader
{
public:
    explicit Reader(const QByteArray &data) : mData(data) {}

    Result<AttributedString> read()
    {
        qsizetype start = 0;
        while (start < mData.size() && QChar::isSpace(uchar(mData.at(start))))
            ++start;
        // This also makes sure that the first byte read below opens a group, so the stack is not
        // empty when a control word or a text byte asks for the current state.
        if (!mData.mid(start, 5).startsWith("{\\rtf"))
            return Error::make(kRtfReaderErrorDomain, kRtfNotRtf, QStringLiteral("The data is not RTF."));
        mPosition = start;
        while (mPosition < mData.size()) {
            const char c = mData.at(mPosition++);
            if (c == '{') {
                if (Error error = openGroup())
                    return error;
            } else if (c == '}') {
                // Whatever follows the outermost group is ignored. Input that ends before that
                // brace is no error: the text read so far is returned.
                if (!closeGroup())
                    break;
            } else if (c == '\\') {
                // Bare line breaks only wrap the file and fall through all branches, without
                // counting as fallback characters either; an escaped one is a symbol and does
                // become text.
                readControl();
            } else if (c != '\r' && c != '\n') {
                takeByte(c);
            }
        }
        // The last run is still open here. Its state was copied when it began, so it can be
        // finished although the stack may be empty by now.
        finishRun();
        return AttributedString::withRuns(mText, std::move(mRuns));
    }

private:
    GroupState &state() { return mStack.back(); }

    Error openGroup()
    {
        // Fallback characters do not reach across a brace, so a count still open ends here, as it
        // does when a group closes.
        mPendingSkip = 0;
        if (int(mStack.size()) >= RtfReader::kMaximumGroupDepth)
            return Error::make(kRtfReaderErrorDomain, kRtfTooDeep, QStringLiteral("The RTF groups nest too deep."));
        // The child starts from a copy, so what it changes is undone simply by popping it.
        mStack.push_back(mStack.empty() ? GroupState() : mStack.back());
        mGroupStart = true;
        return {};
    }

    // False once the document's outermost group has closed.
    bool closeGroup()
    {
        mPendingSkip = 0;
        // Catches a font name whose group closes without a semicolon. After a semicolon the name
        // is already empty, and the entry is not written twice.
        if (!mStack.empty() && state().destination == Destination::FontTable && !mFontName.isEmpty())
            endFontEntry();
        if (!mStack.empty())
            mStack.pop_back();
        mGroupStart = false;
        return !mStack.empty();
    }

    // --- Control words and symbols ---------------------------------------------------------

    void readControl()
    {
        if (mPosition >= mData.size())
            return;
        const char c = mData.at(mPosition);
        if (!std::isalpha(uchar(c))) {
            ++mPosition;
            if (c == '*') {
                // An ignorable destination: skipped unless its word is known.
                mIgnorable = mGroupStart;
                return;
            }
            readSymbol(c);
            mGroupStart = false;
            return;
        }
        const qsizetype wordStart = mPosition;
        // The limit of 32 letters keeps a long stretch of letters in damaged input from being
        // taken as one word; the letters beyond it are read as ordinary bytes.
        while (mPosition < mData.size() && std::isalpha(uchar(mData.at(mPosition))) && mPosition - wordStart < 32)
            ++mPosition;
        const QByteArray word = mData.mid(wordStart, mPosition - wordStart);
        std::optional<int> parameter = readParameter();
        // One space belongs to the control word as its delimiter. A second one is text.
        if (mPosition < mData.size() && mData.at(mPosition) == ' ')
            ++mPosition;
        const bool ignorable = mIgnorable;
        mGroupStart = false;
        mIgnorable = false;
        // A whole control word counts as one fallback character, and it must not take effect, or
        // the character would appear twice.
        if (mPendingSkip > 0) {
            --mPendingSkip;
            return;
        }
        if (ignorable && state().destination == Destination::Text && word == "expandedcolortbl") {
            // The colours are kept, not cleared: this table adds its values by index to the
            // entries that the plain colour table made.
            state().destination = Destination::ExpandedColourTable;
            mColourIndex = 0;
        } else if (ignorable) {
            state().destination = Destination::Skip;
        } else {
            controlWord(word, parameter);
        }
    }

    // Reads an optional minus sign and digits. Nothing is returned when there are no digits, which
    // callers can tell from an explicit 0.
    std::optional<int> readParameter()
    {
        const qsizetype start = mPosition;
        bool negative = false;
        if (mPosition < mData.size() && mData.at(mPosition) == '-') {
            negative = true;
            ++mPosition;
        }
        qint64 value = 0;
        const qsizetype digits = mPosition;
        while (mPosition < mData.size() && std::isdigit(uchar(mData.at(mPosition)))) {
            // Held at the largest int at every digit, so the 64-bit value cannot overflow however
            // many digits come, and its negative still fits an int: 2147483648 gives 2147483647.
            value = std::min<qint64>(value * 10 + (mData.at(mPosition) - '0'), std::numeric_limits<int>::max());
            ++mPosition;
        }
        if (mPosition == digits) {
            // A minus sign without digits is no parameter, so it is given back and read as text.
            mPosition = start;
            return std::nullopt;
        }
        return int(negative ? -value : value);
    }

    void readSymbol(char c)
    {
        // Comes before the fallback check because the digits have to be consumed even when the
        // character is dropped; readHexByte does its own counting.
        if (c == '\'') {
            readHexByte();
            return;
        }
        if (mPendingSkip > 0) {
            --mPendingSkip;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            appendText(QString(QChar(c)));
            break;
        // For a backslash before CR LF only the CR arrives here. read() then drops the LF, so the
        // pair gives one line break.
        case '\n':
        case '\r':
            appendText(QStringLiteral("\n"));
            break;
        case '~':
            appendText(QString(QChar(0x00A0)));
            break;
        case '_':
            appendText(QString(QChar(0x2011)));
            break;
        case '-':
            appendText(QString(QChar(0x00AD)));
            break;
        default:
            break;
        }
    }

    void readHexByte()
    {
        int value = 0;
        int digits = 0;
        for (; digits < 2 && mPosition < mData.size(); ++digits) {
            const int digit = QChar::fromLatin1(mData.at(mPosition)).digitValue();
            const int letter = std::tolower(uchar(mData.at(mPosition))) - 'a';
            if (digit < 0 && (letter < 0 || letter > 5))
                break;
            // For "e9" the value goes from 14 to 14 * 16 + 9 = 233. A single digit followed by
            // something else is taken as the whole value.
            value = value * 16 + (digit >= 0 ? digit : 10 + letter);
            ++mPosition;
        }
        if (digits == 0)
            return;
        if (mPendingSkip > 0) {
            --mPendingSkip;
            return;
        }
        const bool fontName = state().destination == Destination::FontTable;
        // A font's name is written in the code page of its own character set, which must therefore
        // come before the name; text uses the page of the font it is set in.
        const int codePage = fontName ? (mFontCodePage ? mFontCodePage : mCodePage) : currentCodePage();
        appendText(mDecoder.decode(codePage, char(value)));
    }

    int currentCodePage() const
    {
        // An unknown font number, such as the initial -1, finds nothing and leaves the document's
        // page.
        const auto font = mFonts.constFind(mStack.back().font);
        if (font != mFonts.cend() && font->codePage != 0)
            return font->codePage;
        return mCodePage;
    }

    void controlWord(const QByteArray &word, std::optional<int> parameter)
    {
        // A word without a number counts as 1, so "\b" and "\b1" both switch bold on and only
        // "\b0" switches it off.
        const int value = parameter.value_or(1);
        if (state().destination == Destination::Skip)
            return;
        // Asked before the tables get the word, so that such a group is skipped inside them as
        // well.
        if (isSkippedDestination(word)) {
            state().destination = Destination::Skip;
            return;
        }
        if (word == "bin") {
            // The bytes stepped over are raw data that may hold braces and backslashes. A negative
            // count moves nothing, and one past the end stops at the end.
            mPosition = std::min<qsizetype>(mData.size(), mPosition + std::max(0, value));
            return;
        }
        switch (state().destination) {
        case Destination::FontTable:
            fontTableWord(word, value);
            return;
        case Destination::ColourTable:
            colourTableWord(word, value);
            return;
        case Destination::ExpandedColourTable:
            expandedColourWord(word, value);
            return;
        default:
            break;
        }
        if (word == "fonttbl") {
            // Set on the current group only, so the parent's destination returns when the table's
            // group closes.
            state().destination = Destination::FontTable;
        } else if (word == "colortbl") {
            state().destination = Destination::ColourTable;
            mColourIndex = 0;
            mColours.clear();
            mComponents = {};
        } else if (word == "ansicpg") {
            mCodePage = value;
        } else if (word == "mac") {
            mCodePage = kMacRomanCodePage;
        } else if (word == "deff") {
            mDefaultFont = value;
            // Text before any "\f" then uses the default font. The number may be set before the
            // font table is read, as it is looked up later.
            state().font = value;
        } else if (word == "u") {
            appendText(unicodeCharacter(value));
            mPendingSkip = state().unicodeSkip;
        } else {
            textWord(word, parameter, value);
        }
    }

    // "\uN" counts UTF-16 units from -32768 to 65535.
    static QString unicodeCharacter(int value)
    {
        if (value < -32768 || value > 65535)
            return QString(QChar(0xFFFD));
        return QString(QChar(char16_t(value < 0 ? value + 65536 : value)));
    }

    static bool isSkippedDestination(const QByteArray &word)
    {
        static const QSet<QByteArray> skipped { "info", "stylesheet", "pict", "header", "headerl", "headerr",
            "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "fldinst", "object", "themedata",
            "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "listtable", "listoverridetable",
            "revtbl", "rsidtbl", "generator", "filetbl", "nonshppict", "shppict", "annotation", "atnid",
            "atnauthor", "NeXTGraphic" };
        return skipped.contains(word);
    }

    void textWord(const QByteArray &word, std::optional<int> parameter, int value)
    {
        GroupState &s = state();
        const bool on = value != 0;
        if (word == "par" || word == "line" || word == "sect" || word == "page")
            appendText(QStringLiteral("\n"));
        else if (word == "tab")
            appendText(QStringLiteral("\t"));
        else if (word == "emdash")
            appendText(QString(QChar(0x2014)));
        else if (word == "endash")
            appendText(QString(QChar(0x2013)));
        else if (word == "bullet")
            appendText(QString(QChar(0x2022)));
        else if (word == "lquote")
            appendText(QString(QChar(0x2018)));
        else if (word == "rquote")
            appendText(QString(QChar(0x2019)));
        else if (word == "ldblquote")
            appendText(QString(QChar(0x201C)));
        else if (word == "rdblquote")
            appendText(QString(QChar(0x201D)));
        else if (word == "f")
            s.font = value;
        else if (word == "fs")
            s.halfPoints = parameter ? std::clamp(value, 1, int(2 * kLargestFontSize)) : 24;
        else if (word == "b")
            s.bold = on;
        else if (word == "i")
            s.italic = on;
        else if (word == "cf")
            s.colour = value;
        else if (word == "ul" || word == "uld" || word == "uldash" || word == "uldashd" || word == "uldashdd"
                 || word == "uldb" || word == "ulth" || word == "ulw" || word == "ulwave")
            s.underline = on;
        else if (word == "ulnone")
            s.underline = false;
        else if (word == "ulc")
            s.underlineColour = value;
        else if (word == "strike" || word == "striked")
            s.strike = on;
        else if (word == "strikec")
            s.strikeColour = value;
        else if (word == "outl")
            s.outline = on;
        else if (word == "strokewidth")
            s.strokeWidth = value;
        else if (word == "strokec")
            s.strokeColour = value;
        else if (word == "uc")
            s.unicodeSkip = std::clamp(value, 0, 16);
        else if (word == "plain")
            plain();
        else if (word == "pard")
            s.alignment.reset();
        else if (word == "ql")
            s.alignment = TextAlignment::Left;
        else if (word == "qr")
            s.alignment = TextAlignment::Right;
        else if (word == "qc")
            s.alignment = TextAlignment::Center;
        else if (word == "qj")
            s.alignment = TextAlignment::Justified;
        else if (word == "qnatural")
            s.alignment = TextAlignment::Natural;
    }

    // Resets the character formatting alone. The alignment belongs to the paragraph, and the
    // destination and fallback count to the group, so these three are carried over.
    void plain()
    {
        GroupState &s = state();
        const GroupState fresh;
        const Destination destination = s.destination;
        const std::optional<TextAlignment> alignment = s.alignment;
        const int skip = s.unicodeSkip;
        s = fresh;
        s.destination = destination;
        s.alignment = alignment;
        s.unicodeSkip = skip;
        s.font = mDefaultFont;
    }

    // --- Tables ---------------------------------------------------------------------------------

    void fontTableWord(const QByteArray &word, int value)
    {
        if (word == "f") {
            // A new font number also ends an entry that had no semicolon, before the number it is
            // stored under is overwritten.
            if (!mFontName.isEmpty())
                endFontEntry();
            mFontNumber = value;
            // Cleared so that a font without a character set does not inherit the one before it.
            mFontCodePage = 0;
        } else if (word == "fcharset") {
            mFontCodePage = codePageOfCharset(value);
        } else if (word == "u") {
            mFontName += unicodeCharacter(value);
            mPendingSkip = state().unicodeSkip;
        }
    }

    void endFontEntry()
    {
        QString name = mFontName.trimmed();
        // A plain semicolon never gets into the name, but one written as an escaped character
        // does. The second trim then removes spaces that stood before it.
        if (name.endsWith(QLatin1Char(';')))
            name.chop(1);
        mFonts.insert(mFontNumber, FontEntry { name.trimmed(), mFontCodePage });
        mFontName.clear();
    }

    void colourTableWord(const QByteArray &word, int value)
    {
        const int component = std::clamp(value, 0, 255);
        if (word == "red")
            mComponents.red = component;
        else if (word == "green")
            mComponents.green = component;
        else if (word == "blue")
            mComponents.blue = component;
        else
            return;
        // Tells black, with its three zeros, from an entry that names no colour at all.
        mComponents.any = true;
    }

    void expandedColourWord(const QByteArray &word, int value)
    {
        if (word == "c")
            mExpanded.append(std::clamp(value, 0, 100000) / 100000.0);
        else if (word.startsWith("cs"))
            mExpandedGray = word == "csgray";
    }

    void endColourEntry()
    {
        // The index moves on for an empty entry too, or later colours would shift: in
        // ";\red255\green0\blue0;" entry 0 stays empty and red is entry 1, the one "\cf1" means.
        ColourEntry &entry = colourEntry(mColourIndex++);
        if (mComponents.any)
            entry.colour = QColor(mComponents.red, mComponents.green, mComponents.blue);
        mComponents = {};
    }

    void endExpandedColourEntry()
    {
        const qsizetype count = mExpanded.size();
        std::optional<QColor> colour;
        // Grey needs one component and the other colour spaces three; one more is the opacity,
        // which is otherwise full.
        if (mExpandedGray && count >= 1)
            colour = QColor::fromRgbF(mExpanded[0], mExpanded[0], mExpanded[0], count >= 2 ? mExpanded[1] : 1.0);
        else if (!mExpandedGray && count >= 3)
            colour = QColor::fromRgbF(mExpanded[0], mExpanded[1], mExpanded[2], count >= 4 ? mExpanded[3] : 1.0);
        // An entry with too few components keeps the colour from the plain table, while the index
        // still moves on.
        if (colour)
            colourEntry(mColourIndex).expanded = colour;
        ++mColourIndex;
        mExpanded.clear();
        mExpandedGray = false;
    }

    // Grows the list as needed, leaving any entries between empty. The reference is good only
    // until the list next grows.
    ColourEntry &colourEntry(int index)
    {
        if (index >= mColours.size())
            mColours.resize(index + 1);
        return mColours[index];
    }

    std::optional<QColor> colourAt(int index) const
    {
        // Index 0, negative numbers and numbers past the table mean no colour, and the attribute
        // stays unset.
        if (index <= 0 || index >= mColours.size())
            return std::nullopt;
        const ColourEntry &entry = mColours.at(index);
        return entry.expanded ? entry.expanded : entry.colour;
    }

    // --- Text ---------------------------------------------------------------------------------

    void takeByte(char c)
    {
        mGroupStart = false;
        // Each plain byte is one fallback character, whatever the destination.
        if (mPendingSkip > 0) {
            --mPendingSkip;
            return;
        }
        switch (state().destination) {
        case Destination::FontTable:
            if (c == ';')
                endFontEntry();
            else
                mFontName += mDecoder.decode(mFontCodePage ? mFontCodePage : mCodePage, c);
            return;
        case Destination::ColourTable:
            if (c == ';')
                endColourEntry();
            return;
        case Destination::ExpandedColourTable:
            if (c == ';')
                endExpandedColourEntry();
            return;
        case Destination::Skip:
            return;
        case Destination::Text:
            appendText(mDecoder.decode(currentCodePage(), c));
            return;
        }
    }

    void appendText(const QString &text)
    {
        if (mStack.empty())
            return;
        // Escaped characters in the font table arrive here rather than through takeByte, and
        // belong to the name.
        if (state().destination == Destination::FontTable) {
            mFontName += text;
            return;
        }
        // Empty text, as after a lead byte, must not open a run.
        if (state().destination != Destination::Text || text.isEmpty())
            return;
        // The finished run has to be closed before the new text is added, because its length is
        // measured up to the end of the text.
        if (!mRunState || *mRunState != state()) {
            finishRun();
            mRunState = state();
        }
        mText += text;
    }

    void finishRun()
    {
        if (!mRunState)
            return;
        const qsizetype length = mText.size() - mRunStart;
        if (length > 0)
            mRuns.push_back({ { mRunStart, length }, attributesOf(*mRunState) });
        // The next run starts where this one ends, so the runs follow each other without gap or
        // overlap.
        mRunStart = mText.size();
        mRunState.reset();
    }

    TextAttributes attributesOf(const GroupState &s)
    {
        TextAttributes attributes;
        const qreal points = s.halfPoints / 2.0;
        const auto font = mFonts.constFind(s.font);
        QFont face;
        if (font != mFonts.cend() && !font->name.isEmpty())
            face = fontWithName(font->name, points);
        else
            face = TextLayout::defaultFont();
        // Needed for the default font, which comes with a size of its own.
        face.setPointSizeF(points);
        quint64 traits = 0;
        if (s.bold)
            traits |= FontTrait::kBold;
        if (s.italic)
            traits |= FontTrait::kItalic;
        attributes.font = fontWithTraits(face, traits);
        attributes.foregroundColor = colourAt(s.colour);
        if (s.underline) {
            attributes.underlineStyle = 1;
            attributes.underlineColor = colourAt(s.underlineColour);
        }
        if (s.strike) {
            attributes.strikethroughStyle = 1;
            attributes.strikethroughColor = colourAt(s.strikeColour);
        }
        if (s.strokeWidth != 0 || s.outline) {
            // A width of 60 gives 3.0, the same as an outline without a width; a negative width
            // keeps its sign.
            attributes.strokeWidth = s.strokeWidth != 0 ? s.strokeWidth / 20.0 : 3.0;
            attributes.strokeColor = colourAt(s.strokeColour);
        }
        // Without an alignment no paragraph style is set at all, which differs from setting the
        // natural one.
        if (s.alignment) {
            ParagraphStyle paragraph;
            paragraph.alignment = *s.alignment;
            attributes.paragraphStyle = paragraph;
        }
        return attributes;
    }

    struct Components
    {
        int red = 0;
        int green = 0;
        int blue = 0;
        bool any = false;
    };

    // A reference, so the bytes must outlive the reader.
    const QByteArray &mData;
    qsizetype mPosition = 0;
    // The last element is the innermost open group.
    std::vector<GroupState> mStack;
    bool mGroupStart = false;
    bool mIgnorable = false;
    int mPendingSkip = 0;
    int mCodePage = 1252;
    int mDefaultFont = -1;
    CodePageDecoder mDecoder;

    QHash<int, FontEntry> mFonts;
    int mFontNumber = 0;
    int mFontCodePage = 0;
    QString mFontName;

    QList<ColourEntry> mColours;
    // Shared by both colour tables, each of which starts it at 0.
    int mColourIndex = 0;
    Components mComponents;
    QList<double> mExpanded;
    bool mExpandedGray = false;

    QString mText;
    std::vector<AttributedString::Run> mRuns;
    qsizetype mRunStart = 0;
    // A copy of the state the open run began with, as its group may be gone when the run ends;
    // empty when no run is open.
    std::optional<GroupState> mRunState;
};

} // namespace

Result<AttributedString> RtfReader::attributedStringFromRtf(const QByteArray &data)
{
    return Reader(data).read();
}

} // namespace platform
