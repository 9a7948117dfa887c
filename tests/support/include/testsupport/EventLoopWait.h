#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Handles the main thread's events until done() holds or timeout passes; true
// when done() held. The timeout only ends a wait for something that never
// comes: a test states what it waits for, never how long.
bool processEventsUntil(const std::function<bool()> &done,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace testsupport
