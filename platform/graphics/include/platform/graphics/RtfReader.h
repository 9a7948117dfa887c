#pragma once

#include "platform/foundation/Error.h"
#include "platform/graphics/AttributedString.h"

#include <QByteArray>

namespace platform {

inline const QString kRtfReaderErrorDomain = QStringLiteral("RtfReaderErrorDomain");
// The bytes do not start a document ("{\rtf").
inline constexpr qint64 kRtfNotRtf = 1;
// Groups nest deeper than kMaximumGroupDepth.
inline constexpr qint64 kRtfTooDeep = 2;

// Styled text from RTF, as RtfWriter and the other platform's text system
// write it, and what other writers write of the same subset.
//
// Read: the font table (names become fonts through fontWithName, which
// keeps the names of faces not installed), the colour table and the
// expanded colour table (whose components, and alpha, win over the 8-bit
// ones), "\fs", "\b", "\i", "\ul" (every underline kind reads as single)
// with "\ulc", "\strike" and "\striked" with "\strikec", "\outl" and
// "\strokewidth" with "\strokec",
// "\plain", "\pard" with "\ql", "\qr", "\qc", "\qj" and "\qnatural", "\par",
// "\line", "\" before a line break, "\tab", "\'hh" in the document's code page
// (1252, Mac Roman, or another ANSI code page the system converts), "\uN"
// with "\ucN" fallback skipping, and the symbols "\~", "\-", "\_", "\\", "\{",
// "\}". Destinations other than these tables (information, style sheets,
// pictures, headers, field instructions, anything behind "\*") are skipped
// whole; a field's result is read as text. Every other control word is
// passed over.
//
// Damage is tolerated: an unclosed group ends with the data, text after the
// document's last brace is ignored, parameters are clamped to 32 bits and
// font sizes to kLargestFontSize, and a colour or font number the tables
// lack reads as none. Only bytes that are
// not RTF at all, or groups nested deeper than kMaximumGroupDepth, are
// refused.
class RtfReader
{
public:
    static constexpr int kMaximumGroupDepth = 256;

    RtfReader() = delete;

    static Result<AttributedString> attributedStringFromRtf(const QByteArray &data);
};

} // namespace platform
