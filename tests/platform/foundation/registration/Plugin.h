#pragma once

#include <QString>
#include <QStringList>

namespace registrytests {

// The base of the classes that two shared libraries register by name. Both
// libraries are built as frameworks are, with hidden symbols.
class Plugin
{
public:
    virtual ~Plugin() = default;
    virtual QString kind() const = 0;
};

// What a library sees of the registry: the names it finds, and the kind of an
// object it makes by name (empty when it finds no such class).
struct PluginRegistryView
{
    QStringList (*names)();
    QString (*kindMadeByName)(const QString &name);
};

} // namespace registrytests

__attribute__((visibility("default"))) registrytests::PluginRegistryView pluginRegistryViewOfLibraryA();
__attribute__((visibility("default"))) registrytests::PluginRegistryView pluginRegistryViewOfLibraryB();
