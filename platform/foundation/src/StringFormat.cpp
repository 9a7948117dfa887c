/*
 * Expands printf-style directives, "%@" and positional "%2$d" among them, against a list of
 * QVariants. formatString copies plain text and hands what follows a "%" to readDirective, which
 * moves the shared position through the format and fills a Directive. render then picks a
 * formatter by conversion letter, and the formatters end in pad, which applies the width. A faulty
 * directive is copied to the output as written, while a sound one without a matching argument
 * yields nothing. Argument types come from the QVariants, so length modifiers are skipped without
 * effect.
 */
#include "platform/foundation/StringFormat.h"

#include "Digits.h"

#include <QStringList>
#include <QVariantMap>
#include <cmath>
#include <optional>

namespace platform {

namespace {

// Widths, precisions and positions above this are faults, not requests for
// megabytes of padding.
constexpr int kMaxField = 4096;

// render sends a letter it has no case for to formatFloating, so a letter added here needs a case
// there unless it is a floating-point conversion.
const QString kConversions = QStringLiteral("@sdiuxXofFeEgGc");
const QString kFlags = QStringLiteral("-0+ #");
// The two-letter modifiers come first because skipLengthModifier takes the first match. With "l"
// ahead of "ll", "%lld" would leave an "l" where the conversion is expected and count as a fault.
const QStringList kLengthModifiers
    = { QStringLiteral("hh"), QStringLiteral("ll"), QStringLiteral("h"), QStringLiteral("l"), QStringLiteral("q"),
        QStringLiteral("L"), QStringLiteral("z"), QStringLiteral("j"), QStringLiteral("t") };

struct Directive
{
    int position = -1; // the argument's index for "%n$", else -1
    bool leftAlign = false;
    bool zeroPad = false;
    bool plusSign = false;
    bool spaceSign = false;
    bool alternate = false;
    // Never negative, since "-" is read as a flag. A "*" is not understood as a width: "%*d" is a
    // fault at the "*" and comes out unchanged.
    int width = 0;
    int precision = -1; // -1: none given
    QChar conversion;
};

// Reads the decimal number at pos, if any (0 when none); false, with pos at the
// digit that made it too large, when above kMaxField.
bool readNumber(const QString &format, qsizetype &pos, int &value)
{
    value = 0;
    while (pos < format.size() && isDigit(format.at(pos))) {
        value = value * 10 + (format.at(pos).unicode() - u'0');
        // Testing after each digit keeps value at 40969 or less, so a long run of digits cannot
        // overflow the int.
        if (value > kMaxField)
            return false;
        ++pos;
    }
    return true;
}

// Reads a "n$" position. Leaves pos alone when there is none: the digits are then
// flags or a width. On a fault (position 0 or too large) pos stays at the "$".
bool readPosition(const QString &format, qsizetype &pos, Directive &directive)
{
    // Looks ahead with its own index, because digits mean a position only if a "$" follows. In
    // "%05d" they end at "d", so pos stays put and readFlags sees the "0".
    qsizetype end = pos;
    while (end < format.size() && isDigit(format.at(end)))
        ++end;
    if (end == pos || end >= format.size() || format.at(end) != u'$')
        return true;
    int value = 0;
    qsizetype cursor = pos;
    const bool ok = readNumber(format, cursor, value) && value >= 1;
    pos = end;
    if (!ok)
        return false;
    // Positions count from 1 in the format and from 0 in the argument list: "%2$d" stores 1.
    directive.position = value - 1;
    ++pos;
    return true;
}

// Takes flags in any order and with repeats. Leading zeros are used up here, so "%05d" leaves just
// "5" for the width.
void readFlags(const QString &format, qsizetype &pos, Directive &directive)
{
    for (; pos < format.size() && kFlags.contains(format.at(pos)); ++pos) {
        switch (format.at(pos).unicode()) {
        case u'-':
            directive.leftAlign = true;
            break;
        case u'0':
            directive.zeroPad = true;
            break;
        case u'+':
            directive.plusSign = true;
            break;
        case u' ':
            directive.spaceSign = true;
            break;
        // The loop lets in no character outside kFlags, so what is left here is "#".
        default:
            directive.alternate = true;
            break;
        }
    }
}

// Drops one modifier at most; a second one is then met as the conversion letter and makes the
// directive a fault.
void skipLengthModifier(const QString &format, qsizetype &pos)
{
    for (const QString &modifier : kLengthModifiers) {
        if (QStringView(format).mid(pos).startsWith(modifier)) {
            pos += modifier.size();
            return;
        }
    }
}

// Reads the directive after the "%" at pos and moves pos past it. On a fault pos
// ends after the character that made it one, and nothing is returned.
std::optional<Directive> readDirective(const QString &format, qsizetype &pos)
{
    Directive directive;
    // The parts are read in the fixed order of position, flags, width, precision, modifier,
    // conversion. After a failure the later steps are skipped, which leaves pos at the offending
    // character.
    bool ok = readPosition(format, pos, directive);
    if (ok) {
        readFlags(format, pos, directive);
        ok = readNumber(format, pos, directive.width);
    }
    if (ok && pos < format.size() && format.at(pos) == u'.') {
        ++pos;
        // A "." without digits gives precision 0, not -1, because readNumber starts by storing 0.
        // "%.f" therefore prints no decimals.
        ok = readNumber(format, pos, directive.precision);
    }
    if (ok) {
        skipLengthModifier(format, pos);
        ok = pos < format.size() && kConversions.contains(format.at(pos));
    }
    // Steps past the conversion letter or the offending character alike. "%5y" ends after the "y",
    // whereas a format that stops at "%5" leaves pos at its end.
    if (pos < format.size())
        ++pos;
    if (!ok)
        return std::nullopt;
    directive.conversion = format.at(pos - 1);
    return directive;
}

// Spells out nested values by calling itself: a list of 1 and "a" gives "(1, a)", and a map with a
// = 1 gives "{a = 1;}". Containers are tested before the plain string conversion so that their
// items are shown.
QString describe(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("(null)");
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        QStringList items;
        for (const QVariant &item : value.toList())
            items.append(describe(item));
        return u'(' % items.join(QStringLiteral(", ")) % u')';
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        QString text = QStringLiteral("{");
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            text += it.key() % QStringLiteral(" = ") % describe(it.value()) % QStringLiteral("; ");
        // Trimming removes the blank after the last ";", and an empty map becomes "{}".
        return text.trimmed() % u'}';
    }
    if (value.canConvert<QString>())
        return value.toString();
    return u'<' % QLatin1String(value.typeName()) % u'>';
}

// prefix (sign, "0x") and body padded to the width; zeros go between the two.
QString pad(const Directive &directive, const QString &prefix, const QString &body, bool zerosAllowed)
{
    // With width 6, prefix "-" and body "42", fill is 3. The result is "-42" and three blanks when
    // left-aligned, "-00042" with zeros, and otherwise three blanks and "-42". Left alignment wins
    // over the zero flag.
    const qsizetype fill = directive.width - prefix.size() - body.size();
    if (fill <= 0)
        return prefix % body;
    if (directive.leftAlign)
        return prefix % body % QString(fill, u' ');
    if (directive.zeroPad && zerosAllowed)
        return prefix % QString(fill, u'0') % body;
    return QString(fill, u' ') % prefix % body;
}

// A minus comes before either flag, and "+" wins over the blank when both are given.
QString signFor(const Directive &directive, bool negative)
{
    if (negative)
        return QStringLiteral("-");
    if (directive.plusSign)
        return QStringLiteral("+");
    return directive.spaceSign ? QStringLiteral(" ") : QString();
}

// The digits of magnitude, at least precision of them; none for 0 at precision 0.
QString digits(const Directive &directive, quint64 magnitude, int base)
{
    if (directive.precision == 0 && magnitude == 0)
        return {};
    const QString text = QString::number(magnitude, base);
    // The zeros for precision are added here, apart from those for width: 42 at precision 4 gives
    // "0042".
    return directive.precision > text.size() ? QString(directive.precision - text.size(), u'0') % text : text;
}

QString formatSigned(const Directive &directive, const QVariant &value)
{
    const qlonglong number = value.toLongLong();
    // Negating in unsigned arithmetic also works for the lowest qlonglong, whose magnitude of 2^63
    // does not fit the signed type.
    const quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    // A given precision turns off zero padding, so "%06.3d" of 5 is three blanks and "005".
    return pad(directive, signFor(directive, number < 0), digits(directive, magnitude, 10), directive.precision < 0);
}

QString formatUnsigned(const Directive &directive, const QVariant &value)
{
    const quint64 number = value.toULongLong();
    const char16_t conversion = directive.conversion.unicode();
    const int base = conversion == u'u' ? 10 : conversion == u'o' ? 8
                                                                  : 16;
    QString body = digits(directive, number, base);
    QString prefix;
    // Zero gets no "0x". For octal the prefix depends on the finished digits: 8 becomes "010", a
    // body that precision already led with "0" gets no second one, and 0 at precision 0 has an
    // empty body and so becomes "0".
    if (directive.alternate && base == 16 && number != 0)
        prefix = QStringLiteral("0x");
    else if (directive.alternate && base == 8 && !body.startsWith(u'0'))
        prefix = QStringLiteral("0");
    if (conversion == u'X') {
        body = body.toUpper();
        prefix = prefix.toUpper();
    }
    return pad(directive, prefix, body, directive.precision < 0);
}

QString formatFloating(const Directive &directive, const QVariant &value)
{
    const double number = value.toDouble();
    // QString::number gets the lower-case letter; capitals are applied to the finished body, which
    // turns "inf" into "INF" as well.
    const char format = char(directive.conversion.toLower().unicode());
    int precision = directive.precision < 0 ? 6 : directive.precision;
    // As in C, precision 0 counts as 1 for "g", since it means significant digits there.
    if (format == 'g' && precision == 0)
        precision = 1;
    QString body;
    if (std::isnan(number))
        body = QStringLiteral("nan");
    else if (std::isinf(number))
        body = QStringLiteral("inf");
    else
        body = QString::number(std::fabs(number), format, precision);
    if (directive.conversion.isUpper())
        body = body.toUpper();
    // signbit also catches negative zero, which a comparison with 0 would miss, so -0.0 prints as
    // "-0.000000". The sign bit of a NaN is ignored.
    const bool negative = std::signbit(number) && !std::isnan(number);
    // Infinity and NaN are padded with blanks even under the zero flag.
    return pad(directive, signFor(directive, negative), body, std::isfinite(number));
}

QString formatCharacter(const Directive &directive, const QVariant &value)
{
    QString text;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QChar) {
        const QString string = value.toString();
        // A character outside the basic plane takes two UTF-16 units, so a leading high surrogate
        // brings its partner along.
        text = string.left(!string.isEmpty() && string.at(0).isHighSurrogate() ? 2 : 1);
    } else {
        const char32_t code = char32_t(value.toUInt());
        // Zero, surrogates and codes beyond Unicode leave text empty, but the width is still
        // filled with blanks.
        if (code != 0 && code <= 0x10FFFF && !QChar::isSurrogate(code))
            text = QString::fromUcs4(&code, 1);
    }
    return pad(directive, QString(), text, false);
}

