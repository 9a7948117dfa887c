#pragma once

// The object an event handler reports to. The reports themselves are the
// hooks of the interfaces derived from this one; a handler sends a hook only
// to a delegate of the interface that declares it.
class KLEventHandlerDelegate
{
public:
    virtual ~KLEventHandlerDelegate() = default;
};
