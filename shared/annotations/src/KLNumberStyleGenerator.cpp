/*
 * Works out the next number or letter for numbered badges and keeps the running counters in the
 * document. Each shape type has its own map of counters, and within it numbers, small letters and
 * capitals advance separately. getString only reads a counter and works out the text after it, so
 * it gives the same answer until saveToDocument records the text that was used. Reading can write
 * as well: a document without counters is given fresh ones on first access. The document is held
 * weakly, and once it is gone reads give start values and writes are dropped.
 */
#include "shared/annotations/KLNumberStyleGenerator.h"

#include "shared/values/KLFormatterBeep.h"

#include "platform/foundation/StringValues.h"
#include "platform/system/ScreenFacts.h"

namespace {

const QString kNumericKey = QStringLiteral("Numeric");
const QString kSmallLetterKey = QStringLiteral("SmallLetter");
const QString kCapitalLetterKey = QStringLiteral("CapitalLetter");
const QString kSmallLetterIndexKey = QStringLiteral("SmallLetterIndex");
const QString kCapitalLetterIndexKey = QStringLiteral("CapitalLetterIndex");
const QString kNoValue = QStringLiteral("0");
const QString kNoIndex = QStringLiteral("-1");
constexpr int kLetters = 26;

// Both start values lie one step before the first text: number "0" leads to 1, and index "-1"
// leads to place 0, the letter a. The same map also stands in for counters that are missing.
QVariantMap firstCounters()
{
    return { { kNumericKey, kNoValue }, { kSmallLetterKey, kNoValue }, { kCapitalLetterKey, kNoValue }, { kSmallLetterIndexKey, kNoIndex }, { kCapitalLetterIndexKey, kNoIndex } };
}

QStringList characters(char16_t first, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString(QChar(char16_t(first + i))));
    return list;
}

// A key missing from the stored map reads as its start value, so an incomplete map still gives a
// usable counter.
QString valueOf(const QVariantMap &counters, const QString &key)
{
    return counters.value(key, firstCounters().value(key)).toString();
}

// Takes exactly one ASCII digit. Digits of other scripts, empty text and several characters at
// once are refused.
bool isDigit(const QString &text)
{
    return text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9';
}

} // namespace

// The containers hold single characters in sequence order, so a letter's position in its list is
// also its index, which getTextForStyle and getIndexOfString both rely on.
KLNumberStyleGenerator::KLNumberStyleGenerator()
    : mSmallLetterContainer(characters(u'a', kLetters)), mCapitalLetterContainer(characters(u'A', kLetters)), mNumericContainer(characters(u'0', 10))
{
}

KLNumberStyleGenerator &KLNumberStyleGenerator::sharedInstance()
{
    static KLNumberStyleGenerator generator;
    return generator;
}

// --- Counters -----------------------------------------------------------------------------

QString KLNumberStyleGenerator::counterKey(qint32 type)
{
    switch (type) {
    case kSquareType: return QStringLiteral("SquareType");
    case kCircularType: return QStringLiteral("CircularType");
    default: return QStringLiteral("PointerType");
    }
}

// Returns nothing when the document is gone. An empty map is filled with start counters for the
// three types and written back at once; both stored sizes are cleared too, so
// getNumberingShapeSize falls back to the defaults.
std::optional<QVariantMap> KLNumberStyleGenerator::getNumberStyleProperties()
{
    const std::shared_ptr<KLNumberingDocument> document = mDocument.lock();
    if (!document)
        return std::nullopt;
    QVariantMap properties = document->numberingStyleProperties();
    if (properties.isEmpty()) {
        for (const qint32 type : { kSquareType, kCircularType, kPointerType })
            properties.insert(counterKey(type), firstCounters());
        document->setNumberingStyleProperties(properties);
        mNumberingShapeSize = QSizeF(0, 0);
        mNumberingPointerShapeSize = QSizeF(0, 0);
    }
    return properties;
}

void KLNumberStyleGenerator::saveStyleProperties(const QVariantMap &properties)
{
    if (const std::shared_ptr<KLNumberingDocument> document = mDocument.lock())
        document->setNumberingStyleProperties(properties);
}

