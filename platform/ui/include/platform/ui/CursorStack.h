#pragma once

#include "platform/ui/Cursor.h"

namespace platform {

// The cursor shown over every window of the program, whatever the views
// under the pointer ask for: push() shows a cursor until the matching pop();
// set() replaces the one on top. A set() with nothing pushed shows the cursor
// until the pointer next enters or leaves a view's cursor rect, which then
// decides again. Backed by Qt's override cursors. Main thread only.
class CursorStack
{
public:
    CursorStack() = delete;

    static void push(const Cursor &cursor);
    // A pop with nothing pushed is ignored.
    static void pop();
    static void set(const Cursor &cursor);
    // The cursor on top; null when nothing is pushed or set.
    static Cursor current();

    // Called by views when a cursor rect takes over: ends a set() made
    // with nothing pushed.
    static void endSetCursor();
};

} // namespace platform
