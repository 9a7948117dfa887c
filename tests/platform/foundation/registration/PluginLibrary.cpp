// One shared library with hidden symbols that registers one class. Built twice:
// PLUGIN_CLASS_NAME, PLUGIN_KIND and PLUGIN_VIEW name the class, its kind and
// the exported function of each build.

#include "Plugin.h"

#include "platform/foundation/ClassRegistry.h"

namespace registrytests {

namespace {

class LibraryPlugin : public Plugin
{
public:
    QString kind() const override { return QStringLiteral(PLUGIN_KIND); }
};

QStringList names()
{
    return platform::ClassRegistry<Plugin>::shared().registeredNames();
}

QString kindMadeByName(const QString &name)
{
    auto plugin = platform::ClassRegistry<Plugin>::shared().create(name);
    return plugin ? plugin.value()->kind() : QString();
}

} // namespace

PLATFORM_REGISTER_CLASS(Plugin, LibraryPlugin, PLUGIN_CLASS_NAME);

} // namespace registrytests

registrytests::PluginRegistryView PLUGIN_VIEW()
{
    return { registrytests::names, registrytests::kindMadeByName };
}
