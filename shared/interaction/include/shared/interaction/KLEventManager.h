#pragma once

#include <memory>
#include <vector>

class KLBaseEventHandler;

// A stack of event handlers. The owner of a stack (an editing session) sends
// every event to the handler on top and to nothing else; a handler that
// starts a gesture pushes the handler that carries it out, which pops itself
// when the gesture ends and so makes the handler below current again.
//
// The stack owns its handlers. Pushing links the new handler to the one
// below (its nextEventHandler) before it is on the stack and begins it
// after; popping resigns the handler while it is still on the stack and
// unlinks it before removing it. So a handler may push a follow-up from
// beginEventHandler() and still reach the stack from resignEventHandler().
//
// Main thread only.
class KLEventManager
{
public:
    KLEventManager() = default;
    KLEventManager(const KLEventManager &) = delete;
    KLEventManager &operator=(const KLEventManager &) = delete;

    // The process-wide stack, made on first use and kept for the life of
    // the process.
    static const std::shared_ptr<KLEventManager> &sharedEventManager();

    // A null handler is ignored.
    void pushEventHandler(const std::shared_ptr<KLBaseEventHandler> &handler);
    // Nothing on an empty stack.
    void popEventHandler();
    std::shared_ptr<KLBaseEventHandler> currentEventHandler() const;
    // The handler pushed just before the given one; null for the bottom one
    // and for a handler that is not on the stack.
    std::shared_ptr<KLBaseEventHandler> nextEventHandler(const KLBaseEventHandler *handler) const;
    // Pops until the stack is empty, the top first.
    void cleanup();

    bool isEmpty() const { return mEventHandlers.empty(); }

private:
    // Bottom first.
    std::vector<std::shared_ptr<KLBaseEventHandler>> mEventHandlers;
};
