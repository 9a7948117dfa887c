/*
 * Looks for the high-resolution player's library in a folder and keeps its factory when the
 * interface identifier matches. A missing library is passed over silently, while one that does not
 * match or does not load is logged.
 */
#include "helper/audioengine/SonvexHighResFilePlayerPlugin.h"

#include "AudioEngineLog.h"
#include "helper/audioengine/SonvexHighResAudioPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

SonvexHighResFilePlayerPlugin::SonvexHighResFilePlayerPlugin(const QString &pluginsFolder)
{
    const QString path = QDir(pluginsFolder).filePath(QStringLiteral("%1.so").arg(QLatin1String(kLibraryName)));
    if (!QFileInfo(path).isFile())
        return;
    mLoader = std::make_unique<QPluginLoader>(path);
    const QString iid = mLoader->metaData().value(QStringLiteral("IID")).toString();
    // The metadata can be read without loading the library, so a plug-in with another identifier
    // is turned away before instance() would run its code.
    if (iid != QLatin1String(SonvexHighResFilePlayerFactory_iid)) {
        qCWarning(lcAudioEngine) << "The high-resolution player" << path << "is not loaded: it answers" << iid;
        return;
    }
    mFactory = qobject_cast<SonvexHighResFilePlayerFactory *>(mLoader->instance());
    if (!mFactory)
        qCWarning(lcAudioEngine) << "The high-resolution player" << path << "does not load:" << mLoader->errorString();
}

SonvexHighResFilePlayerPlugin::~SonvexHighResFilePlayerPlugin() = default;

QString SonvexHighResFilePlayerPlugin::builtInPlugInsPath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/pixmosa/plugins"));
}
