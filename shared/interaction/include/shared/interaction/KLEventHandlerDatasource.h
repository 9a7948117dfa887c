#pragma once

class KLEventManager;
class KLToolsSessionView;

// What every event handler asks of the object that serves it, as a rule its
// editing session: the view whose events it handles and in whose
// coordinates it works, and the stack it lives on, so that it can push the
// handler that carries out a gesture or pop itself.
class KLEventHandlerDatasource
{
public:
    virtual ~KLEventHandlerDatasource() = default;

    virtual KLToolsSessionView *sourceView() const = 0;
    virtual KLEventManager *eventManager() const = 0;
};
