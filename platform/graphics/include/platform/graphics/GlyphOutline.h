#pragma once

#include "platform/graphics/BezierPath.h"

#include <QString>

#include <optional>

namespace platform {

// The outline of one glyph of an installed font, picked by the glyph's name,
// at one unit per em with y growing upwards and the glyph's origin (on the
// baseline) at (0, 0); each contour is a closed sub-path.
//
// `fontName` is a family name ("DejaVu Sans"), a full name or a PostScript
// name ("DejaVuSans-Bold"); a name no installed font carries gives nothing
// (no other font stands in for it). `glyphName` is the name the font gives
// the glyph ("A", "ampersand", "uni20AC"); for fonts that name none of their
// glyphs, names of the forms "uniXXXX", "uXXXX" … "uXXXXXX" and a single
// character are looked up by their Unicode value. An unknown glyph gives
// nothing.
std::optional<BezierPath> glyphOutline(const QString &fontName, const QString &glyphName);

} // namespace platform
