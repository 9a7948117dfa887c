#pragma once

#include "platform/web/ui/WebEngine.h"

#include <QtPlugin>
#include <memory>

namespace platform {

// The root object of a module that holds a web engine's code.
class WebEngineModule
{
public:
    virtual ~WebEngineModule() = default;

    virtual std::unique_ptr<WebEngine> makeEngine() = 0;
};

} // namespace platform

#define PixmosaWebEngineModule_iid "org.pixmosa.platform.WebEngineModule/1"
Q_DECLARE_INTERFACE(platform::WebEngineModule, PixmosaWebEngineModule_iid)
