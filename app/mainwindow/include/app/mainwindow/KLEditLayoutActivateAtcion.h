#pragma once

#include <functional>

// The command that takes the main window into its edit layout (the top
// bar's edit switches, a double click in the library): the first selected
// document becomes the active one, then the layout changes. Its two rules
// say whether image and video editing can be entered now.
class KLEditLayoutActivateAtcion
{
public:
    static bool shouldEnable();
    static bool shouldEnableVideoEdit();
    // The completion runs once the layout has changed.
    void executeWithCompletionHandler(std::function<void()> completion);
};
