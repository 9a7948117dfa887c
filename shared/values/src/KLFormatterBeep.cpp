/*
 * Keeps one process-wide beep handler that the formatters call through beep(); without a handler,
 * beep() does nothing.
 */
#include "shared/values/KLFormatterBeep.h"

#include <utility>

namespace {

std::function<void()> &handler()
{
    static std::function<void()> current;
    return current;
}

} // namespace

void KLFormatterBeep::beep()
{
    if (handler())
        handler()();
}

void KLFormatterBeep::setHandler(std::function<void()> newHandler)
{
    handler() = std::move(newHandler);
}
