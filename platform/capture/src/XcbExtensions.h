#pragma once

#include <xcb/xcb.h>

#include <optional>

namespace platform {

// Which X extensions the server offers at the versions the back-ends use.
// Each asks the server once per call (a round trip); the version must be asked
// before any other request of an extension.
class XcbExtensions
{
public:
    static bool hasSharedMemory(xcb_connection_t *connection);
    // XFixes 4: the pointer's picture, its changes, regions.
    static bool hasXFixes(xcb_connection_t *connection);
    // Composite 0.2: the pixmaps of redirected windows.
    static bool hasComposite(xcb_connection_t *connection);
    // Damage 1.1: what changed on the screen.
    static bool hasDamage(xcb_connection_t *connection);
    // XInput 2.0: raw button presses; its major opcode, which its events carry.
    static std::optional<uint8_t> xinputOpcode(xcb_connection_t *connection);
};

} // namespace platform
