#pragma once

#include <QSize>

namespace bench {

// The screen of the benchmarks that run a display or a whole session.
inline constexpr QSize kScreenSize(2560, 1440);

// A capture of a 2880 × 1800 screen, as the document and editor benchmarks
// work on it.
inline constexpr QSize kCaptureSize(2880, 1800);

} // namespace bench
