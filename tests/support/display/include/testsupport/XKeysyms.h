/*
 * Names the keysym numbers that the key methods of TestDesktop and XTestClient take, and one
 * modifier mask of the kind grabKey() takes; keysyms and masks are different numbers and can't
 * stand in for each other.
 */
#pragma once

#include <QtGlobal>

#include <xcb/xproto.h>

// The X11 keysyms of the keys the tests press through XTest.
inline constexpr quint32 kXkSpace = 0x20;
// For printable Latin-1 characters the keysym equals the character code, so ',' is 0x2c.
inline constexpr quint32 kXkComma = 0x2c;
inline constexpr quint32 kXkSlash = 0x2f;
inline constexpr quint32 kXk0 = 0x30;
inline constexpr quint32 kXk1 = 0x31;
inline constexpr quint32 kXk2 = 0x32;
inline constexpr quint32 kXk3 = 0x33;
inline constexpr quint32 kXk4 = 0x34;
inline constexpr quint32 kXk5 = 0x35;
inline constexpr quint32 kXk6 = 0x36;
// Keysyms tell case apart: 'H' is 0x48, while 'h' would be 0x68.
inline constexpr quint32 kXkUpperH = 0x48;
inline constexpr quint32 kXkA = 0x61;
inline constexpr quint32 kXkB = 0x62;
inline constexpr quint32 kXkC = 0x63;
inline constexpr quint32 kXkE = 0x65;
inline constexpr quint32 kXkF = 0x66;
inline constexpr quint32 kXkI = 0x69;
inline constexpr quint32 kXkJ = 0x6a;
inline constexpr quint32 kXkK = 0x6b;
inline constexpr quint32 kXkM = 0x6d;
inline constexpr quint32 kXkO = 0x6f;
inline constexpr quint32 kXkP = 0x70;
inline constexpr quint32 kXkQ = 0x71;
inline constexpr quint32 kXkS = 0x73;
inline constexpr quint32 kXkV = 0x76;
inline constexpr quint32 kXkZ = 0x7a;
// A dead key types nothing by itself but combines with the next key.
inline constexpr quint32 kXkDeadAcute = 0xfe51;
// 0xff00 plus the ASCII control code: 0x08 here, 0x0d for Return.
inline constexpr quint32 kXkBackSpace = 0xff08;
inline constexpr quint32 kXkTab = 0xff09;
inline constexpr quint32 kXkHome = 0xff50;
inline constexpr quint32 kXkReturn = 0xff0d;
inline constexpr quint32 kXkEscape = 0xff1b;
inline constexpr quint32 kXkLeft = 0xff51;
inline constexpr quint32 kXkUp = 0xff52;
inline constexpr quint32 kXkRight = 0xff53;
inline constexpr quint32 kXkDown = 0xff54;
inline constexpr quint32 kXkPageUp = 0xff55;
inline constexpr quint32 kXkEnd = 0xff57;
// Function keys are consecutive from F1 at 0xffbe, so F4 is 0xffbe + 3.
inline constexpr quint32 kXkF4 = 0xffc1;
inline constexpr quint32 kXkNumLock = 0xff7f;
inline constexpr quint32 kXkDelete = 0xffff;
inline constexpr quint32 kXkShiftL = 0xffe1;
inline constexpr quint32 kXkControlL = 0xffe3;
inline constexpr quint32 kXkCapsLock = 0xffe5;
inline constexpr quint32 kXkAltL = 0xffe9;
// The left Super key; the right one is 0xffec.
inline constexpr quint32 kXkSuper = 0xffeb;

// The modifier mask of the factory capture hot keys, Shift+Control.
inline constexpr quint16 kX11ShiftControl = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL;
