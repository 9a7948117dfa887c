#pragma once

#include <functional>
#include <memory>

class KLDocument;

// The command that takes the main window into its edit layout (the top
// bar's edit switches, a double click in the library): the first selected
// document becomes the active one, then the layout changes. Its two rules
// say whether image and video editing can be entered now; video editing
// never while the program has no video editor.
class KLEditLayoutActivateAtcion
{
public:
    static bool shouldEnable();
    static bool shouldEnableVideoEdit();
    // Whether the document can be opened in an editor: an image always, a
    // movie where the program has a video editor. What opens documents
    // (the browser's opening, activating from the edit strip) asks first.
    static bool canEditDocument(const std::shared_ptr<KLDocument> &document);
    // The completion runs once the layout has changed.
    void executeWithCompletionHandler(std::function<void()> completion);
};
