/*
 * Turns one named glyph of an installed font into a Bézier path measured in ems. Fontconfig
 * resolves the font name to a file and face index, FreeType opens that face, and OutlineBuilder
 * collects the contours as FreeType walks them. A failure at any stage gives an empty optional.
 * FreeType is set up and torn down within each call, so no FreeType object outlives it.
 */
#include "platform/graphics/GlyphOutline.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <QRegularExpression>

#include <memory>

namespace platform {

namespace {

struct FontFile
{
    QByteArray path;
    // Selects one face in a file that holds several, such as a font collection.
    int index = 0;
};

bool namesMatch(FcPattern *font, const char *property, const QString &name)
{
    FcChar8 *value = nullptr;
    // A pattern may carry several values for one property, such as a family name in several
    // languages; the loop ends at the first index past the last value.
    for (int n = 0; FcPatternGetString(font, property, n, &value) == FcResultMatch; ++n) {
        if (QString::fromUtf8(reinterpret_cast<const char *>(value)).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The file of the installed font whose `property` is the name; fontconfig's
// nearest substitute does not count.
std::optional<FontFile> findFontBy(const char *property, const QString &fontName)
{
    const QByteArray name = fontName.toUtf8();
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), property, reinterpret_cast<const FcChar8 *>(name.constData()));
    // Fontconfig expects both substitutions on a pattern before it is matched.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
    FcChar8 *file = nullptr;
    if (!match || !namesMatch(match.get(), property, fontName)
        || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // The file string belongs to the match pattern, so it is copied before that pattern is
    // destroyed on return.
    return FontFile { QByteArray(reinterpret_cast<const char *>(file)), index };
}

std::optional<FontFile> findFont(const QString &fontName)
{
    // The order decides ties: a family name wins over a PostScript name, and that over a full
    // name.
    for (const char *property : { FC_FAMILY, FC_POSTSCRIPT_NAME, FC_FULLNAME }) {
        if (std::optional<FontFile> font = findFontBy(property, fontName))
            return font;
    }
    return std::nullopt;
}

// The Unicode value a glyph name stands for by the naming conventions, or 0.
FT_ULong codePointOfName(const QString &glyphName)
{
    // Only upper-case digits count: "uni0041" gives 0x41, while "uni00e9" fits neither form and,
    // being seven characters long, ends as 0.
    static const QRegularExpression uniName(QStringLiteral("^uni([0-9A-F]{4})$"));
    static const QRegularExpression uName(QStringLiteral("^u([0-9A-F]{4,6})$"));
    for (const QRegularExpression *form : { &uniName, &uName }) {
        const QRegularExpressionMatch match = form->match(glyphName);
        if (match.hasMatch())
            return match.captured(1).toULong(nullptr, 16);
    }
    const QList<uint> codePoints = glyphName.toUcs4();
    return codePoints.size() == 1 ? codePoints.first() : 0;
}

FT_UInt glyphIndex(FT_Face face, const QString &glyphName)
{
    if (FT_HAS_GLYPH_NAMES(face)) {
        QByteArray name = glyphName.toUtf8();
        // Index 0 is the missing glyph in FreeType, so it serves as "not found" here and in the
        // result.
        if (const FT_UInt index = FT_Get_Name_Index(face, name.data()))
            return index;
    }
    const FT_ULong codePoint = codePointOfName(glyphName);
    return codePoint ? FT_Get_Char_Index(face, codePoint) : 0;
}

// Builds the path while FreeType walks an outline in font units.
struct OutlineBuilder
{
    BezierPath path;
    qreal unitsPerEm = 1.0;
    // The end of the last segment, in ems; conicTo() needs it because FreeType passes no start
    // point.
    QPointF current;

    QPointF point(const FT_Vector *v) const { return { v->x / unitsPerEm, v->y / unitsPerEm }; }

    static OutlineBuilder &of(void *user) { return *static_cast<OutlineBuilder *>(user); }
    static int moveTo(const FT_Vector *to, void *user)
    {
        OutlineBuilder &b = of(user);
        // FreeType reports where a contour starts but not where it ends, so each start closes the
        // one before; outlineOfGlyph() closes the last.
        b.path.closePath();
        b.current = b.point(to);
        b.path.moveTo(b.current);
        return 0;
    }
    static int lineTo(const FT_Vector *to, void *user)
    {
        OutlineBuilder &b = of(user);
        b.current = b.point(to);
        b.path.lineTo(b.current);
        return 0;
    }
    // A quadratic segment as its exact cubic.
    static int conicTo(const FT_Vector *control, const FT_Vector *to, void *user)
    {
        OutlineBuilder &b = of(user);
        const QPointF c = b.point(control), end = b.point(to);
        // Each control lies two thirds of the way from an end to the quadratic's control: from (0,
        // 0) by (0.3, 0.6) to (0.6, 0) gives (0.2, 0.4) and (0.4, 0.4).
        b.path.curveTo(end, b.current + (c - b.current) * (2.0 / 3.0), end + (c - end) * (2.0 / 3.0));
        b.current = end;
        return 0;
    }
    static int cubicTo(const FT_Vector *control1, const FT_Vector *control2, const FT_Vector *to, void *user)
    {
        OutlineBuilder &b = of(user);
        b.current = b.point(to);
        b.path.curveTo(b.current, b.point(control1), b.point(control2));
        return 0;
    }
};

std::optional<BezierPath> outlineOfGlyph(FT_Face face, const QString &glyphName)
{
    const FT_UInt index = glyphIndex(face, glyphName);
    // Unscaled loading keeps coordinates in font units, so no size has to be set; the units_per_EM
    // test guards the division in point().
    if (index == 0 || face->units_per_EM == 0
        || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0
        || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return std::nullopt;
    const FT_Outline_Funcs funcs { &OutlineBuilder::moveTo, &OutlineBuilder::lineTo, &OutlineBuilder::conicTo,
                                   &OutlineBuilder::cubicTo, 0, 0 };
    OutlineBuilder builder;
    builder.unitsPerEm = face->units_per_EM;
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder) != 0)
        return std::nullopt;
    builder.path.closePath();
    return builder.path;
}

} // namespace

std::optional<BezierPath> glyphOutline(const QString &fontName, const QString &glyphName)
{
    const std::optional<FontFile> font = findFont(fontName);
    if (!font)
        return std::nullopt;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return std::nullopt;
    std::optional<BezierPath> outline;
    FT_Face face = nullptr;
    if (FT_New_Face(library, font->path.constData(), font->index, &face) == 0) {
        outline = outlineOfGlyph(face, glyphName);
        // The face goes before the library that made it; the path holds its own coordinates by
        // then.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return outline;
}

} // namespace platform
