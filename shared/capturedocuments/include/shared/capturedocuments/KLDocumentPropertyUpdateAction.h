#pragma once

#include <functional>

// The base of the commands that change a property of the active document
// (canvas colour, canvas size, fit canvas, document size); each overrides
// executeActionWithCompletionHandler() with its change. Both do nothing here.
class KLDocumentPropertyUpdateAction
{
public:
    virtual ~KLDocumentPropertyUpdateAction() = default;

    virtual void executeAction() {}
    virtual void executeActionWithCompletionHandler(const std::function<void()> &) {}
};