QVariantMap KLNumberStyleGenerator::currentCounters()
{
    const std::optional<QVariantMap> properties = getNumberStyleProperties();
    if (!properties)
        return firstCounters();
    return properties->value(counterKey(mNumberingType), firstCounters()).toMap();
}

// Reads the whole map, replaces the entry of the current type and writes everything back, so the
// counters of the other types survive.
void KLNumberStyleGenerator::storeCurrentCounters(const QVariantMap &counters)
{
    std::optional<QVariantMap> properties = getNumberStyleProperties();
    if (!properties)
        return;
    properties->insert(counterKey(mNumberingType), counters);
    saveStyleProperties(*properties);
}

// --- Sequences ----------------------------------------------------------------------------

const QStringList &KLNumberStyleGenerator::letters(qint32 style) const
{
    return style == kCapitalLetterStyle ? mCapitalLetterContainer : mSmallLetterContainer;
}

// Derives the text that follows the stored counter without storing it. A stored number 41 gives
// "42"; a stored letter index 1 gives "c". A letter index out of range is treated as -1, so the
// sequence starts again at the first letter.
QString KLNumberStyleGenerator::getString()
{
    const QVariantMap counters = currentCounters();
    if (mNumberingStyle != kSmallLetterStyle && mNumberingStyle != kCapitalLetterStyle) {
        // A counter outside 0 to 999999 (a damaged document) starts again.
        const qint64 last = platform::integerValue(valueOf(counters, kNumericKey));
        return QString::number(last >= 0 && last < kLargestNumber ? last + 1 : 1);
    }
    const QString key = mNumberingStyle == kSmallLetterStyle ? kSmallLetterIndexKey : kCapitalLetterIndexKey;
    const qint64 index = platform::integerValue(valueOf(counters, key));
    return getTextForStyle(mNumberingStyle, index >= -1 && index < kLastLetterIndex ? int(index) : -1);
}

// Gives the text after the index, not the one at it. After the last single letter the letter is
// repeated: index 25 gives place 26, so letter 26 % 26 = 0 taken 26 / 26 + 1 = 2 times, "aa". An
// index below -1 counts as -1; one at or past the last index gives an empty text.
QString KLNumberStyleGenerator::getTextForStyle(qint32 style, int index) const
{
    if (index >= kLastLetterIndex || (style != kSmallLetterStyle && style != kCapitalLetterStyle))
        return {};
    const int place = std::max(index, -1) + 1;
    return letters(style).at(place % kLetters).repeated(place / kLetters + 1);
}

// Reverses getTextForStyle from the first character and the length alone: "cc" is 2 + 26 * 1 = 28.
// The lookup is case-sensitive, so "A" has no index among the small letters. Styles without
// letters give 0.
std::optional<int> KLNumberStyleGenerator::getIndexOfString(const QString &text, qint32 style) const
{
    if (style != kSmallLetterStyle && style != kCapitalLetterStyle)
        return 0;
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype letter = letters(style).indexOf(QString(text.at(0)));
    if (letter < 0 || text.size() > kLongestText)
        return std::nullopt;
    return int(letter + kLetters * (text.size() - 1));
}

// Records the text as the last one used for the current type and style; an empty text changes
// nothing. Saving "cc" stores index 28, so getString then answers "dd".
void KLNumberStyleGenerator::saveToDocument(const QString &text)
{
    if (text.isEmpty())
        return;
    QVariantMap counters = currentCounters();
    if (mNumberingStyle == kSmallLetterStyle || mNumberingStyle == kCapitalLetterStyle) {
        const bool small = mNumberingStyle == kSmallLetterStyle;
        // A text outside the sequence restarts it.
        const std::optional<int> index = getIndexOfString(text, mNumberingStyle);
        counters.insert(small ? kSmallLetterKey : kCapitalLetterKey, text);
        counters.insert(small ? kSmallLetterIndexKey : kCapitalLetterIndexKey,
                        index ? QString::number(*index) : kNoIndex);
    } else {
        // The number is kept as text and turned into an integer when getString reads it.
        counters.insert(kNumericKey, text);
    }
    storeCurrentCounters(counters);
}

