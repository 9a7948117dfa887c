#pragma once

#include <QVariantMap>
#include <QtGlobal>

// The statuses every player reports to its delegate.
namespace playerstatus {
constexpr qint64 kCreated = 1;
constexpr qint64 kPrepared = 2;
constexpr qint64 kBuffering = 3;
constexpr qint64 kPlaying = 4;
constexpr qint64 kPaused = 5;
constexpr qint64 kCompleted = 6;
constexpr qint64 kFailed = 7;
} // namespace playerstatus

// The owner of a player: told each status on the main thread; a failure's
// information holds its error under "Error".
class SonvexPlayerDelegate
{
public:
    virtual ~SonvexPlayerDelegate() = default;
    virtual void playerStatusDidChange(qint64 status, const QVariantMap &info) = 0;
};