QString formatText(const Directive &directive, const QVariant &value)
{
    QString text = describe(value);
    // Precision cuts the described text: "%.3@" of a list holding 1 and 2 turns "(1, 2)" into
    // "(1,".
    if (directive.precision >= 0)
        text.truncate(directive.precision);
    return pad(directive, QString(), text, false);
}

QString render(const Directive &directive, const QVariant &value)
{
    switch (directive.conversion.unicode()) {
    case u'd':
    case u'i':
        return formatSigned(directive, value);
    case u'u':
    case u'x':
    case u'X':
    case u'o':
        return formatUnsigned(directive, value);
    case u'c':
        return formatCharacter(directive, value);
    case u'@':
    case u's':
        return formatText(directive, value);
    // The floating conversions end up here, as readDirective lets through no letter outside
    // kConversions.
    default:
        return formatFloating(directive, value);
    }
}

} // namespace

QString formatString(const QString &format, const QVariantList &arguments)
{
    QString result;
    result.reserve(format.size());
    qsizetype nextArgument = 0;
    qsizetype pos = 0;
    while (pos < format.size()) {
        const qsizetype percent = format.indexOf(u'%', pos);
        if (percent < 0) {
            result += QStringView(format).mid(pos);
            break;
        }
        result += QStringView(format).mid(pos, percent - pos);
        pos = percent + 1;
        // A doubled "%" prints one and uses up no argument.
        if (pos < format.size() && format.at(pos) == u'%') {
            result += u'%';
            ++pos;
            continue;
        }
        const std::optional<Directive> directive = readDirective(format, pos);
        if (!directive) {
            // Copies from the "%" through the offending character. Reading goes on after it, and
            // no argument is used up.
            result += QStringView(format).mid(percent, pos - percent);
            continue;
        }
        // A positional directive leaves nextArgument alone, so "%2$@ %@" with a and b gives "b a".
        const qsizetype index = directive->position >= 0 ? directive->position : nextArgument++;
        if (index < arguments.size())
            result += render(*directive, arguments.at(index));
    }
    return result;
}

} // namespace platform
