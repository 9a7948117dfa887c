#pragma once

#include "platform/web/ui/WebEngineModule.h"

#include <QObject>

namespace platform {

// The module's root object, which makes the views over Qt WebEngine. The
// engine's pages render with OpenGL where the application has its global
// share context, made before this module loads.
class QtWebEngineModule : public QObject, public WebEngineModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PixmosaWebEngineModule_iid)
    Q_INTERFACES(platform::WebEngineModule)

public:
    std::unique_ptr<WebEngine> makeEngine() override;
};

} // namespace platform
