#include "platform/system/ApplicationLauncher.h"

#include <QFile>
#include <QStandardPaths>

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <functional>
#include <vector>

namespace platform {

namespace {

Error launcherError(ApplicationLauncherErrorCode code, const QString &description)
{
    return Error(kApplicationLauncherErrorDomain, code, { { kLocalizedDescriptionKey, description } });
}

// Runs the entry's program with what `launch` hands to GIO.
Error launchEntry(const QString &desktopId,
                  const std::function<bool(GAppInfo *, GAppLaunchContext *, GError **)> &launch)
{
    const QString entry = ApplicationLauncher::desktopEntryPath(desktopId);
    if (entry.isEmpty())
        return launcherError(kApplicationLauncherEntryNotFound,
                             QStringLiteral("The program of \"%1\" is no longer installed.").arg(desktopId));
    // Read from its file now, not from GIO's record of the folders, which
    // may be older than the entry.
    g_autoptr(GDesktopAppInfo) info = g_desktop_app_info_new_from_filename(QFile::encodeName(entry).constData());
    if (!info)
        return launcherError(kApplicationLauncherFailed, QStringLiteral("The desktop entry \"%1\" cannot be read.").arg(entry));
    g_autoptr(GAppLaunchContext) context = g_app_launch_context_new();
    GError *error = nullptr;
    if (launch(G_APP_INFO(info), context, &error))
        return {};
    const QString reason = error ? QString::fromUtf8(error->message) : QString();
    g_clear_error(&error);
    return launcherError(kApplicationLauncherFailed,
                         QStringLiteral("\"%1\" could not be started: %2").arg(desktopId, reason));
}

} // namespace

QString ApplicationLauncher::desktopEntryPath(const QString &desktopId)
{
    if (desktopId.isEmpty() || desktopId.contains(u'/'))
        return {};
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
}

QString ApplicationLauncher::executable(const QString &desktopId)
{
    const QString entry = desktopEntryPath(desktopId);
    if (entry.isEmpty())
        return {};
    g_autoptr(GDesktopAppInfo) info = g_desktop_app_info_new_from_filename(QFile::encodeName(entry).constData());
    const char *program = info ? g_app_info_get_executable(G_APP_INFO(info)) : nullptr;
    if (!program)
        return {};
    const QString found = QStandardPaths::findExecutable(QFile::decodeName(program));
    return found.isEmpty() ? QFile::decodeName(program) : found;
}

Error ApplicationLauncher::openFiles(const QString &desktopId, const QStringList &paths)
{
    return launchEntry(desktopId, [&paths](GAppInfo *info, GAppLaunchContext *context, GError **error) {
        GList *files = nullptr;
        for (auto it = paths.crbegin(); it != paths.crend(); ++it)
            files = g_list_prepend(files, g_file_new_for_path(QFile::encodeName(*it).constData()));
        const gboolean started = g_app_info_launch(info, files, context, error);
        g_list_free_full(files, g_object_unref);
        return started != FALSE;
    });
}

Error ApplicationLauncher::openURIs(const QString &desktopId, const QStringList &uris)
{
    return launchEntry(desktopId, [&uris](GAppInfo *info, GAppLaunchContext *context, GError **error) {
        std::vector<QByteArray> texts;
        texts.reserve(size_t(uris.size()));
        GList *list = nullptr;
        for (const QString &uri : uris)
            texts.push_back(uri.toUtf8());
        for (auto it = texts.rbegin(); it != texts.rend(); ++it)
            list = g_list_prepend(list, it->data());
        const gboolean started = g_app_info_launch_uris(info, list, context, error);
        g_list_free(list);
        return started != FALSE;
    });
}

} // namespace platform
