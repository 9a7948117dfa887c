#pragma once

#include <QString>

#include <memory>

class QPluginLoader;
class SonvexHighResFilePlayerFactory;

// The high-resolution file player plug-in "SonvexHighResFilePlayer" of a
// plug-ins folder, kept loaded: the program's is in its own installed folder
// (builtInPlugInsPath()), never one a user can write to. No factory when it
// is not there or answers another contract. Its owner keeps it while the
// players it made live.
class SonvexHighResFilePlayerPlugin
{
public:
    static constexpr const char *kLibraryName = "SonvexHighResFilePlayer";

    explicit SonvexHighResFilePlayerPlugin(const QString &pluginsFolder);
    ~SonvexHighResFilePlayerPlugin();
    SonvexHighResFilePlayerPlugin(const SonvexHighResFilePlayerPlugin &) = delete;
    SonvexHighResFilePlayerPlugin &operator=(const SonvexHighResFilePlayerPlugin &) = delete;

    static QString builtInPlugInsPath();
    SonvexHighResFilePlayerFactory *factory() const { return mFactory; }

private:
    std::unique_ptr<QPluginLoader> mLoader;
    SonvexHighResFilePlayerFactory *mFactory = nullptr;
};
