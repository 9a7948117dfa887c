/*
 * Turns stored font names into fonts and fonts back into names. A name is tried first as a
 * PostScript name through fontconfig, then as a family with an optional style after a dash, and
 * last in a table of substitutes. The outcome, found or not, is cached without regard to size, and
 * the size is set on the copy handed out. A name that resolves to nothing still yields a font that
 * carries it, and the reverse direction returns that carried name, so an unknown name survives
 * being read and written.
 */
#include "platform/graphics/FontNames.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QMutex>
#include <QRawFont>

#include <memory>

namespace platform {

namespace {

using FontPattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// The common form for comparing names: spaces go and case is folded, so "DejaVu Sans" and
// "dejavusans" are equal. Hyphens and other punctuation stay.
QString squeezed(QString text)
{
    text.remove(QLatin1Char(' '));
    return text.toCaseFolded();
}

// Reads the first value of a property, or an empty string when the pattern has none. The text
// belongs to the pattern, so it is copied into the QString before the pattern can be destroyed.
QString fcString(FcPattern *pattern, const char *property)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, property, 0, &value) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// A face as the font database names it.
struct Face
{
    QString family;
    // Empty when no installed style is known; fontOfFace() then asks for the family alone.
    QString style;
};

// The installed face whose PostScript name is the name.
std::optional<Face> faceWithPostScriptName(const QString &name)
{
    const QByteArray wanted = name.toUtf8();
    FontPattern pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8 *>(wanted.constData()));
    // The listed patterns hold just the properties named here, so the PostScript name must be
    // among them for the comparison below.
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_POSTSCRIPT_NAME, nullptr), FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    if (!fonts)
        return std::nullopt;
    for (int i = 0; i < fonts->nfont; ++i) {
        // An entry counts only if its first PostScript name equals the requested one, ignoring
        // case.
        if (fcString(fonts->fonts[i], FC_POSTSCRIPT_NAME).compare(name, Qt::CaseInsensitive) == 0)
            return Face { fcString(fonts->fonts[i], FC_FAMILY), fcString(fonts->fonts[i], FC_STYLE) };
    }
    return std::nullopt;
}

// Returns the family in the database's own spelling, so "DejaVuSans" finds "DejaVu Sans"; empty
// when none matches.
QString installedFamily(const QString &name)
{
    const QString wanted = squeezed(name);
    const QStringList families = QFontDatabase::families();
    const auto found = std::find_if(families.begin(), families.end(),
                                    [&](const QString &family) { return squeezed(family) == wanted; });
    return found == families.end() ? QString() : *found;
}

QString installedStyle(const QString &family, const QString &style)
{
    const QString wanted = squeezed(style);
    const QStringList styles = QFontDatabase::styles(family);
    const auto found = std::find_if(styles.begin(), styles.end(),
                                    [&](const QString &s) { return squeezed(s) == wanted; });
    return found == styles.end() ? QString() : *found;
}

// An installed family and style named the way stored names name them.
std::optional<Face> faceWithFamilyName(const QString &name)
{
    // The whole name goes first, so that a family whose own name contains a dash is not split.
    if (const QString family = installedFamily(name); !family.isEmpty())
        return Face { family, {} };
    // Otherwise the last dash separates the style: "LiberationSans-BoldItalic" gives the family
    // "Liberation Sans" and the style "Bold Italic", if both are installed. A dash at the start
    // leaves no family and is refused.
    const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
    if (dash <= 0)
        return std::nullopt;
    const QString family = installedFamily(name.left(dash));
    if (family.isEmpty())
        return std::nullopt;
    return Face { family, installedStyle(family, name.mid(dash + 1)) };
}

