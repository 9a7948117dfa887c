#pragma once

#include "platform/foundation/Error.h"

#include <QPointF>
#include <functional>
#include <memory>

namespace platform {

// The pointer and the keyboard beyond the program's own windows: where the
// pointer is, moving it, and hearing Escape typed in any program while a
// capture waits (a timed capture's count-down). Points are in the global y-up
// points of Display::frame.
//
// Back-ends: GlobalInputXcb (X11) and NullGlobalInput (a Wayland session
// shows a program the pointer and keys only over its own windows), chosen by
// platform::loadBackend() under the name "input" ("x11", "null"). Main
// thread only.
class GlobalInput
{
public:
    virtual ~GlobalInput() = default;

    virtual QString name() const = 0;
    virtual Result<QPointF> pointerLocation() = 0;
    virtual Error warpPointer(const QPointF &point) = 0;
    // Calls handler on the main thread each time Escape is pressed, in any
    // program, until stopWatchingEscape(); the key reaches no other program
    // meanwhile. Another program holding Escape is kCaptureKeyHeldElsewhere.
    virtual Error watchEscape(std::function<void()> handler) = 0;
    virtual void stopWatchingEscape() = 0;

    // A new object of the back-end the loader chooses.
    static std::unique_ptr<GlobalInput> load();
};

} // namespace platform
