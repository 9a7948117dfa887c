/*
 * Reads a font's traits as a bit mask and applies such a mask to a copy of a font. The two are not
 * exact opposites: fixed pitch is reported but not applied, and a condensed request reads back as
 * narrow.
 */
#include "platform/graphics/FontTraits.h"

#include <QFontInfo>

namespace platform {

quint64 fontTraitMask(const QFont &font)
{
    const QFontInfo face(font);
    quint64 traits = 0;
    // Slant, weight and pitch come from the face actually matched, stretch and capitals from the
    // request.
    if (face.italic())
        traits |= FontTrait::kItalic;
    if (face.weight() >= QFont::DemiBold)
        traits |= FontTrait::kBold;
    // AnyStretch is 0 and would otherwise pass as narrow.
    if (font.stretch() != QFont::AnyStretch && font.stretch() < QFont::Unstretched)
        traits |= FontTrait::kNarrow;
    if (font.stretch() > QFont::Unstretched)
        traits |= FontTrait::kExpanded;
    if (font.capitalization() == QFont::SmallCaps)
        traits |= FontTrait::kSmallCaps;
    if (face.fixedPitch())
        traits |= FontTrait::kFixedPitch;
    return traits;
}

QFont fontWithTraits(const QFont &font, quint64 traits)
{
    QFont converted = font;
    // A face chosen by its style name ignores weight and slant.
    const auto restyle = [&converted] { converted.setStyleName(QString()); };
    // When opposing bits are both set, bold wins over unbold, italic over unitalic and narrow over
    // expanded.
    if (traits & FontTrait::kBold) {
        restyle();
        converted.setWeight(QFont::Bold);
    } else if (traits & FontTrait::kUnbold) {
        restyle();
        converted.setWeight(QFont::Normal);
    }
    if (traits & FontTrait::kItalic) {
        restyle();
        converted.setItalic(true);
    } else if (traits & FontTrait::kUnitalic) {
        restyle();
        converted.setItalic(false);
    }
    if (traits & (FontTrait::kNarrow | FontTrait::kCondensed))
        converted.setStretch(QFont::Condensed);
    else if (traits & FontTrait::kExpanded)
        converted.setStretch(QFont::Expanded);
    if (traits & FontTrait::kSmallCaps)
        converted.setCapitalization(QFont::SmallCaps);
    return converted;
}

} // namespace platform
