/*
 * Keeps the stack of event handlers, with the current one at the back, and links each pushed
 * handler to the one below it. Popping resigns the handler first and unlinks it afterwards.
 */
#include "shared/interaction/KLEventManager.h"

#include "shared/interaction/KLBaseEventHandler.h"

#include <algorithm>

const std::shared_ptr<KLEventManager> &KLEventManager::sharedEventManager()
{
    static const std::shared_ptr<KLEventManager> shared = std::make_shared<KLEventManager>();
    return shared;
}

void KLEventManager::pushEventHandler(const std::shared_ptr<KLBaseEventHandler> &handler)
{
    if (!handler)
        return;
    if (!mEventHandlers.empty())
        handler->setNextEventHandler(mEventHandlers.back());
    // Pushed before it begins, so the handler already is the current one during beginEventHandler.
    mEventHandlers.push_back(handler);
    handler->beginEventHandler();
}

void KLEventManager::popEventHandler()
{
    if (mEventHandlers.empty())
        return;
    // Kept alive through its resign, which may still use the stack.
    const std::shared_ptr<KLBaseEventHandler> top = mEventHandlers.back();
    top->resignEventHandler();
    top->setNextEventHandler(nullptr);
    // Searched again because resigning may have changed the stack: the handler may no longer be on
    // top, or be gone. The search from the back removes its topmost entry.
    const auto found = std::find(mEventHandlers.rbegin(), mEventHandlers.rend(), top);
    if (found != mEventHandlers.rend())
        mEventHandlers.erase(std::next(found).base());
}

std::shared_ptr<KLBaseEventHandler> KLEventManager::currentEventHandler() const
{
    return mEventHandlers.empty() ? nullptr : mEventHandlers.back();
}

std::shared_ptr<KLBaseEventHandler> KLEventManager::nextEventHandler(const KLBaseEventHandler *handler) const
{
    for (std::size_t index = 0; index < mEventHandlers.size(); ++index) {
        // "Next" means the handler one step down; the bottom one has none.
        if (mEventHandlers[index].get() == handler)
            return index == 0 ? nullptr : mEventHandlers[index - 1];
    }
    return nullptr;
}

void KLEventManager::cleanup()
{
    while (currentEventHandler())
        popEventHandler();
}
