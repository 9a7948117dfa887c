#pragma once

#include <QtGlobal>

// The height of the test server's screen (XvfbDisplay's default 1280 × 1024),
// to turn its root coordinates (y down) into points (y up).
inline constexpr int kScreenHeight = 1024;

// The Caps Lock keysym: pressed, it turns on a lock modifier that grabs must
// not depend on.
inline constexpr quint32 kXkCapsLock = 0xffe5;
