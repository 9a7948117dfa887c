#pragma once

// The stored key codes the handlers react to (platform::Event::keyCode()).
namespace KLKeyCode {
inline constexpr int kReturn = 36;
inline constexpr int kTab = 48;
inline constexpr int kSpace = 49;
inline constexpr int kDelete = 51;
inline constexpr int kEscape = 53;
inline constexpr int kKeypadEnter = 76;
inline constexpr int kForwardDelete = 117;
inline constexpr int kLeftArrow = 123;
inline constexpr int kRightArrow = 124;
inline constexpr int kDownArrow = 125;
inline constexpr int kUpArrow = 126;
} // namespace KLKeyCode
