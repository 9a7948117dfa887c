#pragma once

#include "shared/interaction/KLBaseEventHandler.h"

// A handler that does nothing and leaves the stack on the next mouse-up. A
// tool table may name it as the creator of a tool.
class KLDummyHandler : public KLBaseEventHandler
{
public:
    void mouseDown(const platform::Event &) override {}
    void mouseDragged(const platform::Event &) override {}
    void mouseMoved(const platform::Event &) override {}
    // Pops the top handler of the datasource's stack (this one, when it is
    // current).
    void mouseUp(const platform::Event &event) override;

    std::optional<QCursor> cursor() const override { return QCursor(Qt::ArrowCursor); }
};
