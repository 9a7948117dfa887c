/*
 * Takes pictures of windows that may be covered or may vanish while the screen is frozen, and
 * stores them as PNG files in a temporary folder. generateFloatingWindows() lists the visible
 * windows, groups them by program and hands the chosen ones to snapshot(), which records an entry
 * for each picture it could save. The lookups then work from those entries until cleanup() drops
 * them together with the folder.
 */
#include "helper/selection/KLFloatingWindowGenerator.h"

#include "helper/capture/KLWindowShapeObjectCreator.h"

#include "platform/capture/ScreenGrabber.h"
#include "platform/capture/WindowCatalog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

Q_LOGGING_CATEGORY(lcFloating, "pixmosa.helper.selection")

// Kept above the others, or a program's palette or tool window.
bool floatsAbove(const platform::WindowInfo &window)
{
    return window.isAbove || window.type == platform::WindowType::Utility || window.type == platform::WindowType::Toolbar;
}

bool isOrdinary(const platform::WindowInfo &window)
{
    // Level 0 without any floating mark; a window that is neither ordinary nor floating gets no
    // picture.
    return !floatsAbove(window) && KLWindowShapeObjectCreator::windowLevel(window) == 0;
}

} // namespace

KLFloatingWindowGenerator::KLFloatingWindowGenerator()
    : mFolder(std::make_unique<QTemporaryDir>(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                                              + QStringLiteral("/FloatingWindowImages-XXXXXX")))
{
    // Without a folder mFolder is null and snapshot() returns at once, so the lookups find no
    // window and nothing else fails.
    if (!mFolder->isValid()) {
        qCWarning(lcFloating).noquote() << "no folder for the window pictures:" << mFolder->errorString();
        mFolder.reset();
    }
}

// A folder that still exists goes with its QTemporaryDir, and the pictures in it too.
KLFloatingWindowGenerator::~KLFloatingWindowGenerator() = default;

QString KLFloatingWindowGenerator::folderPath() const
{
    return mFolder ? mFolder->path() : QString();
}

void KLFloatingWindowGenerator::generateFloatingWindows()
{
    const platform::Result<QList<platform::WindowInfo>> windows = platform::WindowCatalog::shared().windows();
    if (!windows) {
        qCWarning(lcFloating).noquote() << "the windows could not be listed:" << windows.error().localizedDescription();
        return;
    }
    QList<platform::WindowInfo> shown;
    for (const platform::WindowInfo &window : *windows) {
        if (window.isVisible && !window.isMinimized)
            shown.append(window);
    }
    generateFloatingWindows(shown);
}

// The floating windows of every program, and its ordinary windows but the
// backmost one.
void KLFloatingWindowGenerator::generateFloatingWindows(const QList<platform::WindowInfo> &onScreen)
{
    QElapsedTimer timer;
    timer.start();
    // A new run replaces the earlier entries; the files of the earlier run are not removed here.
    mFloatingWindowInfo.clear();
    mFloatingWindowOrderedList.clear();
    // The full list is kept in its given order, including windows that get no picture.
    mCachedOnScreenOrderedWindowList = onScreen;
    std::map<qint64, QList<platform::WindowInfo>> families;
    for (const platform::WindowInfo &window : onScreen)
        families[window.pid].append(window);
    // The map is walked by rising process id, so the pictures are ordered by program and not by
    // how the windows of different programs overlap. Within a program the floating windows come
    // first.
    for (const auto &[pid, family] : families) {
        QList<platform::WindowInfo> ordinary;
        for (const platform::WindowInfo &window : family) {
            if (floatsAbove(window))
                snapshot(window);
            else if (isOrdinary(window))
                ordinary.append(window);
        }
        // The last ordinary window counts as the backmost, so the list must run from front to
        // back. Of three windows the first two are pictured; a single one is left out.
        for (qsizetype index = 0; index + 1 < ordinary.size(); ++index)
            snapshot(ordinary.at(index));
    }
    qCInfo(lcFloating) << "windows pictured in" << timer.elapsed() << "ms";
}

void KLFloatingWindowGenerator::snapshot(const platform::WindowInfo &window)
{
    // A window id listed twice is pictured once.
    if (!mFolder || mFloatingWindowInfo.count(window.id))
        return;
    const platform::Result<QImage> picture = platform::ScreenGrabber::shared().grabWindow(window.id, QRectF(), false);
    if (!picture || picture->isNull())
        return;
    const QString path = QDir(mFolder->path()).filePath(QString::number(window.id) + QStringLiteral(".png"));
    if (!picture->save(path, "PNG"))
        return;
    // Recorded only after the file is written, so a failed grab or save leaves no trace. The map
    // and the ordered list change together, which floatingWindowList() needs.
    mFloatingWindowInfo[window.id] = Entry { window, path, picture->devicePixelRatio() };
    mFloatingWindowOrderedList.append(window.id);
}

void KLFloatingWindowGenerator::cleanup()
{
    mFloatingWindowInfo.clear();
    mFloatingWindowOrderedList.clear();
    // The folder is not made again: a later generateFloatingWindows() on this object would record
    // no pictures.
    mFolder.reset();
}

bool KLFloatingWindowGenerator::isFloatingWindow(quint32 windowId) const
{
    return !imagePathForFloatingWindow(windowId).isEmpty();
}

QString KLFloatingWindowGenerator::imagePathForFloatingWindow(quint32 windowId) const
{
    const auto entry = mFloatingWindowInfo.find(windowId);
    // The file is looked up on disk each time, so a deleted picture makes the window count as not
    // floating. inforForFloatingWindow() still returns its entry then.
    return entry != mFloatingWindowInfo.end() && QFileInfo::exists(entry->second.imagePath) ? entry->second.imagePath : QString();
}

std::optional<KLFloatingWindowGenerator::Entry> KLFloatingWindowGenerator::inforForFloatingWindow(quint32 windowId) const
{
    const auto entry = mFloatingWindowInfo.find(windowId);
    return entry != mFloatingWindowInfo.end() ? std::optional(entry->second) : std::nullopt;
}

QList<KLFloatingWindowGenerator::Entry> KLFloatingWindowGenerator::floatingWindowList() const
{
    QList<Entry> entries;
    // at() throws for an unknown id, so each id in the list must have its entry in the map.
    for (const quint32 id : mFloatingWindowOrderedList)
        entries.append(mFloatingWindowInfo.at(id));
    return entries;
}
