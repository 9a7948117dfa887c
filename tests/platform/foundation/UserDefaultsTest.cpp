/*
 * Exercises a store of settings kept per domain: typed reads and writes, registered fallbacks,
 * delayed saves to a property list file, and merging with what other processes wrote there. The
 * fixture names the domain after the running test, so tests do not see each other's keys. A test
 * usually changes values through defaults(), then calls synchronize or runs the event loop, and
 * reads the file separately with fileContent to compare the disk with what the object answers. Two
 * tests also start a writer program on the same domain.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QUrl>
#include <gtest/gtest.h>
#include <thread>

using testsupport::processEventsUntil;
using platform::NotificationCenter;
using platform::ObserverToken;
using platform::PropertyList;
using platform::UserDefaults;

namespace {

// The second process that writes a domain.
QString defaultsWriter()
{
    return testsupport::programPath(QStringLiteral("platform_foundation_defaults_writer"));
}

// Each test has a domain of its own, so tests also pass when run in one process.
class UserDefaultsTest : public testing::Test
{
protected:
    // This covers the test's own domain alone. A test that changes values in another domain has to
    // synchronize that one itself.
    void TearDown() override { EXPECT_TRUE(defaults().synchronize().isNull()); } // nothing left to save at exit

    // Works only while a test is running, since current_test_info() is null otherwise. The suite's
    // name is not part of it, so a test of the same name in another suite would share the domain.
    static QString domain()
    {
        return QStringLiteral("org.pixmosa.tests.") + QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // Put together here rather than asked of the object, so that the object's own filePath() can
    // be checked against it.
    static QString filePath()
    {
        return testsupport::currentHome().configPath() + QStringLiteral("/pixmosa/") + domain() + QStringLiteral(".plist");
    }

    static UserDefaults &defaults() { return UserDefaults::forDomain(domain()); }

    // Reads the disk and bypasses the UserDefaults object. A missing or unreadable file gives an
    // empty map, the same as an empty dictionary does.
    static QVariantMap fileContent() { return PropertyList::readFile(filePath()).valueOr(QVariant()).toMap(); }

    // Counts the change notifications the domain posts while the counter lives.
    struct ChangeCounter
    {
        // The callback holds the address of this counter, so a counter must not be copied or
        // moved. Passing the sender keeps out changes of other domains.
        explicit ChangeCounter(const UserDefaults &sender)
            : token(NotificationCenter::defaultCenter().addObserver(platform::kUserDefaultsDidChangeNotification, &sender,
                                                                    [this](const platform::Notification &) { ++count; }))
        {
        }
        // Declared before the token so that it is set before the observer is added and outlives
        // the token on destruction.
        int count = 0;
        ObserverToken token;
    };
};

} // namespace

TEST_F(UserDefaultsTest, PersistentValuesComeBeforeRegisteredOnes)
{
    UserDefaults &d = defaults();
    d.registerDefaults({ { QStringLiteral("Size"), 10 }, { QStringLiteral("Name"), QStringLiteral("factory") } });
    // Registered as an int but read back as a qint64: registered values take the property-list
    // form too.
    EXPECT_EQ(d.objectForKey(QStringLiteral("Size")), QVariant(qint64(10)));

    d.setInteger(20, QStringLiteral("Size"));
    EXPECT_EQ(d.integerForKey(QStringLiteral("Size")), 20);
    // The persistent domain holds just what was set, while the dictionary representation adds
    // registered values for keys not set: Size is 20 from the first, Name comes from the second.
    EXPECT_EQ(d.persistentDomain(), (QVariantMap { { QStringLiteral("Size"), qint64(20) } }));
    EXPECT_EQ(d.dictionaryRepresentation(),
              (QVariantMap { { QStringLiteral("Size"), qint64(20) }, { QStringLiteral("Name"), QStringLiteral("factory") } }));

    // Removing the persistent value uncovers the registered one; registrations are never saved.
    d.removeObjectForKey(QStringLiteral("Size"));
    EXPECT_EQ(d.integerForKey(QStringLiteral("Size")), 10);
    ASSERT_TRUE(d.setObject(QStringLiteral("kept"), QStringLiteral("Other")).isNull());
    ASSERT_TRUE(d.synchronize().isNull());
    EXPECT_EQ(fileContent(), (QVariantMap { { QStringLiteral("Other"), QStringLiteral("kept") } }));
}

TEST_F(UserDefaultsTest, KeysAreExactStringsAndInvalidValuesRemove)
{
    UserDefaults &d = defaults();
    // The trailing space belongs to the key. Keys are not trimmed, so the lookup without the space
    // must find nothing.
    ASSERT_TRUE(d.setObject(QStringLiteral("/library"), QStringLiteral("PackageLoaction ")).isNull());
    EXPECT_EQ(d.stringForKey(QStringLiteral("PackageLoaction ")), QStringLiteral("/library"));
    EXPECT_FALSE(d.objectForKey(QStringLiteral("PackageLoaction")).isValid());

    // An invalid value removes the key and is no error. setObject returns an error object, and a
    // null one means success.
    ASSERT_TRUE(d.setObject(QVariant(), QStringLiteral("PackageLoaction ")).isNull());
    EXPECT_FALSE(d.objectForKey(QStringLiteral("PackageLoaction ")).isValid());

    // A value without a property-list form is refused and changes nothing.
    d.setInteger(1, QStringLiteral("Link"));
    EXPECT_FALSE(d.setObject(QUrl(QStringLiteral("https://example.org")), QStringLiteral("Link")).isNull());
    EXPECT_EQ(d.objectForKey(QStringLiteral("Link")), QVariant(qint64(1)));

    // Values are kept in the form a read of the file gives.
    ASSERT_TRUE(d.setObject(QStringList { QStringLiteral("a") }, QStringLiteral("List")).isNull());
    ASSERT_TRUE(d.setObject(int(5), QStringLiteral("Number")).isNull());
    // The QStringList has become a QVariantList and the int a qint64 before any save, so a value's
    // type does not depend on whether it has been through the file.
    EXPECT_EQ(d.objectForKey(QStringLiteral("List")).typeId(), QMetaType::QVariantList);
    EXPECT_EQ(d.objectForKey(QStringLiteral("Number")).typeId(), QMetaType::LongLong);
}

TEST_F(UserDefaultsTest, TypedGettersConvertBetweenKinds)
{
    // Each row gives a stored value and what the getters must answer for it. Integers are cut
    // toward zero: "3.9" gives 3 and -2.5 gives -2. The largest quint64 is held at the largest
    // qint64. Words such as "YES" count for the boolean alone and are 0 as numbers. Kinds that do
    // not convert give an empty string, 0 and false.
    const struct
    {
        const char *name;
        QVariant stored;
        QString text;
        qint64 integer;
        double real;
        bool boolean;
    } cases[] = {
        { "YES", QStringLiteral("YES"), QStringLiteral("YES"), 0, 0, true },
        { "yes", QStringLiteral("yes"), QStringLiteral("yes"), 0, 0, true },
        { "TRUE", QStringLiteral("TRUE"), QStringLiteral("TRUE"), 0, 0, true },
        { "NO", QStringLiteral("NO"), QStringLiteral("NO"), 0, 0, false },
        { "text 1", QStringLiteral("1"), QStringLiteral("1"), 1, 1, true },
        { "text 0", QStringLiteral("0"), QStringLiteral("0"), 0, 0, false },
        { "padded integer", QStringLiteral(" 42 "), QStringLiteral(" 42 "), 42, 42, true },
        { "text real", QStringLiteral("3.9"), QStringLiteral("3.9"), 3, 3.9, true },
        { "other text", QStringLiteral("abc"), QStringLiteral("abc"), 0, 0, false },
        { "integer", qint64(5), QStringLiteral("5"), 5, 5, true },
        { "zero", qint64(0), QStringLiteral("0"), 0, 0, false },
        { "huge unsigned", std::numeric_limits<quint64>::max(), QStringLiteral("18446744073709551615"),
          std::numeric_limits<qint64>::max(), 18446744073709551615.0, true },
        { "real", 2.5, QStringLiteral("2.5"), 2, 2.5, true },
        { "negative real", -2.5, QStringLiteral("-2.5"), -2, -2.5, true },
        { "true", true, QStringLiteral("1"), 1, 1, true },
        { "false", false, QStringLiteral("0"), 0, 0, false },
        { "data", QByteArray("x"), QString(), 0, 0, false },
        { "array", QVariantList { qint64(1) }, QString(), 0, 0, false },
        { "missing", QVariant(), QString(), 0, 0, false },
    };
    UserDefaults &d = defaults();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows reuse one key, so each replaces the value of the row before. The last row
        // stores an invalid value, which removes the key, and so tests a missing one.
        ASSERT_TRUE(d.setObject(c.stored, QStringLiteral("Key")).isNull());
        EXPECT_EQ(d.stringForKey(QStringLiteral("Key")), c.text);
        EXPECT_EQ(d.integerForKey(QStringLiteral("Key")), c.integer);
        EXPECT_DOUBLE_EQ(d.doubleForKey(QStringLiteral("Key")), c.real);
        EXPECT_EQ(d.boolForKey(QStringLiteral("Key")), c.boolean);
    }

    // The container getters answer only their own kind.
    ASSERT_TRUE(
        d.setObject(QVariantList { QStringLiteral("a"), QStringLiteral("b") }, QStringLiteral("Strings")).isNull());
    ASSERT_TRUE(d.setObject(QVariantList { QStringLiteral("a"), qint64(1) }, QStringLiteral("Mixed")).isNull());
    ASSERT_TRUE(d.setObject(QVariantMap { { QStringLiteral("k"), true } }, QStringLiteral("Map")).isNull());
    ASSERT_TRUE(d.setObject(QByteArray("\x01\x02", 2), QStringLiteral("Bytes")).isNull());
    EXPECT_EQ(d.stringArrayForKey(QStringLiteral("Strings")), (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    // All or nothing: one element that is not text makes the string array empty instead of just
    // "a", while arrayForKey still returns both elements.
    EXPECT_TRUE(d.stringArrayForKey(QStringLiteral("Mixed")).isEmpty());
    EXPECT_EQ(d.arrayForKey(QStringLiteral("Mixed")).size(), 2);
    EXPECT_TRUE(d.arrayForKey(QStringLiteral("Map")).isEmpty());
    EXPECT_EQ(d.dictionaryForKey(QStringLiteral("Map")), (QVariantMap { { QStringLiteral("k"), true } }));
    EXPECT_TRUE(d.dictionaryForKey(QStringLiteral("Strings")).isEmpty());
    EXPECT_EQ(d.dataForKey(QStringLiteral("Bytes")), QByteArray("\x01\x02", 2));
    EXPECT_TRUE(d.dataForKey(QStringLiteral("Map")).isEmpty());
}

TEST_F(UserDefaultsTest, TypedSettersKeepTheirTypeInTheFile)
{
    UserDefaults &d = defaults();
    // The three values are all equal to one as numbers, so the stored type is what tells them
    // apart when the file is read back.
    d.setBool(true, QStringLiteral("Flag"));
    d.setInteger(1, QStringLiteral("Count"));
    d.setDouble(1.0, QStringLiteral("Scale"));
    ASSERT_TRUE(d.synchronize().isNull());

    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The header of a binary property list.
    EXPECT_TRUE(file.readAll().startsWith("bplist00"));
    const QVariantMap stored = fileContent();
    EXPECT_EQ(stored.value(QStringLiteral("Flag")).typeId(), QMetaType::Bool);
    EXPECT_EQ(stored.value(QStringLiteral("Count")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(stored.value(QStringLiteral("Scale")).typeId(), QMetaType::Double);
}

TEST_F(UserDefaultsTest, ChangesAreSavedShortlyAfterOnTheEventLoop)
{
    UserDefaults &d = defaults();
    EXPECT_EQ(d.filePath(), filePath());
    // Each change replaces the last, so one save with the value 19 is enough.
    for (int i = 0; i < 20; ++i)
        d.setInteger(i, QStringLiteral("Burst"));
    EXPECT_FALSE(QFile::exists(filePath())); // coalesced, not written at once
    // The condition reads the file itself. Until it exists and can be read, fileContent is empty
    // and the wait goes on, for at most five seconds.
    EXPECT_TRUE(processEventsUntil([&] { return fileContent().value(QStringLiteral("Burst")) == QVariant(qint64(19)); },
                                   std::chrono::seconds(5)));

    // A change from another thread is saved through the main thread's loop too.
    std::thread([&] { d.setBool(true, QStringLiteral("FromWorker")); }).join();
    // The worker has already ended when the wait starts, so the save cannot depend on that thread
    // still running.
    EXPECT_TRUE(processEventsUntil([&] { return fileContent().contains(QStringLiteral("FromWorker")); }, std::chrono::seconds(5)));
}

TEST_F(UserDefaultsTest, ChangesPostNotificationsWithTheDefaultsAsSender)
{
    UserDefaults &d = defaults();
    // Created before the first change, as it counts from here on.
    ChangeCounter changes(d);
    d.setInteger(1, QStringLiteral("A"));
    d.setInteger(1, QStringLiteral("A")); // same value: nothing to tell
    ASSERT_TRUE(d.setObject(QStringLiteral("x"), QStringLiteral("B")).isNull());
    d.removeObjectForKey(QStringLiteral("B"));
    d.removeObjectForKey(QStringLiteral("Absent"));
    // Setting A, setting B and removing B make three. Setting A again to 1 and removing a key that
    // is not there leave the values as they were and are not counted.
    EXPECT_EQ(changes.count, 3);

    // A save that brings in nothing new posts nothing.
    ASSERT_TRUE(d.synchronize().isNull());
    EXPECT_EQ(changes.count, 3);
}

TEST_F(UserDefaultsTest, SynchronizeMergesThisProcessChangesOverTheFile)
{
    UserDefaults &d = defaults();
    // Each key has its part: "Mine" is changed here later, "RemovedHere" is removed here later,
    // and "Shared" is changed on both sides.
    d.setInteger(1, QStringLiteral("Mine"));
    d.setInteger(1, QStringLiteral("RemovedHere"));
    d.setInteger(1, QStringLiteral("Shared"));
    // After this the file and the object agree, which is the common starting point for the two
    // sets of changes below.
    ASSERT_TRUE(d.synchronize().isNull());

    // Another process rewrites the file, then this one makes changes of its own.
    QVariantMap other = fileContent();
    other.insert(QStringLiteral("Theirs"), QStringLiteral("new"));
    other.insert(QStringLiteral("Shared"), qint64(2));
    // Written straight to the file, so the object does not learn of it before the next
    // synchronize.
    ASSERT_TRUE(PropertyList::writeFile(filePath(), other, PropertyList::Format::Binary).isNull());
    // The rewritten file still has this key. The removal must be remembered as a change, since a
    // merge that saw a mere absence would bring the key back.
    d.removeObjectForKey(QStringLiteral("RemovedHere"));
    d.setInteger(3, QStringLiteral("Mine"));
    // Setting the value this process already holds still wins over the other process's value.
    d.setInteger(1, QStringLiteral("Shared"));

    // Created after this process's own changes, so it counts just what synchronize posts.
    ChangeCounter changes(d);
    ASSERT_TRUE(d.synchronize().isNull());
    // Mine goes from 1 to 3, Shared is 2 in the file but 1 as set here, RemovedHere is dropped and
    // Theirs is taken over.
    const QVariantMap expected { { QStringLiteral("Mine"), qint64(3) },
                                 { QStringLiteral("Shared"), qint64(1) },
                                 { QStringLiteral("Theirs"), QStringLiteral("new") } };
    EXPECT_EQ(fileContent(), expected);
    EXPECT_EQ(d.persistentDomain(), expected);
    EXPECT_EQ(changes.count, 1); // "Theirs" came in
}

TEST_F(UserDefaultsTest, CorruptFileIsMovedAsideAndTheDomainStartsEmpty)
{
    // The first has the right header with rubbish after it. The second can be read as a property
    // list, but its root is an array.
    const QByteArray corruptFiles[] = {
        QByteArray("bplist00 garbage that is not a list at all......"),
        PropertyList::write(QVariantList { qint64(1) }, PropertyList::Format::Xml).valueOr({}), // not a dictionary
    };
    for (const QByteArray &corrupt : corruptFiles) {
        // One object is kept per domain, so each file needs a domain not used before. The names
        // differ by the size of the contents, which means the sizes must differ as well.
        const QString corruptDomain = domain() + QString::number(corrupt.size());
        const QString path = QFileInfo(filePath()).absolutePath() + QLatin1Char('/') + corruptDomain + QStringLiteral(".plist");
        ASSERT_TRUE(platform::FileUtilities::createDirectory(QFileInfo(path).absolutePath()).isNull());
        // The file has to be in place before forDomain is first called for this domain.
        ASSERT_TRUE(platform::FileUtilities::writeFileAtomically(path, corrupt).isNull());

        UserDefaults &d = UserDefaults::forDomain(corruptDomain);
        EXPECT_TRUE(d.persistentDomain().isEmpty());
        // The bad file is kept byte for byte beside the original path, with ".corrupt" added to
        // its name.
        QFile aside(path + QStringLiteral(".corrupt"));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), corrupt);

        // The domain must work as usual again and save to the original path. Synchronizing also
        // leaves nothing pending, which TearDown would not do for this domain.
        d.setBool(true, QStringLiteral("Fresh"));
        ASSERT_TRUE(d.synchronize().isNull());
        EXPECT_EQ(PropertyList::readFile(path).valueOr({}), QVariant(QVariantMap { { QStringLiteral("Fresh"), true } }));
    }
}

TEST_F(UserDefaultsTest, ALockFileLeftBehindDoesNotStopTheNextSave)
{
    // What a program killed while it saved may leave: an empty lock file, or one
    // that names a process still running.
    const QByteArray leftovers[] = {
        QByteArray(),
        QByteArray::number(QCoreApplication::applicationPid()) + '\n' + QFile::encodeName(QCoreApplication::applicationFilePath())
            + '\n' + QSysInfo::machineHostName().toUtf8() + '\n',
    };
    // Both rounds use the same domain, so the second save runs on an object that has already saved
    // once.
    for (const QByteArray &leftover : leftovers) {
        SCOPED_TRACE(leftover.constData());
        // In the first round nothing has been saved yet, so the folder may not exist.
        ASSERT_TRUE(platform::FileUtilities::createDirectory(QFileInfo(filePath()).absolutePath()).isNull());
        ASSERT_TRUE(platform::FileUtilities::writeFileAtomically(filePath() + QStringLiteral(".lock"), leftover).isNull());
        // The length of the leftover serves as the value: 0 for the empty one and more for the
        // other. The second round therefore cannot pass on what the first one saved.
        defaults().setInteger(leftover.size(), QStringLiteral("Saved"));
        ASSERT_TRUE(defaults().synchronize().isNull());
        EXPECT_EQ(fileContent().value(QStringLiteral("Saved")), QVariant(qint64(leftover.size())));
    }
}

TEST_F(UserDefaultsTest, ProcessesSharingADomainKeepEachOthersKeys)
{
    constexpr int kKeysEach = 40;
    UserDefaults &d = defaults();
    ASSERT_TRUE(d.synchronize().isNull());
    // A QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const QString &prefix : QStringList { QStringLiteral("first"), QStringLiteral("second") }) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The arguments are the domain, a key prefix and the number of keys. The checks below
        // expect first0 to first39 and second0 to second39, each with its number as the value.
        process->start(defaultsWriter(), { domain(), prefix, QString::number(kKeysEach) });
        writers.push_back(std::move(process));
    }
    // Saves after every key while the writers run, so that saves from three processes can
    // interleave. A save that wrote just this process's view of the domain would wipe out keys the
    // others had added since.
    for (int i = 0; i < kKeysEach; ++i) {
        d.setInteger(i, QStringLiteral("here") + QString::number(i));
        ASSERT_TRUE(d.synchronize().isNull());
    }
    for (const auto &writer : writers) {
        // Both writers must have ended before the final synchronize, or keys could still be
        // arriving.
        ASSERT_TRUE(writer->waitForFinished(60000));
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0);
    }

    // Brings in what the writers saved after the last turn of the loop; without it integerForKey
    // could miss their late keys.
    ASSERT_TRUE(d.synchronize().isNull());
    const QVariantMap onDisk = fileContent();
    for (const QString &prefix : QStringList { QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("here") }) {
        for (int i = 0; i < kKeysEach; ++i) {
            const QString key = prefix + QString::number(i);
            EXPECT_EQ(onDisk.value(key), QVariant(qint64(i))) << qPrintable(key);
            EXPECT_EQ(d.integerForKey(key), i) << qPrintable(key);
        }
    }
    // Three prefixes with 40 keys each make 120, and no other key may be there.
    EXPECT_EQ(onDisk.size(), 3 * kKeysEach);
}

TEST_F(UserDefaultsTest, ChangesLeftUnsavedAreSavedWhenTheProgramQuits)
{
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A count of 3 stands for the keys late0 to late2. This test does not touch the domain itself
    // before reading the file, so what it finds there comes from the writer.
    writer.start(defaultsWriter(), { domain(), QStringLiteral("late"), QStringLiteral("3"), QStringLiteral("--quit") });
    ASSERT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(writer.exitCode(), 0);
    EXPECT_EQ(fileContent(), (QVariantMap { { QStringLiteral("late0"), qint64(0) }, { QStringLiteral("late1"), qint64(1) }, { QStringLiteral("late2"), qint64(2) } }));
}

TEST_F(UserDefaultsTest, ConcurrentUseFromThreadsLosesNothing)
{
    // Fetched once before the threads start, so all of them work on the same object.
    UserDefaults &d = defaults();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&d, t] {
            for (int i = 0; i < 50; ++i) {
                // The thread's number is part of the key, so no two threads write the same one: 4
                // threads with 50 keys each make 200.
                const QString key = QStringLiteral("t%1-%2").arg(t).arg(i);
                d.setInteger(i, key);
                d.integerForKey(key);
                // Saves at 0, 10, 20, 30 and 40, which is 20 saves in all, while other threads may
                // be changing values. A change that arrives during a save must stay pending for a
                // later one.
                if (i % 10 == 0) {
                    EXPECT_TRUE(d.synchronize().isNull());
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // Writes what was set after the last save in the threads, such as the keys ending in 41 to 49.
    ASSERT_TRUE(d.synchronize().isNull());
    EXPECT_EQ(fileContent().size(), 200);
    EXPECT_EQ(d.persistentDomain().size(), 200);
}

TEST_F(UserDefaultsTest, OneObjectPerDomainAndFileNamesStayInTheFolder)
{
    EXPECT_EQ(&UserDefaults::forDomain(domain()), &defaults());
    EXPECT_NE(&UserDefaults::forDomain(domain() + QStringLiteral(".other")), &defaults());

    // The path parts in the name must not lead the file out of the settings folder. Only the file
    // name is adapted; domain() still answers the name as it was given.
    UserDefaults &hostile = UserDefaults::forDomain(QStringLiteral("../../escape/x"));
    EXPECT_EQ(QFileInfo(hostile.filePath()).absolutePath(), testsupport::currentHome().configPath() + QStringLiteral("/pixmosa"));
    EXPECT_EQ(hostile.domain(), QStringLiteral("../../escape/x"));

    // The bundle identifier names the standard domain, and the application name takes its place
    // when that is empty. The expected name is worked out by this rule because it depends on the
    // program the tests run in.
    QString standardDomain = platform::Bundle::mainBundle().bundleIdentifier();
    if (standardDomain.isEmpty())
        standardDomain = QCoreApplication::applicationName();
    EXPECT_EQ(UserDefaults::standardUserDefaults().domain(), standardDomain);
}
