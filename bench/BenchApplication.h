#pragma once

namespace bench {

// Makes the process's application object (offscreen unless QT_QPA_PLATFORM
// says otherwise) when there is none yet, and keeps it until the process
// ends: text needs fonts, and work for the main thread its event queue.
void ensureGuiApplication();

// Runs the main thread's queued work (notifications, undo groups closing),
// as the event loop would between two user actions.
void runMainThreadWork();

} // namespace bench
