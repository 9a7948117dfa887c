#pragma once

#include <QString>

#include <memory>

class QPluginLoader;
class SonvexHighResFilePlayerFactory;

// The high-resolution file player plug-in "SonvexHighResFilePlayer" of a
// plug-ins folder, loaded once and kept loaded: only from the program's own
// installed folder (shared()), never from one a user can write to. No
// factory when it is not there or answers another contract.
class SonvexHighResFilePlayerPlugin
{
public:
    static constexpr const char *kLibraryName = "SonvexHighResFilePlayer";

    explicit SonvexHighResFilePlayerPlugin(const QString &pluginsFolder);
    ~SonvexHighResFilePlayerPlugin();
    SonvexHighResFilePlayerPlugin(const SonvexHighResFilePlayerPlugin &) = delete;
    SonvexHighResFilePlayerPlugin &operator=(const SonvexHighResFilePlayerPlugin &) = delete;

    // The program's, looked for once per process.
    static SonvexHighResFilePlayerPlugin &shared();
    static QString builtInPlugInsPath();
    SonvexHighResFilePlayerFactory *factory() const { return mFactory; }

private:
    std::unique_ptr<QPluginLoader> mLoader;
    SonvexHighResFilePlayerFactory *mFactory = nullptr;
};
