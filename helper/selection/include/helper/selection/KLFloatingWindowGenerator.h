#pragma once

#include "platform/capture/WindowInfo.h"

#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <optional>

class QTemporaryDir;

// The pictures of the windows that float above the others (kept above,
// utility and tool windows) and of the secondary windows of every program,
// taken when a frozen-screen selection freezes the desktop, so that such a
// window chosen later is captured as it was then, whether it is covered or
// gone by the time of the capture. Each picture is a PNG file named after
// the window in a folder of this session's own, readable by the user alone
// (in the user's runtime folder), which goes with cleanup() or the generator.
// Main thread only.
class KLFloatingWindowGenerator
{
public:
    struct Entry
    {
        platform::WindowInfo info;
        QString imagePath;
        qreal scale = 1.0;
    };

    KLFloatingWindowGenerator();
    ~KLFloatingWindowGenerator();

    // Pictures the shown windows (front to back) of the window catalog.
    void generateFloatingWindows();
    void generateFloatingWindows(const QList<platform::WindowInfo> &onScreen);
    void cleanup();
    // Where the pictures are; empty when no folder could be made or after cleanup().
    QString folderPath() const;

    bool isFloatingWindow(quint32 windowId) const;
    QString imagePathForFloatingWindow(quint32 windowId) const;
    std::optional<Entry> inforForFloatingWindow(quint32 windowId) const;
    // In the order they were pictured.
    QList<Entry> floatingWindowList() const;
    // The shown windows when they were pictured, front to back.
    const QList<platform::WindowInfo> &onScreenWindowList() const { return mCachedOnScreenOrderedWindowList; }

private:
    void snapshot(const platform::WindowInfo &window);

    std::unique_ptr<QTemporaryDir> mFolder;
    std::map<quint32, Entry> mFloatingWindowInfo;
    QList<quint32> mFloatingWindowOrderedList;
    QList<platform::WindowInfo> mCachedOnScreenOrderedWindowList;
};
