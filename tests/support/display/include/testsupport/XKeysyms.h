#pragma once

#include <QtGlobal>

#include <xcb/xproto.h>

// The X11 keysyms of the keys the tests press through XTest.
inline constexpr quint32 kXk3 = 0x33;
inline constexpr quint32 kXkA = 0x61;
inline constexpr quint32 kXkC = 0x63;
inline constexpr quint32 kXkF = 0x66;
inline constexpr quint32 kXkQ = 0x71;
inline constexpr quint32 kXkComma = 0x2c;
inline constexpr quint32 kXkReturn = 0xff0d;
inline constexpr quint32 kXkEscape = 0xff1b;
inline constexpr quint32 kXkShiftL = 0xffe1;
inline constexpr quint32 kXkControlL = 0xffe3;
inline constexpr quint32 kXkAltL = 0xffe9;

// The modifier mask of the factory capture hot keys, Shift+Control.
inline constexpr quint16 kX11ShiftControl = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL;
