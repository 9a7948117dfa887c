/*
 * Keeps string-keyed settings per domain in memory and mirrors them to one property list file per
 * domain, which several processes may share. Reads look at the persistent values first and at the
 * registered defaults second, and do no file work. Writes go through change(), which updates
 * memory, queues the change in mPending and schedules a delayed save. save() merges the queue into
 * the file's present content under a lock file and takes the result back as the persistent values.
 * mSyncMutex orders the saves and is taken before mMutex, which guards the maps; notifications are
 * posted with neither held by the poster.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileLock.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>
#include <cmath>
#include <limits>
#include <map>

Q_LOGGING_CATEGORY(lcUserDefaults, "pixmosa.platform.defaults")

namespace platform {

namespace {

constexpr int kSaveDelayMSecs = 50;
// A save waits up to these ten seconds for another holder of the lock file, and blocks its caller
// meanwhile.
constexpr std::chrono::milliseconds kLockTimeout { 10000 };

QString defaultsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/pixmosa");
}

// The file of a domain, a name that stays inside the defaults folder.
QString filePathForDomain(const QString &domain)
{
    QString name = domain.isEmpty() ? QStringLiteral("_") : domain;
    // Characters outside ASCII letters, digits, '-', '_' and '.' become '_', and so does a leading
    // period. "../a b" turns into "_._a_b": no separator is left, so the name can't climb out of
    // the folder.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool safe = (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == u'-' || c == u'_' || (c == u'.' && i > 0);
        if (!safe)
            name[i] = u'_';
    }
    return defaultsFolder() + QLatin1Char('/') + name + QStringLiteral(".plist");
}

// An invalid QVariant marks a removal. The change maps rely on this, so a removal can wait in
// mPending like any other change and still take the key out of the file later.
void apply(QVariantMap &values, const QVariantMap &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.value().isValid())
            values.insert(it.key(), it.value());
        else
            values.remove(it.key());
    }
}

// A number from text such as " 42", "-3.5" or "1e3": qint64 when it is an integer, else double.
QVariant numberFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // The integer reading comes first because a double can't hold every 64-bit integer exactly.
    // "1e3" fails here and becomes 1000.0 below; "9223372036854775808" is one too large for qint64
    // and also ends as a double.
    if (const qint64 integer = trimmed.toLongLong(&ok); ok)
        return integer;
    if (const double real = trimmed.toDouble(&ok); ok)
        return real;
    return {};
}

// Truncates toward zero, so -3.5 gives -3. NaN and values out of range are handled first, because
// casting them to qint64 is undefined behaviour in C++.
qint64 integerFromDouble(double value)
{
    if (std::isnan(value))
        return 0;
    // This literal rounds to 2^63 as a double, one above the largest qint64, so the comparison
    // must include equality.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

// The number a value stands for, for the numeric getters; invalid for other values.
QVariant numberFromValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value;
    case QMetaType::Bool:
        return qint64(value.toBool() ? 1 : 0);
    case QMetaType::QString:
        return numberFromText(value.toString());
    default:
        return {};
    }
}

// Saves run by the timer, at quit and at exit have nobody to answer: they log a
// failure, and the changes stay pending for the next save.
void logFailedSave(const QString &domain, const Error &error)
{
    if (error)
        qCWarning(lcUserDefaults).noquote() << "The defaults of" << domain << "could not be saved:" << error.localizedDescription();
}

// Answers an invalid QVariant whatever it is given; callers convert that to their own empty value.
// A missing key arrives as an invalid value and isn't logged, so only a value of the wrong type
// leaves a trace.
QVariant fallback(const char *getter, const QString &key, const QVariant &value)
{
    if (value.isValid()) {
        qCDebug(lcUserDefaults).nospace() << getter << ": the value for " << key << " is a " << value.typeName()
                                          << ", answering the default";
    }
    return {};
}

// Owns the UserDefaults objects until exit. They are held by pointer and stay in the map, so the
// references forDomain() hands out remain good while the map grows.
struct Registry
{
    std::mutex mutex;
    std::map<QString, std::unique_ptr<UserDefaults>> domains;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

UserDefaults &UserDefaults::standardUserDefaults()
{
    // The domain is settled on the first call: the bundle identifier, or the application name when
    // that is empty. Changing either later has no effect here.
    static UserDefaults &defaults = []() -> UserDefaults & {
        QString domain = Bundle::mainBundle().bundleIdentifier();
        if (domain.isEmpty())
            domain = QCoreApplication::applicationName();
        return forDomain(domain);
    }();
    return defaults;
}

UserDefaults &UserDefaults::forDomain(const QString &domain)
{
    Registry &domains = registry();
    // The lock covers construction too, so two threads asking for a new domain get the same
    // object. The constructor reads the file meanwhile, which can hold up other callers of this
    // function.
    std::lock_guard lock(domains.mutex);
    std::unique_ptr<UserDefaults> &defaults = domains.domains[domain];
    if (!defaults)
        defaults.reset(new UserDefaults(domain));
    return *defaults;
}

UserDefaults::UserDefaults(const QString &domain)
    : mDomain(domain), mFilePath(filePathForDomain(domain))
{
    load();
    // Without an application object at this point there is no save at quit; pending changes then
    // depend on synchronize(), a scheduled save or the destructor.
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [this] { logFailedSave(mDomain, synchronize()); });
}

// Reading is a save with nothing pending. It calls save() and not synchronize(), so no
// notification goes out while forDomain() or resetForTesting() holds the registry mutex; an
// observer calling forDomain() would block on it.
void UserDefaults::load()
{
    bool changedElsewhere = false;
    if (Error error = save(changedElsewhere))
        qCWarning(lcUserDefaults).noquote() << "The defaults of" << mDomain << "could not be read:" << error.localizedDescription();
}

void UserDefaults::resetForTesting()
{
    Registry &domains = registry();
    std::lock_guard lock(domains.mutex);
    for (const auto &[domain, defaults] : domains.domains) {
        {
            std::lock_guard saving(defaults->mSyncMutex);
            std::lock_guard values(defaults->mMutex);
            // The path is worked out again because the configuration folder may have moved since
            // construction.
            defaults->mFilePath = filePathForDomain(domain);
            defaults->mPersistent.clear();
            defaults->mRegistration.clear();
            defaults->mPending.clear();
            defaults->mSaveScheduled = false;
        }
        // save() takes both mutexes itself, so the block above has to release them first.
        defaults->load();
    }
}

// Runs at exit, when the notification centre may be gone: saves without posting.
UserDefaults::~UserDefaults()
{
    {
        // The lock is dropped before save(), which locks mMutex again.
        std::lock_guard lock(mMutex);
        if (mPending.isEmpty())
            return;
    }
    bool changedElsewhere = false;
    logFailedSave(mDomain, save(changedElsewhere));
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    std::lock_guard lock(mMutex);
    const auto persistent = mPersistent.constFind(key);
    // A persistent value hides the registered one for the same key; with neither, the answer is an
    // invalid QVariant.
    return persistent != mPersistent.cend() ? *persistent : mRegistration.value(key);
}

Error UserDefaults::setObject(const QVariant &value, const QString &key)
{
    if (!value.isValid()) {
        removeObjectForKey(key);
        return {};
    }
    // Normalizing comes before anything is stored, so a refused value leaves the old one in place
    // and never reaches mPending, where it could spoil a later write.
    Result<QVariant> normalized = PropertyList::normalized(value);
    if (!normalized) {
        qCWarning(lcUserDefaults).noquote() << "Not storing the value for" << key << ":" << normalized.error().localizedDescription();
        return normalized.error();
    }
    change(key, *normalized);
    return {};
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    change(key, QVariant());
}

QString UserDefaults::stringForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double:
        // The shortest text that reads back as the same double: 0.1 gives "0.1", not a long run of
        // digits.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return fallback("stringForKey", key, value).toString();
    }
}

qint64 UserDefaults::integerForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    const QVariant number = numberFromValue(value);
    switch (number.typeId()) {
    case QMetaType::LongLong:
        return number.toLongLong();
    case QMetaType::ULongLong:
        // Unsigned values above the qint64 maximum are held at that maximum; a plain cast would
        // turn them negative.
        return qint64(std::min<quint64>(number.toULongLong(), std::numeric_limits<qint64>::max()));
    case QMetaType::Double:
        return integerFromDouble(number.toDouble());
    default:
        fallback("integerForKey", key, value);
        return 0;
    }
}

double UserDefaults::doubleForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    const QVariant number = numberFromValue(value);
    if (!number.isValid()) {
        fallback("doubleForKey", key, value);
        return 0;
    }
    return number.toDouble();
}

// Text is tried as a word first and as a number second: "Yes" is true, "0.5" is true since it
// isn't zero, and "maybe" is neither, so it is logged and answers false.
bool UserDefaults::boolForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(u"yes", Qt::CaseInsensitive) == 0 || text.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"no", Qt::CaseInsensitive) == 0 || text.compare(u"false", Qt::CaseInsensitive) == 0)
            return false;
    }
    const QVariant number = numberFromValue(value);
    if (!number.isValid()) {
        fallback("boolForKey", key, value);
        return false;
    }
    return number.toDouble() != 0;
}

QVariantList UserDefaults::arrayForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QVariantList)
        return value.toList();
    return fallback("arrayForKey", key, value).toList();
}

QVariantMap UserDefaults::dictionaryForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QVariantMap)
        return value.toMap();
    return fallback("dictionaryForKey", key, value).toMap();
}

QByteArray UserDefaults::dataForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return fallback("dataForKey", key, value).toByteArray();
}

QStringList UserDefaults::stringArrayForKey(const QString &key) const
{
    const QVariant value = objectForKey(key);
    if (value.typeId() != QMetaType::QVariantList)
        return fallback("stringArrayForKey", key, value).toStringList();
    QStringList strings;
    for (const QVariant &item : value.toList()) {
        // One item that isn't a string voids the whole answer; the strings gathered so far are
        // dropped, not returned as a partial list.
        if (item.typeId() != QMetaType::QString) {
            qCDebug(lcUserDefaults).nospace() << "stringArrayForKey: the array for " << key << " holds a "
                                              << item.typeName() << ", answering the default";
            return {};
        }
        strings.append(item.toString());
    }
    return strings;
}

void UserDefaults::setInteger(qint64 value, const QString &key)
{
    // A qint64 makes a LongLong variant, one of the types numberFromValue() accepts, so this skips
    // the normalizing step of setObject().
    change(key, value);
}

void UserDefaults::setBool(bool value, const QString &key)
{
    change(key, value);
}

void UserDefaults::setDouble(double value, const QString &key)
{
    change(key, value);
}

// Adds to earlier registrations, replacing values of the same key. Registered values stay in
// memory: they don't enter mPending, aren't written to the file and cause no notification. A value
// that can't be normalized is skipped and the others are still taken.
void UserDefaults::registerDefaults(const QVariantMap &defaults)
{
    QVariantMap accepted;
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        Result<QVariant> normalized = PropertyList::normalized(it.value());
        if (normalized)
            accepted.insert(it.key(), *normalized);
        else
            qCWarning(lcUserDefaults).noquote() << "Not registering" << it.key() << ":" << normalized.error().localizedDescription();
    }
    std::lock_guard lock(mMutex);
    mRegistration.insert(accepted);
}

QVariantMap UserDefaults::dictionaryRepresentation() const
{
    std::lock_guard lock(mMutex);
    QVariantMap merged = mRegistration;
    // The persistent values go in second so that they overwrite registered ones.
    merged.insert(mPersistent);
    return merged;
}

QVariantMap UserDefaults::persistentDomain() const
{
    std::lock_guard lock(mMutex);
    return mPersistent;
}

Error UserDefaults::synchronize()
{
    bool changedElsewhere = false;
    const Error error = save(changedElsewhere);
    // Posted after save() has returned and released its locks, so observers can read the defaults
    // from their handler.
    if (changedElsewhere)
        NotificationCenter::defaultCenter().post(kUserDefaultsDidChangeNotification, this);
    return error;
}

// Records a change (value normalized, or invalid for a removal) and tells observers
// when the visible values changed. The change is kept for the next save even when
// it matches what this process holds: the file may hold another process's value.
void UserDefaults::change(const QString &key, const QVariant &value)
{
    bool changed = false;
    {
        std::lock_guard lock(mMutex);
        const auto current = mPersistent.constFind(key);
        if (value.isValid()) {
            // Compared before the insert, which would overwrite the old value. Only the persistent
            // values count: storing a value equal to the registered default for the first time is
            // still a change.
            changed = current == mPersistent.cend() || *current != value;
            mPersistent.insert(key, value);
        } else {
            changed = current != mPersistent.cend();
            mPersistent.remove(key);
        }
        mPending.insert(key, value);
    }
    scheduleSave();
    if (changed)
        NotificationCenter::defaultCenter().post(kUserDefaultsDidChangeNotification, this);
}

// Coalesces saves: one per burst of changes, run shortly after on the main thread.
void UserDefaults::scheduleSave()
{
    QCoreApplication *app = QCoreApplication::instance();
    // The test for the application comes first, so that the flag isn't set when no timer will
    // follow; a set flag would suppress later saves.
    if (!app || mSaveScheduled.exchange(true))
        return;
    // change() may run on any thread, so the timer is created by a queued call on the
    // application's thread, whose event loop then runs it.
    QMetaObject::invokeMethod(
        app, [this, app] {
            QTimer::singleShot(kSaveDelayMSecs, app, [this] {
                // A synchronize() during the delay clears the flag, and this save is then skipped.
                if (mSaveScheduled)
                    logFailedSave(mDomain, synchronize());
            });
        },
        Qt::QueuedConnection);
}

// Saves the changes pending since the last save and takes the result as the
// persistent values, with changes made meanwhile applied over it.
// changedElsewhere tells whether that differs from what this process held.
Error UserDefaults::save(bool &changedElsewhere)
{
    std::lock_guard saving(mSyncMutex);
    // Cleared before the pending changes are taken. A change arriving after the swap can then
    // schedule its own save; clearing the flag later could leave that change waiting without a
    // timer.
    mSaveScheduled = false;
    QVariantMap changes;
    {
        std::lock_guard lock(mMutex);
        // mMutex is held only for the swap, so getters and setters aren't blocked during the file
        // work.
        changes.swap(mPending);
    }
    // Without changes and without a file there is nothing to lock, read or write.
    Result<QVariantMap> saved = changes.isEmpty() && !QFile::exists(mFilePath) ? QVariantMap() : mergeIntoFile(changes);
    if (!saved) {
        // The changes go back into the queue and mPersistent stays as it was, so a failed save
        // loses nothing held in memory.
        keepPending(changes);
        return saved.error();
    }
    QVariantMap values = std::move(saved).value();
    std::lock_guard lock(mMutex);
    apply(values, mPending);
    // Example: this process holds {a: 3} with a pending, and the file has {a: 1, b: 2}. The merge
    // gives {a: 3, b: 2}, which differs from {a: 3}, so another process's b is reported.
    changedElsewhere = values != mPersistent;
    mPersistent = std::move(values);
    return {};
}

// Under the domain's lock file: reads the file, applies the changes and writes the
// result back when there are any. Answers the merged values.
Result<QVariantMap> UserDefaults::mergeIntoFile(const QVariantMap &changes) const
{
    // The folder must exist before the lock file can be created in it.
    if (Error error = FileUtilities::createDirectory(QFileInfo(mFilePath).absolutePath()))
        return error;
    // The lock is a file of its own because the property list itself may be renamed away below. It
    // is kept in a local so that reading, merging and writing happen under the same lock.
    const Result<FileLock> lock = FileLock::acquire(mFilePath + QStringLiteral(".lock"), kLockTimeout);
    if (!lock)
        return lock.error();
    Result<QVariantMap> onDisk = readFileLocked();
    if (!onDisk)
        return onDisk;
    QVariantMap merged = std::move(onDisk).value();
    apply(merged, changes);
    if (!changes.isEmpty()) {
        if (Error error = PropertyList::writeFile(mFilePath, merged, PropertyList::Format::Binary))
            return error;
    }
    return merged;
}

// Puts back changes a failed save took, under any made since.
void UserDefaults::keepPending(const QVariantMap &changes)
{
    std::lock_guard lock(mMutex);
    QVariantMap pending = changes;
    // Newer changes win: a failed {a: 1, b: 2} and a later {a: 3} give {a: 3, b: 2}.
    pending.insert(mPending);
    mPending = std::move(pending);
}

// The file's values; an empty domain when there is no file or when it is corrupt,
// in which case it is moved aside. Call with the lock file held.
Result<QVariantMap> UserDefaults::readFileLocked() const
{
    QFile file(mFilePath);
    if (!file.exists())
        return QVariantMap();
    // A file that can't be opened isn't taken for a corrupt one: it stays where it is and the save
    // fails, so its values aren't replaced by an empty set.
    if (!file.open(QIODevice::ReadOnly)) {
        return Error(kPropertyListErrorDomain, PropertyList::ReadFileError,
                     { { kLocalizedDescriptionKey,
                         QStringLiteral("The defaults file \u201c%1\u201d could not be read: %2").arg(mFilePath, file.errorString()) },
                       { kFilePathErrorKey, mFilePath } });
    }
    const Result<QVariant> content = PropertyList::read(file.readAll());
    file.close();
    if (content && content->typeId() == QMetaType::QVariantMap)
        return content->toMap();

    const QString corruptPath = mFilePath + QStringLiteral(".corrupt");
    qCWarning(lcUserDefaults).noquote() << "The defaults file" << mFilePath << "is not a dictionary property list ("
                                        << (content ? QStringLiteral("its root is no dictionary") : content.error().localizedDescription())
                                        << "); moving it to" << corruptPath << "and starting empty";
    // QFile::rename doesn't overwrite, so an earlier corrupt copy is removed first; just the
    // latest one is kept.
    QFile::remove(corruptPath);
    // Failing here stops mergeIntoFile() before it writes over content that wasn't set aside.
    if (!QFile::rename(mFilePath, corruptPath)) {
        return Error(kFileErrorDomain, FileUtilities::WriteError,
                     { { kLocalizedDescriptionKey,
                         QStringLiteral("The corrupt defaults file \u201c%1\u201d could not be moved aside.").arg(mFilePath) },
                       { kFilePathErrorKey, mFilePath } });
    }
    return QVariantMap();
}

} // namespace platform
