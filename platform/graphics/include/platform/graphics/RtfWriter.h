#pragma once

#include "platform/graphics/AttributedString.h"

#include <QByteArray>

namespace platform {

// Styled text as RTF, in the form the other platform's text system writes
// and reads, so that documents move between the two:
//
//   {\rtf1\ansi\ansicpg1252
//   {\fonttbl\f0\fnil\fcharset0 DejaVuSans;}
//   {\colortbl;\red255\green0\blue0;}
//   {\*\expandedcolortbl;;\csgenericrgb\c100000\c0\c0;}
//   \pard\qc
//   \f0\fs40 \cf1 one paragraph}
//
// What is written: fonts by PostScript name in the font table, sizes in half
// points, bold and italic, the foreground colour, underline and
// strike-through (single) with their colours, the outline (stroke width and
// colour), and the alignment of each paragraph that has a paragraph style.
// Colours go into the colour table at 8 bits and into the expanded colour
// table at five decimals; alpha is not written (RTF has none). A paragraph
// ends with "\" and a line break; a tab is "\tab"; "\", "{" and "}" are
// escaped; characters beyond ASCII are "\uN" (with "\uc0", no fallback),
// one per UTF-16 unit. Shadows, links and the other paragraph settings are
// not written.
class RtfWriter
{
public:
    RtfWriter() = delete;

    static QByteArray rtfFromAttributedString(const AttributedString &text);
};

} // namespace platform
