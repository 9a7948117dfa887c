#pragma once

#include <QtGlobal>

// The part codes an annotation's hitTest() answers, as the select-mode
// handlers read them (codes 1 and 9 and those above 11 mean nothing here).
namespace KLPartCode {
inline constexpr qint32 kNothing = 0;
inline constexpr qint32 kResizeKnob = 2;
// A control point: of a callout, a number, a shape or a styled arrow.
inline constexpr qint32 kControlPoint = 3;
inline constexpr qint32 kBody = 4;
inline constexpr qint32 kRotateKnob = 5;
// The text area of a callout, a number or a shape text.
inline constexpr qint32 kTextArea = 6;
inline constexpr qint32 kTextBody = 7;
inline constexpr qint32 kCanvasBody = 8;
inline constexpr qint32 kCloseKnob = 10;
inline constexpr qint32 kTextBoxResizeKnob = 11;
} // namespace KLPartCode
