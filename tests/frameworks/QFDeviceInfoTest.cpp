/*
 * Checks QFDeviceInfo's device identifier and what it tells about machine, system, locale and time
 * zone. Each fixture test starts with a temporary bundle, an empty machine root and an in-memory
 * secret store. The identifier tests follow one UUID through its two copies, in the user defaults
 * and in the shared secret store, and expect a lost or unusable defaults copy to be rebuilt from
 * the other. The remaining tests change files or process-wide settings row by row and compare the
 * answers.
 */
#include "QFDeviceKit/QFDeviceKit.h"

#include "Fixtures.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/MemorySecretStore.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ScopedGlobals.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <condition_variable>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <thread>

using platform::Bundle;
using platform::Error;
using platform::MemorySecretStore;
using platform::Result;
using platform::SecretStore;
using platform::UserDefaults;
using testsupport::LogCapture;
using testsupport::ScopedGlobals;

namespace {

// The bundle identifier that SetUp() writes, followed by "_DeviceID". It is the key in the
// defaults and both service and account in the secret store.
const QString kDeviceIDKey = QStringLiteral("org.pixmosa.Pixmosa_DeviceID");
// Anchored at both ends and upper case only, so a UUID in braces or in lower case does not match.
const QRegularExpression kUuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));

// A secret store that cannot be reached.
class UnreachableSecretStore : public SecretStore
{
public:
    Result<QByteArray> find(const QString &, const QString &) override { return failure(); }
    Error store(const QString &, const QString &, const QByteArray &, const QString &) override { return failure(); }
    Error remove(const QString &, const QString &) override { return failure(); }
    Result<platform::InternetPassword> findInternetPassword(const platform::InternetPasswordKey &) override
    {
        return failure();
    }
    Error storeInternetPassword(const platform::InternetPasswordKey &, const platform::InternetPassword &,
                                const QString &) override
    {
        return failure();
    }

private:
    // One error serves all the overrides; those that return a Result convert it.
    static Error failure()
    {
        return Error::make(platform::kSecretStoreErrorDomain, platform::kSecretStoreFailed,
                           QStringLiteral("The secret store is not running."));
    }
};

// A store whose first search waits a little for a second caller to search too,
// so that two first uses of the identifier that are not kept apart meet.
class GatheringSecretStore : public MemorySecretStore
{
public:
    Result<QByteArray> find(const QString &service, const QString &account) override
    {
        {
            std::unique_lock lock(mMutex);
            ++mInside;
            mChanged.notify_all();
            // Only the first search waits. wait_for() gives up the mutex meanwhile, so other
            // threads can enter find(), and the 50 ms limit lets a lone caller go on as well.
            if (!mWaited) {
                mWaited = true;
                mChanged.wait_for(lock, std::chrono::milliseconds(50), [this] { return mInside > 1; });
            }
            --mInside;
        }
        // Runs after the block above has released mMutex, so the real search does not hold up
        // threads entering find().
        return MemorySecretStore::find(service, account);
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    int mInside = 0;
    bool mWaited = false;
};

class QFDeviceInfoTest : public ::testing::Test
{
protected:
    // Sets the bundle first, since the identifier's key depends on it, and leaves both places for
    // the identifier empty.
    void SetUp() override
    {
        ASSERT_TRUE(mBundleDir.isValid());
        writeBundle(mBundleDir.path(), { { QStringLiteral("CFBundleIdentifier"), QStringLiteral("org.pixmosa.Pixmosa") } });
        Bundle::setMainBundlePath(mBundleDir.path());
        auto secrets = std::make_unique<MemorySecretStore>();
        // Taken before the move, as the shared slot owns the store afterwards. A test that sets
        // another shared store must not use mSecrets or storedSecret() from then on.
        mSecrets = secrets.get();
        SecretStore::setShared(std::move(secrets));
        // The defaults are shared by the whole process, so an identifier kept by an earlier test
        // would be found again here.
        defaults().removeObjectForKey(kDeviceIDKey);
    }

    void TearDown() override { SecretStore::setShared(nullptr); }

    static UserDefaults &defaults() { return UserDefaults::standardUserDefaults(); }

