#pragma once

#include "BenchLibrary.h"

#include <QImage>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

class KLImageDocument;

namespace bench {

// The size of the exported captures.
inline const QSize kExportedCapture(2560, 1440);
inline constexpr int kTaskDocuments = 20;

// The capture with ten styled shapes over it, of the kind users draw.
void annotate(KLImageDocument &document);
// A 2560 × 1440 desktop picture at 72 pixels per inch, a little different by seed.
QImage exportedCapture(int seed);

// Twenty annotated captures in a library, and their drawings as PNG files.
struct TwentyCaptures
{
    BenchLibrary library { 0, 0 };
    QStringList keys;
    QStringList drawings;
    QTemporaryDir output;

    TwentyCaptures();
};

} // namespace bench
