/*
 * Holds the one set of tables behind the responder chain and clears a departing responder out of
 * all of them.
 */
#include "ResponderRegistry.h"

#include "platform/ui/Responder.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowController.h"

namespace platform {

namespace {

template<typename Map>
void eraseValue(Map &map, const Responder *responder)
{
    for (auto it = map.begin(); it != map.end();) {
        // Values may be controllers, so they are compared as their Responder base. erase returns
        // the next entry, hence no increment in that case.
        if (static_cast<const Responder *>(it.value()) == responder)
            it = map.erase(it);
        else
            ++it;
    }
}

} // namespace

ResponderRegistry &ResponderRegistry::instance()
{
    static ResponderRegistry registry;
    return registry;
}

// Runs from the Responder destructor, so the pointer may be compared but not used as a controller.
void ResponderRegistry::forget(const Responder *responder)
{
    if (applicationDelegate == responder)
        applicationDelegate = nullptr;
    eraseValue(targets, responder);
    eraseValue(viewControllers, responder);
    eraseValue(windowControllers, responder);
    eraseValue(fieldEditors, responder);
}

} // namespace platform
