#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace platform {

// The largest size fonts are made at, in points: sizes beyond it (from
// damaged documents) are made at this size.
inline constexpr qreal kLargestFontSize = 2000.0;

// The installed font a stored font name stands for. Names are those documents
// and style records store: PostScript names ("DejaVuSans-Bold",
// "Helvetica-Oblique"), a family with its blanks removed optionally followed
// by "-" and a style ("Kanit-Regular"), or plain family names ("DejaVu Sans").
// Looked up in this order:
//  1. the face whose PostScript name it is (fontconfig);
//  2. an installed family and style matched ignoring blanks and case;
//  3. the substitution table: the faces the other platform ships (Helvetica,
//     Lucida Grande, Times, Courier, Menlo, its system font …) become the
//     installed families that look most like them, in the style the name
//     gives ("Helvetica-BoldOblique" is a bold italic sans).
// Nothing when none applies. The size is in points; 0 or less (or not a
// number) gives 12, more than kLargestFontSize that size.
std::optional<QFont> installedFontWithName(const QString &name, qreal pointSize);

// The same, where a name no installed font carries gives a font of its
// family (its part before the last "-", "Kanit" of "Kanit-Regular"), drawn
// with the font database's fallback, that still knows the whole name.
QFont fontWithName(const QString &name, qreal pointSize);

// The PostScript name of the face a font is drawn with ("DejaVuSans-Bold");
// for a face without one, its family without blanks, with "-" and its style
// unless that is the regular one. A font of a family that is not installed
// answers the name fontWithName() made it of ("Kanit-Regular"), else its
// family as it stands: a name read is written again unchanged.
QString postScriptName(const QFont &font);

} // namespace platform
