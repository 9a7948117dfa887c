#pragma once

#include <QString>
#include <QStringList>

// Removes the bundles of documents deleted for good without keeping the main
// thread waiting: each bundle is first moved, in one step, into the
// package's removal folder ".Removing", so that it has left the library at
// once (the library's rebuild never finds it again), and the folder is then
// emptied on a thread of its own. What a program that ended meanwhile left
// in the removal folder goes at the next removeLeftovers().
//
// Only bundles inside the package are touched.
class KLBundleRemover
{
public:
    KLBundleRemover() = delete;

    static void removeBundles(const QString &packagePath, const QStringList &bundlePaths);
    // Empties the removal folder of the package in the background.
    static void removeLeftovers(const QString &packagePath);
    // Returns once every removal started so far has ended.
    static void waitForRemovals();

    static QString removalFolder(const QString &packagePath);
};
