#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <mutex>

namespace platform {

// Posted on NotificationCenter::defaultCenter(), with the UserDefaults object as
// sender, after a change made through that object and after a synchronize()
// that brought in changes another process made.
inline const QString kUserDefaultsDidChangeNotification = QStringLiteral("NSUserDefaultsDidChangeNotification");

// A program's user defaults: values by key, looked up first in the domain's
// persistent values, then in the registration domain (defaults the program
// registers at start; kept in memory only).
//
// The persistent values of a domain live in one binary property list,
// $XDG_CONFIG_HOME/pixmosa/<domain>.plist. Changes are saved shortly after they
// are made (on the main thread's event loop, when a QCoreApplication exists),
// at synchronize(), at QCoreApplication::aboutToQuit and when the object is
// destroyed at exit. A save locks the domain against other processes (a lock
// file beside it), reads the file, applies this process's changes since the
// last save (sets and removals) and writes it back atomically, so processes
// sharing a domain keep each other's keys. A file that cannot be read as a
// dictionary is moved aside to "<file>.corrupt" and the domain starts empty.
//
// Values are property-list values (see PropertyList); they are stored in the
// form a read gives back, so integers read as qint64 and QStringList as
// QVariantList. All members are safe to call from any thread.
class UserDefaults
{
public:
    // The defaults of the running program: the domain is the main bundle's
    // identifier, or the application name when the bundle has none.
    static UserDefaults &standardUserDefaults();
    // The defaults of any domain, e.g. another program's. One object per domain
    // and process. Characters other than letters, digits, '.', '-' and '_' (and a
    // leading '.') become '_' in the file name.
    static UserDefaults &forDomain(const QString &domain);

    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;
    ~UserDefaults();

    QString domain() const { return mDomain; }
    QString filePath() const { return mFilePath; }

    QVariant objectForKey(const QString &key) const;
    // An invalid QVariant removes the key. A value without a property-list form
    // is refused (and logged) and changes nothing. Observers are told only when
    // the value differs from the one held, but the write is saved either way.
    Error setObject(const QVariant &value, const QString &key);
    void removeObjectForKey(const QString &key);

    // Typed reads. A value of another type gives the getter's default (logged at
    // debug level), except for the conversions listed.
    QString stringForKey(const QString &key) const; // numbers give their text form
    qint64 integerForKey(const QString &key) const; // reals truncated, numeric strings, bools as 0/1
    double doubleForKey(const QString &key) const;  // integers, numeric strings, bools as 0/1
    bool boolForKey(const QString &key) const;      // non-zero numbers; "YES", "true" or a non-zero number as text
    QVariantList arrayForKey(const QString &key) const;
    QVariantMap dictionaryForKey(const QString &key) const;
    QByteArray dataForKey(const QString &key) const;
    QStringList stringArrayForKey(const QString &key) const; // empty unless every element is a string

    // Typed writes; the value keeps its type in the file.
    void setInteger(qint64 value, const QString &key);
    void setBool(bool value, const QString &key);
    void setDouble(double value, const QString &key);

    // Adds to the registration domain; a key registered again takes the new
    // value. Values without a property-list form are skipped (and logged).
    void registerDefaults(const QVariantMap &defaults);

    // The registration domain with the persistent values over it.
    QVariantMap dictionaryRepresentation() const;
    QVariantMap persistentDomain() const;

    // Saves pending changes now and takes in what other processes saved.
    Error synchronize();

    // Forgets what every domain holds, registered values, unsaved changes and
    // saves already scheduled included, and reads each domain's file again from
    // the configuration folder the environment names now. For tests, which give
    // every case a new home; no other thread may use the defaults meanwhile.
    static void resetForTesting();

private:
    explicit UserDefaults(const QString &domain);

    // Takes in the file's values (and logs why it cannot).
    void load();
    void change(const QString &key, const QVariant &value);
    void scheduleSave();
    Error save(bool &changedElsewhere);
    Result<QVariantMap> mergeIntoFile(const QVariantMap &changes) const;
    void keepPending(const QVariantMap &changes);
    Result<QVariantMap> readFileLocked() const;

    const QString mDomain;
    QString mFilePath;         // changes only in resetForTesting()
    mutable std::mutex mMutex; // guards the maps below
    std::mutex mSyncMutex;     // one save at a time
    QVariantMap mPersistent;   // the file as last read, with this process's changes applied
    QVariantMap mRegistration;
    QVariantMap mPending; // changes since the last save; an invalid value is a removal
    std::atomic<bool> mSaveScheduled { false };
};

} // namespace platform
