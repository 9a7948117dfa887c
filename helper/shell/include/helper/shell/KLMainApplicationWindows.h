#pragma once

#include "helper/status/StatusSpotlightController.h"

// The main application's windows on the screen, for a hint of the helper to
// keep clear of: their frames with the window manager's decorations and their
// title bars, in Qt's global coordinates. Empty where the window system
// lists no other program's windows.
namespace KLMainApplicationWindows {

StatusSpotlightController::KeepClear shownWindows();
// The main application's windows on the screen, which it hides for a
// capture: the ids of their programs' windows.
QList<quint32> shownWindowIds();

} // namespace KLMainApplicationWindows
