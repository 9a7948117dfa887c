#pragma once

#include <functional>

// The beep with which the text fields' formatters refuse a keystroke. The
// programs install the toolkit's beep at start; until then, and in tests that
// install their own, refusing makes no sound. Main thread only.
class KLFormatterBeep
{
public:
    KLFormatterBeep() = delete;

    static void beep();
    // An empty handler silences the formatters.
    static void setHandler(std::function<void()> handler);
};
