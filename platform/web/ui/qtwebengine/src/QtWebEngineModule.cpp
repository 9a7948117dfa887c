/*
 * Hands the caller a new, separately owned QtWebEngineViews on each call.
 */
#include "QtWebEngineModule.h"

#include "QtWebEngineViews.h"

namespace platform {

std::unique_ptr<WebEngine> QtWebEngineModule::makeEngine()
{
    return std::make_unique<QtWebEngineViews>();
}

} // namespace platform
