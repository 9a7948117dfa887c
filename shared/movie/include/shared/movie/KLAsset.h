#pragma once

#include "platform/av/MediaAsset.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

// One media file of a video project: the recording, a camera recording
// beside it, an imported movie, the background music or a picture of an
// image annotation.
//
// Paths. path() is where the file is. A relative asset lies in the document
// folder, where relativePath() ("Original/Clip.mov") finds it; its path is
// the document folder joined with that. A relative path never leaves the
// folder: it is not absolute and holds no "..". An asset of a file outside
// the document is not relative, and its relativePath() holds the absolute
// path.
//
// Media. Movies and music (types 0 and 1) open their media on first use and
// keep it while the path stays the same; pictures (type 2) never open media.
//
// The bookmark bytes of another platform's sandbox are kept for the project's
// round trip only: Linux has no such bookmarks, and nothing resolves them.
//
// Used on the main thread and on the thread that reads or writes the
// document.
class KLAsset
{
public:
    enum Type : quint64 {
        kVideoAsset = 0,
        kAudioAsset = 1, // background music
        kImageAsset = 2,
    };

    KLAsset(const QString &path, quint64 type);
    KLAsset(const KLAsset &) = delete;
    KLAsset &operator=(const KLAsset &) = delete;

    // An asset as a project names it: its "AssetPath", "type",
    // "ShouldSetRelativePath" and "RelativePath". A relative path that is
    // absolute or holds ".." makes it an asset outside the document; without
    // "RelativePath" a relative asset is found as the file of the same name
    // in the folder of the same name in the document, when those names are
    // plain names, and is outside the document otherwise.
    static std::shared_ptr<KLAsset> fromProject(const QString &assetPath, quint64 type, bool isRelativePath,
                                                const std::optional<QString> &relativePath);
    // Whether a relative path stays inside the folder it is relative to.
    static bool isContainedRelativePath(const QString &relativePath);
    // The path below the folder, when the file lies in it: a test on whole
    // path components, so that "/a/Doc2/x.mov" is not inside "/a/Doc".
    static std::optional<QString> pathInsideFolder(const QString &path, const QString &folder);

    QString path() const;
    void setPath(const QString &path);
    void setAssetPath(const QString &path) { setPath(path); }
    // The path: assets are registered under it.
    QString identifier() const { return path(); }
    quint64 type() const { return mType; }
    void setType(quint64 type) { mType = type; }
    bool isRelativePath() const { return mIsRelativePath; }
    void setIsRelativePath(bool relative) { mIsRelativePath = relative; }
    QString relativePath() const { return mRelativePath; }
    void setRelativePath(const QString &relativePath) { mRelativePath = relativePath; }
    // The file inside the document folder for a relative asset whose relative
    // path stays inside it; nothing otherwise.
    std::optional<QString> pathInDocument(const QString &documentPath) const;
    QByteArray bookmarkData() const { return mBookmarkData; }
    void setBookmarkData(const QByteArray &bookmark) { mBookmarkData = bookmark; }

    // The media of the file at path() (movies and music only): the one opened
    // before while the path is the same; else, when a file is there, opened
    // now; else what was opened before, if anything.
    std::shared_ptr<platform::MediaAsset> avAsset() const;
    bool hasAssetSource() const { return avAsset() != nullptr; }
    // Seconds of the media; NaN without readable media.
    double duration() const;
    // The media's duration; without media, the duration the project recorded.
    double originalAssetDuration() const;
    void setOriginalAssetDuration(double seconds) { mOriginalAssetDuration = seconds; }

private:
    mutable std::mutex mLock;
    mutable std::shared_ptr<platform::MediaAsset> mMedia;
    quint64 mType;
    bool mIsRelativePath = true;
    QByteArray mBookmarkData;
    QString mPath;
    QString mRelativePath;
    double mOriginalAssetDuration = 0.0;
};
