#pragma once

#include <QFont>
#include <QtGlobal>

namespace platform {

// The bits of a font trait mask, as style records and documents store them
// ("kFontWeight").
namespace FontTrait {
inline constexpr quint64 kItalic = 0x1;
inline constexpr quint64 kBold = 0x2;
// Asks for the regular weight (conversion only; never a trait of a font).
inline constexpr quint64 kUnbold = 0x4;
inline constexpr quint64 kNonStandardCharacterSet = 0x8;
inline constexpr quint64 kNarrow = 0x10;
inline constexpr quint64 kExpanded = 0x20;
inline constexpr quint64 kCondensed = 0x40;
inline constexpr quint64 kSmallCaps = 0x80;
inline constexpr quint64 kPoster = 0x100;
inline constexpr quint64 kCompressed = 0x200;
inline constexpr quint64 kFixedPitch = 0x400;
// Asks for the upright face (conversion only).
inline constexpr quint64 kUnitalic = 0x01000000;
} // namespace FontTrait

// The traits of the face a font is drawn with: italic, bold (semi-bold and
// heavier), narrow (condensed widths), expanded, small capitals, fixed pitch.
quint64 fontTraitMask(const QFont &font);

// The font of the same family and size that has the traits the mask asks
// for: bold, unbold, italic, unitalic, narrow or condensed, expanded, small
// capitals. Bits it cannot ask a face for (fixed pitch, character sets)
// change nothing, nor do those of a mask that asks for nothing.
QFont fontWithTraits(const QFont &font, quint64 traits);

} // namespace platform