// The faces of the other platform and the installed families that stand
// in for them, most alike first.
const QHash<QString, QStringList> &substitutionTable()
{
    static const QStringList sans { QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                    QStringLiteral("DejaVu Sans") };
    static const QStringList humanist { QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans") };
    static const QStringList serif { QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman"),
                                     QStringLiteral("DejaVu Serif") };
    static const QStringList mono { QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                                    QStringLiteral("Nimbus Mono PS") };
    // Keys are compared with squeezed() text cut at a dash, so a new key must be case-folded and
    // have no spaces or dash. The families are compared exactly and need the database's spelling.
    static const QHash<QString, QStringList> table {
        { QStringLiteral("helvetica"), sans },
        { QStringLiteral("helveticaneue"), sans },
        { QStringLiteral("arial"), sans },
        { QStringLiteral("arialmt"), sans },
        { QStringLiteral("verdana"), humanist },
        { QStringLiteral("lucidagrande"), humanist },
        { QStringLiteral(".applesystemuifont"), humanist },
        { QStringLiteral(".sfnstext"), humanist },
        { QStringLiteral(".sfnsdisplay"), humanist },
        { QStringLiteral(".sfns"), humanist },
        { QStringLiteral("sfprotext"), humanist },
        { QStringLiteral("sfprodisplay"), humanist },
        { QStringLiteral("times"), serif },
        { QStringLiteral("timesroman"), serif },
        { QStringLiteral("timesnewroman"), serif },
        { QStringLiteral("timesnewromanps"), serif },
        { QStringLiteral("timesnewromanpsmt"), serif },
        { QStringLiteral("georgia"), serif },
        { QStringLiteral("courier"), mono },
        { QStringLiteral("couriernew"), mono },
        { QStringLiteral("couriernewps"), mono },
        { QStringLiteral("couriernewpsmt"), mono },
        { QStringLiteral("menlo"), mono },
        { QStringLiteral("monaco"), mono },
        { QStringLiteral("sfmono"), mono },
    };
    return table;
}

// The weight and slant a style name ("BoldOblique", "LightItalic", "BoldMT")
// asks for.
void applyStyleName(QFont &font, const QString &style)
{
    const QString s = squeezed(style);
    struct WeightWord
    {
        const char *word;
        QFont::Weight weight;
    };
    // The first word found wins, so compounds stand before the words they contain: "semibold" must
    // be tried before "bold", and "extralight" before "light". With no match the font keeps its
    // weight.
    static const WeightWord kWeights[] = { { "semibold", QFont::DemiBold }, { "demibold", QFont::DemiBold }, { "extrabold", QFont::ExtraBold }, { "ultrabold", QFont::ExtraBold }, { "bold", QFont::Bold }, { "black", QFont::Black }, { "heavy", QFont::Black }, { "medium", QFont::Medium }, { "ultralight", QFont::ExtraLight }, { "extralight", QFont::ExtraLight }, { "light", QFont::Light }, { "thin", QFont::Thin } };
    for (const WeightWord &entry : kWeights) {
        if (s.contains(QLatin1String(entry.word))) {
            font.setWeight(entry.weight);
            break;
        }
    }
    font.setItalic(s.contains(u"italic") || s.contains(u"oblique"));
}

std::optional<QFont> substituteFont(const QString &name)
{
    // Splits at the first dash: "Helvetica-BoldOblique" looks up "helvetica" and passes
    // "BoldOblique" to applyStyleName().
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    const QString familyPart = dash > 0 ? name.left(dash) : name;
    const auto candidates = substitutionTable().constFind(squeezed(familyPart));
    if (candidates == substitutionTable().cend())
        return std::nullopt;
    const QStringList families = QFontDatabase::families();
    for (const QString &family : *candidates) {
        if (!families.contains(family))
            continue;
        QFont font(family);
        if (dash > 0)
            applyStyleName(font, name.mid(dash + 1));
        return font;
    }
    return std::nullopt;
}

// The size 12 is provisional, since installedFontWithName() sets the size on its copy.
QFont fontOfFace(const Face &face)
{
    if (face.style.isEmpty())
        return QFont(face.family);
    // The database's font of a style carries that style's weight and slant.
    return QFontDatabase::font(face.family, face.style, 12);
}

// Resolving a name asks fontconfig and the font database; the answers are
// kept, as names are resolved at every drawing.
std::optional<QFont> resolvedFont(const QString &name)
{
    static QMutex mutex;
    static QHash<QString, std::optional<QFont>> resolved;
    // The lock covers the lookup as well as the cache, so concurrent callers wait instead of
    // resolving the same name twice.
    const QMutexLocker locker(&mutex);
    const auto known = resolved.constFind(name);
    if (known != resolved.cend())
        return *known;
    std::optional<QFont> font;
    // The declaration in the condition keeps `face` in scope for the else branches, where the
    // second lookup reuses it.
    if (std::optional<Face> face = faceWithPostScriptName(name))
        font = fontOfFace(*face);
    else if ((face = faceWithFamilyName(name)))
        font = fontOfFace(*face);
    else
        font = substituteFont(name);
    // A failed lookup is stored as nullopt, so unknown names are not searched for again; entries
    // last as long as the process.
    resolved.insert(name, font);
    return font;
}

qreal usableSize(qreal pointSize)
{
    // Written as a negation so that NaN takes the default too, along with zero and negative sizes.
    if (!(pointSize > 0.0))
        return 12.0;
    return std::min(pointSize, kLargestFontSize);
}

} // namespace

