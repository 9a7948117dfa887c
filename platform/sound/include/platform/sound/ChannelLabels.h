#pragma once

#include <QtGlobal>

namespace platform {

// The channel labels of sound files and devices, by position in the room.
namespace channellabel {
constexpr quint32 kUnknown = 0;
constexpr quint32 kLeft = 1;
constexpr quint32 kRight = 2;
constexpr quint32 kCenter = 3;
constexpr quint32 kLFEScreen = 4;
constexpr quint32 kLeftSurround = 5;
constexpr quint32 kRightSurround = 6;
constexpr quint32 kLeftCenter = 7;
constexpr quint32 kRightCenter = 8;
constexpr quint32 kCenterSurround = 9;
constexpr quint32 kLeftSurroundDirect = 10;
constexpr quint32 kRightSurroundDirect = 11;
} // namespace channellabel

} // namespace platform
