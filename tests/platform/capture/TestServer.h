#pragma once

#include <QtGlobal>

// The height of the test server's screen (XvfbDisplay's default 1280 × 1024),
// to turn its root coordinates (y down) into points (y up).
inline constexpr int kScreenHeight = 1024;