std::optional<QFont> installedFontWithName(const QString &name, qreal pointSize)
{
    if (name.isEmpty())
        return std::nullopt;
    std::optional<QFont> font = resolvedFont(name);
    // This changes the caller's copy; the cached font keeps its own size.
    if (font)
        font->setPointSizeF(usableSize(pointSize));
    return font;
}

QFont fontWithName(const QString &name, qreal pointSize)
{
    if (std::optional<QFont> installed = installedFontWithName(name, pointSize))
        return *installed;
    // The font database falls back from the family; the name follows it
    // among the families, so that the font is written with the name read.
    QFont font;
    font.setPointSizeF(usableSize(pointSize));
    // An unknown "Foo-Bold" gets the families "Foo" and "Foo-Bold"; postScriptName() reads the
    // last one back when "Foo" is not installed.
    const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
    font.setFamilies(dash > 0 ? QStringList { name.left(dash), name } : QStringList { name });
    return font;
}

QString postScriptName(const QFont &font)
{
    // A family that is not installed would be replaced by a fallback face with a name of its own,
    // so the name carried as the last family is returned before any face is looked up.
    if (!QFontDatabase::families().contains(font.family()))
        return font.families().isEmpty() ? font.family() : font.families().constLast();
    // The raw font tells which face is really used; QFontInfo stands in when no raw font can be
    // made.
    const QRawFont raw = QRawFont::fromFont(font);
    const QString family = raw.isValid() ? raw.familyName() : QFontInfo(font).family();
    const QString style = raw.isValid() ? raw.styleName() : QFontInfo(font).styleName();
    const QByteArray familyText = family.toUtf8();
    const QByteArray styleText = style.toUtf8();
    FontPattern pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(familyText.constData()));
    FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8 *>(styleText.constData()));
    // FcFontMatch() expects both substitutions to have been applied to the pattern.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const FontPattern match(FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
    // FcFontMatch() returns the closest font even when nothing fits, so family and style must
    // agree exactly before its name is used.
    if (match && fcString(match.get(), FC_FAMILY) == family && fcString(match.get(), FC_STYLE) == style) {
        if (const QString name = fcString(match.get(), FC_POSTSCRIPT_NAME); !name.isEmpty())
            return name;
    }
    // Otherwise the name is composed: "DejaVu Sans" with "Bold Oblique" becomes
    // "DejaVuSans-BoldOblique", while "Regular" and "Book" add nothing.
    QString name = family;
    name.remove(QLatin1Char(' '));
    const QString squeezedStyle = QString(style).remove(QLatin1Char(' '));
    if (!squeezedStyle.isEmpty() && squeezed(squeezedStyle) != u"regular" && squeezed(squeezedStyle) != u"book")
        name += QLatin1Char('-') + squeezedStyle;
    return name;
}

} // namespace platform