    // Gives a null string when the search fails, so a missing secret never compares equal to an
    // identifier.
    QString storedSecret() const
    {
        const Result<QByteArray> secret = mSecrets->find(kDeviceIDKey, kDeviceIDKey);
        return secret ? QString::fromUtf8(*secret) : QString();
    }

    QTemporaryDir mBundleDir;
    // Starts without any files, which is why identifiers begin with "Unknown_" until a test sets a
    // serial number.
    MachineFixture mMachine;
    MemorySecretStore *mSecrets = nullptr;
};

} // namespace

TEST_F(QFDeviceInfoTest, FirstIdentifierIsMadeOnceAndKeptInBothPlaces)
{
    EXPECT_EQ(QFDeviceInfo::deviceIDKey(), kDeviceIDKey);
    // Retrieving alone makes no identifier; that is left to userDeviceIdentifier().
    EXPECT_TRUE(QFDeviceInfo::retrieveStoredDeviceID().isNull());

    const QString identifier = QFDeviceInfo::userDeviceIdentifier();
    ASSERT_TRUE(identifier.startsWith(QStringLiteral("Unknown_"))) << qPrintable(identifier);
    // "Unknown_" has 8 characters, so what follows is the bare UUID, the part that is stored.
    const QString deviceID = identifier.mid(8);
    EXPECT_TRUE(kUuid.match(deviceID).hasMatch()) << qPrintable(deviceID);

    EXPECT_EQ(QFDeviceInfo::userDeviceIdentifier(), identifier);
    EXPECT_EQ(defaults().objectForKey(kDeviceIDKey).toString(), deviceID);
    EXPECT_EQ(storedSecret(), deviceID);
}

TEST_F(QFDeviceInfoTest, SerialNumberLeadsTheIdentifier)
{
    // Starts with text in it to show that a machine without a serial number clears the target and
    // does not leave it as it was.
    QString serial = QStringLiteral("left over");
    qf_copySerialNumber(&serial);
    EXPECT_TRUE(serial.isNull());
    // A null target has to be accepted; the test passes here by not crashing.
    qf_copySerialNumber(nullptr);

    // Written after the first query, so the serial number has to be read anew and not remembered
    // from before.
    mMachine.setFirmwareFact(QStringLiteral("product_serial"), QStringLiteral("PF2K4X7Q"));
    qf_copySerialNumber(&serial);
    EXPECT_EQ(serial, QStringLiteral("PF2K4X7Q"));
    EXPECT_EQ(QFDeviceInfo::serialNumber(), QStringLiteral("PF2K4X7Q"));
    EXPECT_TRUE(QFDeviceInfo::userDeviceIdentifier().startsWith(QStringLiteral("PF2K4X7Q_")));
}

TEST_F(QFDeviceInfoTest, DeletedDefaultsEntryIsRestoredFromTheSecretStore)
{
    const QString identifier = QFDeviceInfo::userDeviceIdentifier();
    const QString deviceID = identifier.mid(8);
    // Leaves the secret store as the only place that still knows the identifier.
    defaults().removeObjectForKey(kDeviceIDKey);
    ASSERT_FALSE(defaults().objectForKey(kDeviceIDKey).isValid());

    EXPECT_EQ(QFDeviceInfo::retrieveStoredDeviceID(), deviceID);
    // Retrieving also writes the identifier back to the defaults.
    EXPECT_EQ(defaults().objectForKey(kDeviceIDKey).toString(), deviceID);
    EXPECT_EQ(QFDeviceInfo::userDeviceIdentifier(), identifier);
}

TEST_F(QFDeviceInfoTest, DefaultsEntryThatIsNoIdentifierIsReplaced)
{
    const QString deviceID = QStringLiteral("0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5");
    QFDeviceInfo::storeDeviceID(deviceID);
    // Spoils the defaults copy alone. A number is a valid defaults value but no identifier, so the
    // secret store's copy has to win.
    ASSERT_TRUE(defaults().setObject(42, kDeviceIDKey).isNull());
    EXPECT_EQ(QFDeviceInfo::retrieveStoredDeviceID(), deviceID);
    EXPECT_EQ(defaults().objectForKey(kDeviceIDKey).toString(), deviceID);

    // Without a copy in the secret store a new identifier is made.
    ASSERT_FALSE(mSecrets->remove(kDeviceIDKey, kDeviceIDKey));
    ASSERT_TRUE(defaults().setObject(QVariantList { 1, 2 }, kDeviceIDKey).isNull());
    const QString fresh = QFDeviceInfo::userDeviceIdentifier().mid(8);
    EXPECT_TRUE(kUuid.match(fresh).hasMatch()) << qPrintable(fresh);
    // An equal value would mean that the old identifier had survived somewhere.
    EXPECT_NE(fresh, deviceID);
    EXPECT_EQ(storedSecret(), fresh);
}

