#pragma once

// The main window's layout sizes (points) and the durations of its slides,
// fades and timed steps (milliseconds).
namespace KLMainWindowMetrics {

// The browser's height as the edit layout's capture tray.
constexpr double kCaptureTrayHeight = 182;
// The part of a collapsed tray that stays in view.
constexpr double kCaptureTrayLedge = 31;
constexpr int kEditSwitchDuration = 500;
// The delegate hears that a switch is through this long after it began.
constexpr int kDidSwitchDelay = 400;
constexpr int kSideBarSlideDuration = 250;
constexpr int kInfoRemovalDelay = 300;
constexpr int kWebSwitchDuration = 200;

} // namespace KLMainWindowMetrics