// Just the last text counts. Letters come back unchanged, while a number passes through an integer
// and returns in plain decimal form. An empty list gives "0" in every style.
QString KLNumberStyleGenerator::getStringUsing(const QStringList &texts) const
{
    if (texts.isEmpty())
        return kNoValue;
    if (mNumberingStyle == kSmallLetterStyle || mNumberingStyle == kCapitalLetterStyle)
        return texts.last();
    return QString::number(platform::integerValue(texts.last()));
}

// Works on the given type and style, not the current ones, and leaves the other counters alone.
// For letters it is enough to reset the index, because getString never reads the stored letter
// text.
void KLNumberStyleGenerator::resetNumberForShape(qint32 type, qint32 style)
{
    std::optional<QVariantMap> properties = getNumberStyleProperties();
    if (!properties)
        return;
    QVariantMap counters = properties->value(counterKey(type), firstCounters()).toMap();
    if (style == kSmallLetterStyle)
        counters.insert(kSmallLetterIndexKey, kNoIndex);
    else if (style == kCapitalLetterStyle)
        counters.insert(kCapitalLetterIndexKey, kNoIndex);
    else
        counters.insert(kNumericKey, kNoValue);
    properties->insert(counterKey(type), counters);
    saveStyleProperties(*properties);
}

// Decides whether a typed character may extend the text, and saves the joined text if so. With
// numbers, "1" and "2" make "12", so the next number is 13. With letters, just the first letter
// may be repeated: "b" accepts another "b" but not "c", and an empty text accepts nothing. A
// refusal beeps and leaves the counters as they were.
bool KLNumberStyleGenerator::validateText(const QString &typed, const QString &text)
{
    const QString joined = text + typed;
    bool accepted = false;
    if (mNumberingStyle != kSmallLetterStyle && mNumberingStyle != kCapitalLetterStyle)
        accepted = isDigit(typed) && joined.size() <= kLongestText;
    else
        accepted = !text.isEmpty() && QString(text.at(0)) == typed && joined.size() <= kLongestText;
    if (!accepted) {
        KLFormatterBeep::beep();
        return false;
    }
    saveToDocument(joined);
    return true;
}

// Compares the whole text with single characters, so "a" and "7" have a style but "aa" and "12"
// have none.
qint32 KLNumberStyleGenerator::getNumberingStyleForText(const QString &text) const
{
    if (mSmallLetterContainer.contains(text))
        return kSmallLetterStyle;
    if (mCapitalLetterContainer.contains(text))
        return kCapitalLetterStyle;
    if (mNumericContainer.contains(text))
        return kNumericStyle;
    return kNoStyle;
}

// --- Sizes ----------------------------------------------------------------------------------

QSizeF KLNumberStyleGenerator::getDefaultShapeSize()
{
    return platform::ScreenFacts::isMainScreenRetina() ? QSizeF(64, 64) : QSizeF(32, 32);
}

QSizeF KLNumberStyleGenerator::getDefaultPointerShapeSize()
{
    return platform::ScreenFacts::isMainScreenRetina() ? QSizeF(88, 64) : QSizeF(44, 32);
}

// A size of 0 by 0 means that none was chosen, and the default for the main screen is then worked
// out at each call. All types but the pointer share one size.
QSizeF KLNumberStyleGenerator::getNumberingShapeSize(qint32 type) const
{
    if (type == kPointerType)
        return mNumberingPointerShapeSize.isNull() ? getDefaultPointerShapeSize() : mNumberingPointerShapeSize;
    return mNumberingShapeSize.isNull() ? getDefaultShapeSize() : mNumberingShapeSize;
}

void KLNumberStyleGenerator::setNumberingShapeSize(const QSizeF &size, qint32 type)
{
    (type == kPointerType ? mNumberingPointerShapeSize : mNumberingShapeSize) = size;
}

// Stores the present default as a chosen size, so it no longer follows a later change of the main
// screen.
void KLNumberStyleGenerator::setDefaultSize(qint32 type)
{
    if (type == kPointerType)
        mNumberingPointerShapeSize = getDefaultPointerShapeSize();
    else
        mNumberingShapeSize = getDefaultShapeSize();
}