TEST_F(QFDeviceInfoTest, StoringLogsTheOutcomeButNeverTheIdentifier)
{
    const QString deviceID = QStringLiteral("7E57AB1E-0000-4000-8000-00000000C0DE");
    const struct
    {
        bool secretStoreWorks;
        QString expectedMessage;
    } cases[] = {
        { true, QStringLiteral("Device ID successfully stored") },
        { false, QStringLiteral("Device ID can not be stored!") },
    };
    // The order of the rows matters: the second one replaces the shared store for the rest of the
    // test.
    for (const auto &c : cases) {
        if (!c.secretStoreWorks)
            SecretStore::setShared(std::make_unique<UnreachableSecretStore>());
        QStringList messages;
        {
            // The rules have to be on before storing, or there may be no message to count. The
            // messages are copied out because capture ends with this block.
            ScopedGlobals globals;
            globals.setLoggingRules(QStringLiteral("pixmosa.*=true"));
            const LogCapture capture;
            QFDeviceInfo::storeDeviceID(deviceID);
            messages = capture.messages();
        }
        EXPECT_EQ(messages.filter(c.expectedMessage).size(), 1) << qPrintable(messages.join(u'\n'));
        // Ignores case, so the identifier would also be noticed if it were logged in lower case.
        EXPECT_TRUE(messages.filter(deviceID, Qt::CaseInsensitive).isEmpty()) << qPrintable(messages.join(u'\n'));
        // The defaults entry is written either way and serves later retrievals.
        EXPECT_EQ(QFDeviceInfo::retrieveStoredDeviceID(), deviceID);
    }
}

