/*
 * Runs a responder's actions by name from the table of handlers it has declared.
 */
#include "platform/ui/Responder.h"

#include "ResponderRegistry.h"

#include <utility>

namespace platform {

Responder::~Responder()
{
    // The registry holds plain pointers, so without this the chain could reach a destroyed
    // responder.
    ResponderRegistry::instance().forget(this);
}

bool Responder::performAction(const QString &action, QObject *sender)
{
    const auto handler = mActions.constFind(action);
    if (handler == mActions.cend())
        return false;
    // A copy: the handler may change the table.
    const ActionHandler run = *handler;
    run(sender);
    return true;
}

bool Responder::validateMenuItem(QAction &)
{
    return true;
}

void Responder::declareAction(const QString &action, ActionHandler handler)
{
    // Declaring a name again replaces its handler.
    mActions.insert(action, std::move(handler));
}

} // namespace platform
