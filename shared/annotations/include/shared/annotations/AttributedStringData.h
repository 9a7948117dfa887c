#pragma once

#include "platform/graphics/AttributedString.h"

#include <QByteArray>

// Stored rich text: RTF followed by a block that carries the alpha of each
// run's foreground colour, which RTF drops:
//
//   <RTF>alpha{5:1.000000,3:0.500000,}
//
// one "length:alpha," entry per run of equal foreground colour, in order
// (lengths in UTF-16 units, alpha 0.000000 for a run without a colour).
inline const QString kRTFAlphaDefinition = QStringLiteral("alpha");

// The RTF of the range followed by the alpha block of the whole text; an
// empty text ends in "alpha{}".
QByteArray alphaSupportRTFFromRange(const platform::AttributedString &text, platform::TextRange range);

// The text of stored rich text: the RTF before the last "alpha{" (all of it
// when there is none), with each run's colour given the alpha of the entry
// for it. Entries are taken in order, each by the whole length it names, so
// a run of 1 is never read from an entry of 11. Runs without an entry, or
// without a colour, keep theirs. RTF the reader refuses gives empty text.
platform::AttributedString initWithAlphaSupportRTF(const QByteArray &data);