TEST_F(QFDeviceInfoTest, ConcurrentFirstCallsAgreeOnOneIdentifier)
{
    auto secrets = std::make_unique<GatheringSecretStore>();
    // Replaces the store mSecrets points to, so this test compares nothing but the returned
    // identifiers.
    SecretStore::setShared(std::move(secrets));

    constexpr int kThreads = 4;
    // Sized before the threads start: each writes its own element and the list does not grow
    // meanwhile.
    QStringList identifiers(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            // Holds every thread until all four have arrived, so that the first calls fall
            // together.
            start.arrive_and_wait();
            identifiers[i] = QFDeviceInfo::userDeviceIdentifier();
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // Four equal identifiers shrink to one entry; a thread that made its own would leave a second.
    identifiers.removeDuplicates();
    EXPECT_EQ(identifiers.size(), 1) << qPrintable(identifiers.join(u' '));
}

TEST_F(QFDeviceInfoTest, MachineNamesComeFromTheFirmware)
{
    // The model is the product name, or the family where there is no product. The vendor goes in
    // front unless the model already begins with it, so "HP" and "HP EliteBook 840 G5" do not give
    // "HP HP". Host names end at the first dot: "a.b.c" gives "a".
    const struct
    {
        QString vendor, product, family, hostName;
        QString model, modelName, systemName;
    } cases[] = {
        { "Dell Inc.", "XPS 13 9360", "XPS", "office-mac.local", "XPS 13 9360", "Dell Inc. XPS 13 9360", "office-mac" },
        { "HP", "HP EliteBook 840 G5", "", "studio", "HP EliteBook 840 G5", "HP EliteBook 840 G5", "studio" },
        { "LENOVO", "", "ThinkPad X1 Carbon", "a.b.c", "ThinkPad X1 Carbon", "LENOVO ThinkPad X1 Carbon", "a" },
        { "QEMU", "", "", "", "", "QEMU", "" },
        { "", "", "", "", "", QFDeviceInfo::kUnknownModelName, "" },
    };
    for (const auto &c : cases) {
        // Takes the place of mMachine's root for this row and gives it back at the end of the row.
        MachineFixture machine;
        for (const auto &[name, value] : { std::pair { QStringLiteral("sys_vendor"), c.vendor },
                                           std::pair { QStringLiteral("product_name"), c.product },
                                           std::pair { QStringLiteral("product_family"), c.family } }) {
            // An empty column means that the file does not exist, not that it is empty.
            if (!value.isEmpty())
                machine.setFirmwareFact(name, value);
        }
        if (!c.hostName.isEmpty())
            machine.setHostName(c.hostName);
        EXPECT_EQ(QFDeviceInfo::deviceModel(), c.model);
        EXPECT_EQ(QFDeviceInfo::deviceModelName(), c.modelName);
        EXPECT_EQ(QFDeviceInfo::systemName(), c.systemName);
    }
}

TEST_F(QFDeviceInfoTest, SystemNameAndVersionComeFromOsRelease)
{
    // Versions are filled up to three numbers: "12" becomes "12.0.0" and "22.04" becomes "22.4.0".
    // Without VERSION_ID the version is null, and without NAME the name is "Linux".
    const struct
    {
        QString osRelease;
        QString name, version;
    } cases[] = {
        { "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n", "Debian GNU/Linux", "12.0.0" },
        { "NAME=Ubuntu\nVERSION_ID=\"22.04\"\n", "Ubuntu", "22.4.0" },
        { "NAME=Example\nVERSION_ID=10.15.7\n", "Example", "10.15.7" },
        { "NAME=\"Arch Linux\"\nBUILD_ID=rolling\n", "Arch Linux", QString() },
        { "ID=custom\n", "Linux", QString() },
    };
    for (const auto &c : cases) {
        // Replaces the whole file, so no line of the previous row is left.
        mMachine.setOsRelease(c.osRelease);
        EXPECT_EQ(QFDeviceInfo::osName(), c.name);
        EXPECT_EQ(QFDeviceInfo::osVersion(), c.version);
        // QString compares null and empty as equal, so being null needs its own check.
        EXPECT_EQ(QFDeviceInfo::osVersion().isNull(), c.version.isNull());
        EXPECT_EQ(QFDeviceInfo::osVersionId(), QFDeviceInfo::kCurrentReleaseCode);
    }
}

TEST_F(QFDeviceInfoTest, CountryNameIsEnglishWhateverTheLanguage)
{
    // French in Switzerland tells the two sources apart: the language is "fr" while the country
    // stays "CH". The C locale has a language but no country.
    const struct
    {
        QLocale locale;
        QString countryCode, countryName, languageCode;
    } cases[] = {
        { QLocale(QLocale::German, QLocale::Germany), "DE", "Germany", "de" },
        { QLocale(QLocale::Japanese, QLocale::Japan), "JP", "Japan", "ja" },
        { QLocale(QLocale::French, QLocale::Switzerland), "CH", "Switzerland", "fr" },
        { QLocale::c(), QString(), QString(), "en" },
    };
    ScopedGlobals globals;
    for (const auto &c : cases) {
        globals.setLocale(c.locale);
        EXPECT_EQ(QFDeviceInfo::countryCode(), c.countryCode);
        EXPECT_EQ(QFDeviceInfo::countryCode().isNull(), c.countryCode.isNull());
        EXPECT_EQ(QFDeviceInfo::countryName(), c.countryName);
        EXPECT_EQ(QFDeviceInfo::languageCode(), c.languageCode);
        EXPECT_TRUE(QFDeviceInfo::localizationLanguageCode().startsWith(c.languageCode))
            << qPrintable(QFDeviceInfo::localizationLanguageCode());
    }
}

TEST_F(QFDeviceInfoTest, TimeZoneIsSecondsEastOfGreenwich)
{
    // POSIX zone strings count westwards, the opposite of the result: "IST-5:30" lies 5 * 3600 +
    // 30 * 60 = 19800 seconds east, "BRT+3" 10800 seconds west.
    const std::pair<const char *, int> cases[] = { { "IST-5:30", 19800 }, { "BRT+3", -10800 }, { "UTC0", 0 } };
    ScopedGlobals globals;
    for (const auto &[zone, offset] : cases) {
        globals.setTimeZone(zone);
        EXPECT_EQ(QFDeviceInfo::timeZone(), offset) << zone;
    }
}
