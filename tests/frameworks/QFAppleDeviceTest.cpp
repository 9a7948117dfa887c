/*
 * Checks what QFAppleDevice derives from the os-release file and firmware facts of a made-up
 * machine, and how it holds off sleep through the session bus. The table tests build a new
 * MachineFixture for each row, so no row sees the files of the one before. The sleep tests put a
 * private bus with a fake service, or no bus, in place of the session's, and do so before the
 * first call that needs a connection.
 */
#include "QFDeviceUtilityKit_macOS/QFDeviceUtilityKit_macOS.h"

#include "QFDeviceKit/QFDeviceInfo.h"

#include "Fixtures.h"
#include "testsupport/BusService.h"
#include "testsupport/NoDesktop.h"
#include "testsupport/PrivateBus.h"

#include <QMutex>
#include <gtest/gtest.h>

namespace {

// The session's screen saver service as far as sleep prevention uses it. It
// answers on the bus service's thread.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    static constexpr uint kCookie = 4711;

    // Returns a copy made under the lock, because the test reads on its own thread while the bus
    // service's thread may be appending.
    QStringList reasons() const
    {
        QMutexLocker lock(&mMutex);
        return mReasons;
    }
    QList<uint> released() const
    {
        QMutexLocker lock(&mMutex);
        return mReleased;
    }

public Q_SLOTS:
    // The cookie returned here is what the caller has to hand back to UnInhibit() to end its
    // inhibition.
    uint Inhibit(const QString &, const QString &reason)
    {
        QMutexLocker lock(&mMutex);
        mReasons << reason;
        return kCookie;
    }
    void UnInhibit(uint cookie)
    {
        QMutexLocker lock(&mMutex);
        mReleased << cookie;
    }

private:
    mutable QMutex mMutex;
    QStringList mReasons;
    QList<uint> mReleased;
};

} // namespace

TEST(QFAppleDevice, VersionNumberAndTextFromOsRelease)
{
    // The number is major times 100 plus minor: "10.15.7" gives 10 * 100 + 15 = 1015 and "12"
    // gives 1200. The text is built from the parsed numbers, so "22.04" reads "22.4".
    const struct
    {
        QString versionId;
        qint64 number;
        QString text;
    } cases[] = {
        { "10.15.7", 1015, "10.15" },
        { "11.2", 1102, "11.2" },
        { "12.6", 1206, "12.6" },
        { "12", 1200, "12.0" },
        { "22.04", 2204, "22.4" },
        { QString(), 0, "0.0" },
    };
    for (const auto &c : cases) {
        MachineFixture machine;
        // The row with a null version writes no os-release at all and so covers a machine without
        // that file.
        if (!c.versionId.isNull())
            machine.setOsRelease(QStringLiteral("NAME=Example\nVERSION_ID=\"%1\"\n").arg(c.versionId));
        EXPECT_EQ(QFAppleDevice::getVersion(), c.number) << qPrintable(c.versionId);
        EXPECT_EQ(QFAppleDevice::getVersionString(), c.text) << qPrintable(c.versionId);
        // Every release of this system is a current one to the version-dependent features.
        EXPECT_EQ(QFAppleDevice::osVersionId(), QFAppleDevice::kCurrentReleaseCode);
        EXPECT_EQ(QFAppleDevice::osVersionIdStrng(), QStringLiteral("linux"));
    }
}

TEST(QFAppleDevice, ReleaseCodesOfBothFrameworksStayApart)
{
    // Both go to the servers under the same name but count differently.
    EXPECT_EQ(QFAppleDevice::osVersionId(), 11);
    // Literal numbers, not the constants, so that a changed release code shows up here.
    EXPECT_EQ(QFDeviceInfo::osVersionId(), 7u);
    EXPECT_EQ(QFAppleDevice::osTypeString(), QStringLiteral("Linux"));
    EXPECT_EQ(QFAppleDevice::osType(), 1u);
}

TEST(QFAppleDevice, ModelIdIsTwoForEveryMacBookAir)
{
    const std::pair<QString, int> cases[] = {
        { "MacBookAir7,2", 2 },
        { "MacBookAir10,1", 2 },
        { "MacBookPro15,1", 0 },
        { "iMac20,1", 0 },
        { "XPS 13 9360", 0 },
        { QString(), 0 },
    };
    for (const auto &[model, id] : cases) {
        MachineFixture machine;
        if (!model.isNull())
            machine.setFirmwareFact(QStringLiteral("product_name"), model);
        EXPECT_EQ(QFAppleDevice::deviceModelId(), id) << qPrintable(model);
    }
}

// The sleep activities go through the session bus, which a process connects to
// once: each runs in a process of its own (FRESH_PROCESS in CMakeLists.txt).
TEST(QFAppleDevice, SleepActivityHoldsTheSessionsInhibitionUntilEnded)
{
    PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "dbus-daemon did not start";
    bus.useAsSessionBus();
    auto screenSaver = std::make_unique<FakeScreenSaver>();
    // Ownership moves to the service below; this pointer is for reading the records while the
    // service lives.
    FakeScreenSaver *saver = screenSaver.get();
    BusService service(bus.address(), QStringLiteral("org.freedesktop.ScreenSaver"),
                       QStringLiteral("/org/freedesktop/ScreenSaver"), std::move(screenSaver));
    ASSERT_TRUE(service.isServing());

    const std::optional<QFSystemActivity> activity = QFAppleDevice::beginSleepDisabledActivity(QStringLiteral("Pixmosa Recording"));
    ASSERT_TRUE(activity);
    // Read without waiting: the call has to have reached the service by the time it returns.
    EXPECT_EQ(saver->reasons(), QStringList { QStringLiteral("Pixmosa Recording") });
    EXPECT_TRUE(saver->released().isEmpty());

    QFAppleDevice::endSystemActivity(*activity);
    EXPECT_EQ(saver->released(), QList<uint> { FakeScreenSaver::kCookie });
}

TEST(QFAppleDevice, NoSleepActivityWithoutASessionToAsk)
{
    useNoBus();
    EXPECT_FALSE(QFAppleDevice::beginSleepDisabledActivity(QStringLiteral("Pixmosa Recording")));
}

#include "QFAppleDeviceTest.moc"
