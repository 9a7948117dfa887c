#pragma once

#include "shared/records/KLPendingAction.h"

#include "platform/foundation/Error.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

// The calls of the main application's served protocol that wait for it while
// it is away, oldest first. Only the calls below can be queued, each with the
// arguments of its record; nothing else is replayed, whatever a file holds.
//
// Every call is kept on disk as soon as it is queued, one binary property
// list per call in the queue's folder (KLPendingAction's form), so a capture
// waiting for the main application outlives this process: a call leaves the
// queue only once it was delivered. A file that does not hold a call of the
// list, with its arguments, is set aside ("<name>.unreadable") and never
// replayed.
//
// A capture whose images carry identifiers stays on disk after delivery too,
// set aside as handed over ("<name>.handed"), until the main application
// confirms that the library holds its images (confirmKept()); a main
// application that connects later is offered the handed-over calls again
// (offerHandedAgain()), since the one that had them may have ended first.
class KLPendingActionQueue
{
public:
    enum class Call {
        CaptureDidEndWithInfo,       // a KLCaptureResult
        CaptureDidEndWithImage,      // a KLCaptureImage
        RecordingDidEndWithInfo,     // a KLRecordingResult
        ImportItems,                 // an array of file paths
        OpenActiveBrowserURL,        // no arguments
        CaptureURLFromActiveBrowser, // no arguments
        Preferences,                 // the status-menu item's tag
        ManualUpdate,                // the status-menu item's tag
        AboutKelvano,                // the status-menu item's tag
    };

    // A queued call as it is replayed.
    struct Entry
    {
        Call call;
        KLPendingAction action;

        // The identifiers of a capture's images; empty for other calls.
        QStringList captureIdentifiers() const;
    };

    // Delivers one call to the main application; whether it arrived.
    using Delivery = std::function<bool(const Entry &entry)>;

    // The queue kept in folder, which is made (readable by the user alone) on
    // the first call queued.
    explicit KLPendingActionQueue(QString folder);

    // $XDG_DATA_HOME/pixmosa/<the program's bundle identifier>/PendingActions
    static QString defaultFolder();

    // The operation of the main application a call is made as, and the
    // reverse (nothing for any other operation).
    static QString selectorForCall(Call call);
    static std::optional<Call> callForSelector(const QString &selector);

    const QString &folder() const { return mFolder; }

    // Queues the call once its arguments fit it and it is on disk.
    [[nodiscard]] platform::Error add(Call call, const QVariantList &arguments);

    // The calls waiting, oldest first, read from disk.
    QList<Entry> entries() const;
    bool isEmpty() const { return entries().isEmpty(); }

    // Delivers the waiting calls in order, and those queued while it runs;
    // each leaves the queue once delivered. Stops at the first call that was
    // not delivered, which waits with the rest for the next replay. The number
    // delivered.
    int replay(const Delivery &deliver);

    // Whether a call waits that holds one of the images.
    bool isWaiting(const QStringList &captureIdentifiers) const;
    // Removes the calls, waiting or handed over, all of whose images are among those given.
    void confirmKept(const QStringList &captureIdentifiers);
    // The handed-over calls wait again, to be replayed.
    void offerHandedAgain();

private:
    struct StoredEntry
    {
        QString fileName;
        Entry entry;
    };

    QList<StoredEntry> storedEntries() const;
    QList<StoredEntry> handedEntries() const;
    // Removes a delivered call, or sets it aside as handed over; false when it stays.
    bool retire(const StoredEntry &stored) const;
    std::optional<Entry> readEntry(const QString &path) const;
    QString nextFileName() const;

    QString mFolder;
};
