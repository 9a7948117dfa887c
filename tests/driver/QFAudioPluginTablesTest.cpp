/*
 * Drives the audio plug-in through property reads and writes and checks the answers of its nine
 * objects, numbered 1 to 9, with no sound server behind it. The fixture builds a plug-in on a
 * hand-driven clock for each test, so delayed notices come when the test advances the time. A
 * property call names an object, a selector and a scope; a read brings back a status and raw
 * bytes, which the tests unpack by size and position. The later tests leave the plug-in out and
 * call the volume, client and activity helpers directly with invented state and times.
 */
#include "DriverCalls.h"

#include "SonvexAudio/QFActiveClientsList.h"
#include "SonvexAudio/QFClientsController.h"
#include "SonvexAudio/QFDriverConfig.h"

#include "platform/sound/SoundServer.h"
#include "testsupport/ManualClock.h"

#include <gtest/gtest.h>

using namespace drivercalls;

namespace {

// The tree without a sound server: what never depends on the server's state.
class DriverTables : public testing::Test
{
protected:
    // The members below are built before SetUp runs and destroyed after TearDown, so the plug-in
    // exists before this server is installed and after it is taken away.
    void SetUp() override { platform::SoundServer::setShared(std::make_unique<platform::NullSoundServer>(QStringLiteral("no server"))); }
    void TearDown() override { platform::SoundServer::setShared(nullptr); }

    // The capacity counts bytes, not entries. A short one must still succeed, since the status is
    // checked here for every caller.
    QList<quint32> ids(AudioObjectID object, Selector selector, Selector scope = kScopeGlobal, quint32 capacity = PropertyData::kUnlimited)
    {
        const Read result = read(plugin, object, { selector, scope }, capacity);
        EXPECT_EQ(result.status, kNoError);
        return result.data.list<quint32>();
    }

    // Must stay declared before the plug-in, which is constructed from it: members are built in
    // order of declaration and destroyed in reverse.
    testsupport::ManualClock clock;
    QFAudioPlugin plugin { clock };
};

} // namespace

TEST_F(DriverTables, EveryObjectHasItsClassBaseClassAndOwner)
{
    struct Row
    {
        AudioObjectID object;
        quint32 classID, baseClass, owner;
    };
    const Row rows[] = {
        { kPlugInObject, kPlugInClass, kObjectClass, 0 },
        { kBoxObject, kBoxClass, kObjectClass, 1 },
        { kDeviceObject, kDeviceClass, kObjectClass, 1 },
        { kInputStreamObject, kStreamClass, kObjectClass, 3 },
        { kInputMuteObject, kMuteControlClass, kBooleanControlClass, 3 },
        { kOutputStreamObject, kStreamClass, kObjectClass, 3 },
        { kLeftVolumeObject, kVolumeControlClass, kLevelControlClass, 3 },
        { kRightVolumeObject, kVolumeControlClass, kLevelControlClass, 3 },
        { kOutputMuteObject, kMuteControlClass, kBooleanControlClass, 3 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.object);
        EXPECT_EQ(plain<quint32>(plugin, row.object, { fourCC("clas") }), row.classID);
        EXPECT_EQ(plain<quint32>(plugin, row.object, { fourCC("bcls") }), row.baseClass);
        EXPECT_EQ(plain<quint32>(plugin, row.object, { fourCC("stdv") }), row.owner);
        EXPECT_TRUE(plugin.HasProperty(row.object, { fourCC("clas") }));
        EXPECT_FALSE(plugin.HasProperty(row.object, { fourCC("zzzz") }));
        EXPECT_EQ(read(plugin, row.object, { fourCC("zzzz") }).status, kUnknownPropertyError);
        // Two bytes cannot hold the four of a class, and a single value is refused rather than cut
        // short, unlike the lists tested further down.
        EXPECT_EQ(read(plugin, row.object, { fourCC("clas") }, 2).status, kBadPropertySizeError);
    }
    // The real objects run from 1 to 9, so 0 and 10 lie just outside. A selector that every real
    // object knows still gives the object error here, on writing too.
    for (const AudioObjectID unknown : { 0u, 10u, 100u }) {
        EXPECT_EQ(read(plugin, unknown, { fourCC("clas") }).status, kBadObjectError);
        EXPECT_FALSE(plugin.HasProperty(unknown, { fourCC("clas") }));
        EXPECT_EQ(writePlain(plugin, unknown, { fourCC("clas") }, quint32(1)), kBadObjectError);
    }
}

TEST_F(DriverTables, TheIdentityOfPlugInBoxAndDevice)
{
    EXPECT_EQ(value(plugin, kBoxObject, { fourCC("lnam") }), QStringLiteral("Null Box"));
    EXPECT_EQ(value(plugin, kBoxObject, { fourCC("buid") }), QStringLiteral("QFAudioBox_UID"));
    EXPECT_EQ(value(plugin, kBoxObject, { fourCC("lmod") }), QStringLiteral("Null Model"));
    EXPECT_EQ(value(plugin, kBoxObject, { fourCC("snum") }), QStringLiteral("00000001"));
    EXPECT_EQ(value(plugin, kBoxObject, { fourCC("fwvn") }), QStringLiteral("1.0"));
    EXPECT_EQ(plain<quint32>(plugin, kBoxObject, { fourCC("tran") }), kTransportVirtual);
    EXPECT_EQ(deviceValue(plugin, fourCC("lnam")), QStringLiteral("SonvexAudio"));
    EXPECT_EQ(deviceValue(plugin, fourCC("uid ")), QStringLiteral("QFAudioDevice_UID"));
    EXPECT_EQ(deviceValue(plugin, fourCC("muid")), QStringLiteral("QFAudioDevice_ModelUID"));
    EXPECT_EQ(deviceValue(plugin, fourCC("lmak")), sonvexaudio::QFDriverConfig::ManufacturerName());
    EXPECT_EQ(plain<quint32>(plugin, kDeviceObject, { fourCC("tran") }), kTransportVirtual);
    EXPECT_EQ(read(plugin, kDeviceObject, { fourCC("lnam") }, 4).status, kBadPropertySizeError) << "a text needs 8 bytes";

    // These properties look an object up by its identifier, which goes in as the qualifier; the
    // answer is the object's number.
    const auto translate = [this](Selector selector, const PropertyData &qualifier) {
        return read(plugin, kPlugInObject, { selector }, PropertyData::kUnlimited, qualifier);
    };
    EXPECT_EQ(translate(fourCC("uidd"), PropertyData::ofValue(QStringLiteral("QFAudioDevice_UID"))).data.plain<quint32>(), 3u);
    // The match is case-sensitive, and an identifier that no device has gives object 0.
    EXPECT_EQ(translate(fourCC("uidd"), PropertyData::ofValue(QStringLiteral("qfaudiodevice_uid"))).data.plain<quint32>(), 0u);
    EXPECT_EQ(translate(fourCC("uidb"), PropertyData::ofValue(QStringLiteral("QFAudioBox_UID"))).data.plain<quint32>(), 2u);
    EXPECT_EQ(translate(fourCC("uidd"), PropertyData::of(quint32(3))).status, kBadPropertySizeError);
    EXPECT_EQ(translate(fourCC("uidd"), {}).status, kBadPropertySizeError);
}

TEST_F(DriverTables, ListsByScopeFillWholeEntries)
{
    EXPECT_EQ(ids(kDeviceObject, fourCC("stm#")), (QList<quint32> { 4, 6 }));
    EXPECT_EQ(ids(kDeviceObject, fourCC("stm#"), kScopeGlobal, 4), (QList<quint32> { 4 }));
    // Seven bytes hold one whole 4-byte entry, and the 3 left over are not filled. With 2 bytes,
    // as at the end of this group, the list is empty and there is still no error.
    EXPECT_EQ(ids(kDeviceObject, fourCC("stm#"), kScopeGlobal, 7), (QList<quint32> { 4 }));
    EXPECT_EQ(ids(kDeviceObject, fourCC("stm#"), kScopeInput), (QList<quint32> { 4 }));
    EXPECT_EQ(ids(kDeviceObject, fourCC("stm#"), kScopeOutput), (QList<quint32> { 6 }));
    EXPECT_EQ(ids(kDeviceObject, fourCC("ownd")), (QList<quint32> { 4, 5, 6, 7, 8, 9 }));
    EXPECT_EQ(ids(kDeviceObject, fourCC("ownd"), kScopeInput), (QList<quint32> { 4, 5 }));
    EXPECT_EQ(ids(kDeviceObject, fourCC("ownd"), kScopeOutput), (QList<quint32> { 6, 7, 8, 9 }));
    EXPECT_EQ(ids(kDeviceObject, fourCC("ownd"), fourCC("ptru")), QList<quint32> {});
    EXPECT_EQ(ids(kDeviceObject, fourCC("ctrl")), (QList<quint32> { 5, 7, 8, 9 }));
    EXPECT_EQ(ids(kPlugInObject, fourCC("box#"), kScopeGlobal, 2), QList<quint32> {});

    quint32 size = 0;
    ASSERT_EQ(plugin.GetPropertyDataSize(kDeviceObject, { fourCC("nsr#") }, {}, size), kNoError);
    // Thirteen rates, each a range of two 8-byte numbers: 13 * 16 = 208.
    EXPECT_EQ(size, 208u);
    const Read two = read(plugin, kDeviceObject, { fourCC("nsr#") }, 32);
    ASSERT_EQ(two.data.size(), 32u);
    // Index 1 is the second range. A single rate is given as a range whose ends are equal.
    EXPECT_EQ(two.data.plain<ValueRange>(1)->minimum, 11025);
    EXPECT_EQ(two.data.plain<ValueRange>(1)->maximum, 11025);

    const Read custom = read(plugin, kDeviceObject, { fourCC("cust") });
    // Fifteen entries of three 4-byte words: 15 * 12 = 180. An entry starts with its selector,
    // followed by the type of its value, so the last entry, index 14, starts at word 3 * 14 = 42.
    EXPECT_EQ(custom.data.size(), 180u);
    EXPECT_EQ(custom.data.plain<quint32>(0), fourCC("gavc"));
    EXPECT_EQ(custom.data.plain<quint32>(1), fourCC("plst"));
    EXPECT_EQ(custom.data.plain<quint32>(3 * 14), fourCC("svls"));
    EXPECT_EQ(custom.data.plain<quint32>(3 * 14 + 1), fourCC("cfst"));
}

TEST_F(DriverTables, SomeDevicePropertiesAreThereOnlyInTheInputAndOutputScopes)
{
    for (const Selector selector : { fourCC("dch2"), fourCC("dflt"), fourCC("ltnc"), fourCC("saft"), fourCC("sflt"), fourCC("srnd") }) {
        EXPECT_FALSE(plugin.HasProperty(kDeviceObject, { selector, kScopeGlobal }));
        EXPECT_TRUE(plugin.HasProperty(kDeviceObject, { selector, kScopeOutput }));
        EXPECT_TRUE(plugin.HasProperty(kDeviceObject, { selector, kScopeInput }));
    }
    const Read layout = read(plugin, kDeviceObject, { fourCC("srnd"), kScopeOutput });
    // A header of three 4-byte words, then 20 bytes for each channel: 12 + 2 * 20 = 52. The header
    // ends with the channel count, and each channel entry starts with its label, at word 3 and,
    // five words on, at word 8.
    ASSERT_EQ(layout.data.size(), 52u);
    EXPECT_EQ(layout.data.plain<quint32>(2), 2u) << "two channels";
    EXPECT_EQ(layout.data.plain<quint32>(3), 1u) << "left";
    EXPECT_EQ(layout.data.plain<quint32>(8), 2u) << "right";
}

TEST_F(DriverTables, TheThirteenRates)
{
    EXPECT_EQ(QFDriverConfig::SupportedSampleRates().size(), 13);
    EXPECT_TRUE(QFDriverConfig::IsSampleRateSupported(44100.0));
    EXPECT_FALSE(QFDriverConfig::IsSampleRateSupported(44101.0));
    EXPECT_FALSE(QFDriverConfig::IsSampleRateSupported(44100.5));
    EXPECT_TRUE(QFDriverConfig::IsAbsoluteSampleRateSupported(192000));
    EXPECT_FALSE(QFDriverConfig::IsAbsoluteSampleRateSupported(0));
    EXPECT_EQ(writePlain(plugin, kDeviceObject, { kNominalSampleRate }, 44101.0), kIllegalOperationError);
    // The rate is an 8-byte floating-point number. This integer has a supported value, so its
    // 4-byte size alone makes the write fail.
    EXPECT_EQ(writePlain(plugin, kDeviceObject, { kNominalSampleRate }, quint32(44100)), kBadPropertySizeError);
}

TEST_F(DriverTables, TheStreamsFormatReadsAsItWritesBack)
{
    const Read read48 = read(plugin, kOutputStreamObject, { fourCC("sfmt") });
    ASSERT_EQ(read48.data.size(), 40u);
    StreamBasicDescription format = *read48.data.plain<StreamBasicDescription>();
    EXPECT_EQ(format.formatID, kFormatLinearPCM);
    EXPECT_EQ(format.formatFlags, kFormatFlagIsFloat | kFormatFlagIsPacked);
    EXPECT_EQ(format.channelsPerFrame, 2u);
    EXPECT_EQ(format.bitsPerChannel, 32u);
    EXPECT_EQ(writePlain(plugin, kOutputStreamObject, { fourCC("sfmt") }, format), kNoError) << "what reads writes back";
    format.formatFlags = kFormatFlagIsFloat;
    EXPECT_EQ(writePlain(plugin, kInputStreamObject, { fourCC("pft ") }, format), kNoError) << "float without the packed flag";

    // Each variant starts again from the accepted format and changes one field, so the error
    // belongs to that field.
    StreamBasicDescription other = format;
    other.channelsPerFrame = 1;
    EXPECT_EQ(writePlain(plugin, kOutputStreamObject, { fourCC("sfmt") }, other), kUnsupportedFormatError);
    other = format;
    other.formatFlags = 0;
    EXPECT_EQ(writePlain(plugin, kOutputStreamObject, { fourCC("sfmt") }, other), kUnsupportedFormatError);
    other = format;
    other.sampleRate = 44101;
    EXPECT_EQ(writePlain(plugin, kOutputStreamObject, { fourCC("sfmt") }, other), kIllegalOperationError);

    // An entry is 40 bytes of format and a 16-byte rate range, 56 in all. Two would need 112, so
    // 100 bytes bring back one.
    const Read one = read(plugin, kOutputStreamObject, { fourCC("sfma") }, 100);
    EXPECT_EQ(one.data.size(), 56u);
    EXPECT_EQ(one.data.plain<RangedStreamDescription>()->format.sampleRate, 8000);
    EXPECT_EQ(plain<quint32>(plugin, kInputStreamObject, { fourCC("sdir") }), 1u);
    EXPECT_EQ(plain<quint32>(plugin, kOutputStreamObject, { fourCC("sdir") }), 0u);
    EXPECT_EQ(plain<quint32>(plugin, kInputStreamObject, { fourCC("term") }), fourCC("micr"));
}

TEST_F(DriverTables, TheCustomPropertiesKeptInThisProcess)
{
    EXPECT_EQ(deviceValue(plugin, fourCC("vcas")), QStringLiteral("0"));
    EXPECT_EQ(writeText(plugin, fourCC("vcas"), QStringLiteral("1")), kNoError);
    EXPECT_EQ(deviceValue(plugin, fourCC("vcas")), QStringLiteral("1"));
    // The write of "2" comes while the value is "1", so reading "0" shows that it was taken as off
    // and not ignored.
    EXPECT_EQ(writeText(plugin, fourCC("vcas"), QStringLiteral("2")), kNoError);
    EXPECT_EQ(deviceValue(plugin, fourCC("vcas")), QStringLiteral("0"));

    EXPECT_EQ(writeText(plugin, fourCC("asdt"), QStringLiteral("2.5")), kNoError);
    EXPECT_EQ(deviceValue(plugin, fourCC("asdt")), QStringLiteral("2.500000"));
    // A text that is no number is stored as zero without an error, replacing the 2.5.
    EXPECT_EQ(writeText(plugin, fourCC("asdt"), QStringLiteral("many")), kNoError);
    EXPECT_EQ(deviceValue(plugin, fourCC("asdt")), QStringLiteral("0.000000"));

    EXPECT_FALSE(deviceValue(plugin, fourCC("hbid")).isValid()) << "no named application";
    EXPECT_EQ(writeText(plugin, fourCC("hbid"), QStringLiteral("org.example.Player")), kNoError);
    EXPECT_EQ(deviceValue(plugin, fourCC("hbid")), QStringLiteral("org.example.Player"));
    EXPECT_EQ(deviceValue(plugin, fourCC("hpac")), QStringLiteral("1"));

    for (const Selector writeOnly : { fourCC("dbcl"), fourCC("rdbl"), fourCC("sdbl"), fourCC("blFx") }) {
        const Read nothing = read(plugin, kDeviceObject, { writeOnly });
        EXPECT_EQ(nothing.status, kNoError);
        EXPECT_EQ(nothing.data.size(), 8u);
        EXPECT_FALSE(nothing.data.value().isValid());
    }
    // A value of the wrong kind gives the unspecified error, while the 4-byte write below is
    // refused for its size.
    EXPECT_EQ(writeValue(plugin, kDeviceObject, fourCC("vcas"), QVariantList {}), kUnspecifiedError) << "a list for a text";
    EXPECT_EQ(writeValue(plugin, kDeviceObject, fourCC("cldf"), QStringLiteral("1")), kUnspecifiedError) << "a text for a list";
    EXPECT_EQ(writePlain(plugin, kDeviceObject, { fourCC("vcas") }, quint32(1)), kBadPropertySizeError);
    for (const Selector readOnly : { fourCC("clst"), fourCC("acls"), fourCC("svls"), fourCC("lnam") }) {
        // Starts as true, so the false checked below must come from the call.
        bool settable = true;
        EXPECT_EQ(plugin.IsPropertySettable(kDeviceObject, { readOnly }, settable), kNoError);
        EXPECT_FALSE(settable);
        EXPECT_EQ(writeText(plugin, readOnly, QStringLiteral("1")), kUnknownPropertyError);
    }
}

TEST_F(DriverTables, ListenersHearTheWritesOfThisProcess)
{
    QList<std::pair<AudioObjectID, PropertyChanges>> heard;
    const auto listen = [&](AudioObjectID object, PropertyAddress address) {
        return plugin.AddPropertyListener(object, address, [&](AudioObjectID from, const PropertyChanges &changes) { heard.append({ from, changes }); });
    };
    const int vcas = listen(kDeviceObject, { fourCC("vcas") });
    listen(kPlugInObject, { kWildcard });
    listen(kBoxObject, { kWildcard });

    ASSERT_EQ(writeText(plugin, fourCC("vcas"), QStringLiteral("1")), kNoError);
    // Heard without advancing the clock, and once: the wildcard listeners sit on the plug-in and
    // the box and do not hear the device's changes.
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.first().second, (PropertyChanges { { fourCC("vcas") } }));
    plugin.RemovePropertyListener(vcas);
    ASSERT_EQ(writeText(plugin, fourCC("vcas"), QStringLiteral("0")), kNoError);
    EXPECT_EQ(heard.size(), 1) << "removed";

    heard.clear();
    const int dbcl = listen(kDeviceObject, { kCustomClearBuffer });
    ASSERT_EQ(writeText(plugin, kCustomClearBuffer, QStringLiteral("1")), kNoError) << "the device holds nothing to clear";
    EXPECT_EQ(heard, (QList<std::pair<AudioObjectID, PropertyChanges>> { { kDeviceObject, { { kCustomClearBuffer } } } }));
    plugin.RemovePropertyListener(dbcl);

    heard.clear();
    ASSERT_EQ(writePlain(plugin, kBoxObject, { fourCC("bxon") }, quint32(0)), kNoError);
    clock.advance(std::chrono::milliseconds(0));
    ASSERT_EQ(heard.size(), 2);
    // Each of the two objects sends one notice that holds all its changed properties, the box
    // before the plug-in.
    EXPECT_EQ(heard.at(0), (std::pair<AudioObjectID, PropertyChanges> { kBoxObject, { { fourCC("bxon") }, { fourCC("bdv#") } } }));
    EXPECT_EQ(heard.at(1), (std::pair<AudioObjectID, PropertyChanges> { kPlugInObject, { { fourCC("dev#") } } }));
    EXPECT_EQ(ids(kPlugInObject, fourCC("ownd")), QList<quint32> { 2 });
    EXPECT_EQ(ids(kPlugInObject, fourCC("dev#")), QList<quint32> {});
    EXPECT_EQ(ids(kBoxObject, fourCC("bdv#")), QList<quint32> {});
    ASSERT_EQ(writePlain(plugin, kBoxObject, { fourCC("bxon") }, quint32(0)), kNoError);
    clock.advance(std::chrono::milliseconds(0));
    EXPECT_EQ(heard.size(), 2) << "the same value changes nothing";
    // A 7 counts as on, so device 3 is owned again.
    ASSERT_EQ(writePlain(plugin, kBoxObject, { fourCC("bxon") }, quint32(7)), kNoError);
    EXPECT_EQ(ids(kPlugInObject, fourCC("ownd")), (QList<quint32> { 2, 3 }));

    heard.clear();
    ASSERT_EQ(writePlain(plugin, kBoxObject, { fourCC("iden") }, quint32(1)), kNoError);
    clock.advance(std::chrono::milliseconds(1999));
    // The clock has not moved since the box was turned on again, so notices about that may arrive
    // here too. The check therefore looks for this one selector instead of expecting silence, and
    // the one below compares just the last notice, due 1999 + 1 ms after the write.
    EXPECT_TRUE(std::none_of(heard.cbegin(), heard.cend(), [](const auto &notice) { return notice.second.contains(PropertyAddress { fourCC("iden") }); }));
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard.last(), (std::pair<AudioObjectID, PropertyChanges> { kBoxObject, { { fourCC("iden") } } }));
}

TEST(QFAudioControl, TheBalanceRuleKeepsTheQuieterChannelsProportion)
{
    struct Row
    {
        QFAudioControl::Levels written, previous, expected;
    };
    // When the louder level moves, the other follows in its previous proportion. First row: the
    // right channel was 0.5 / 1.0 of the left, so 0.8 gives 0.8 * 0.5 = 0.4. Second row, with the
    // right louder: 0.25 of 0.6 is 0.15. In the fourth the channels were equal, so the written 0.2
    // gives way to 0.5.
    const Row rows[] = {
        { { 0.8, 0.8 }, { 1.0, 0.5 }, { 0.8, 0.4 } },
        { { 0.6, 0.6 }, { 0.25, 1.0 }, { 0.15, 0.6 } },
        { { 1.0, 0.3 }, { 1.0, 1.0 }, { 1.0, 0.3 } }, // the louder level stays: as written
        { { 0.5, 0.2 }, { 0.7, 0.7 }, { 0.5, 0.5 } },
        { { 0.3, 1.0 }, { 0.5, 1.0 }, { 0.3, 1.0 } }, // only the quieter channel moved: as written
    };
    for (const Row &row : rows) {
        const QFAudioControl::Levels levels = QFAudioControl::processChannelVolume(row.written, row.previous);
        EXPECT_NEAR(levels.first, row.expected.first, 1e-9);
        EXPECT_NEAR(levels.second, row.expected.second, 1e-9);
    }
    EXPECT_EQ(QFAudioControl::volumeText({ 0.8, 0.4 }), QStringLiteral("Left:0.800000, Right:0.400000"));
    EXPECT_EQ(QFAudioControl::volumeText({}), QString());
}

TEST(QFClientsController, TheSquareLawCurve)
{
    struct Row
    {
        int raw;
        float scalar;
    };
    // The scalar is the square of raw / 100: 50 gives 0.5 * 0.5 = 0.25. The way back takes the
    // root, so 0.01 gives 0.1 and then 10.
    for (const Row &row : { Row { 0, 0.0f }, Row { 50, 0.25f }, Row { 100, 1.0f }, Row { 10, 0.01f } }) {
        EXPECT_FLOAT_EQ(QFClientsController::rawToScalar(row.raw), row.scalar);
        EXPECT_EQ(QFClientsController::scalarToRaw(row.scalar), row.raw);
    }
    // Both directions are held to their range. Otherwise -3 would square to a small positive
    // volume, 0.0009, and 4.0, with its root of 2, would give 200.
    EXPECT_FLOAT_EQ(QFClientsController::rawToScalar(101), 1.0f);
    EXPECT_FLOAT_EQ(QFClientsController::rawToScalar(-3), 0.0f);
    EXPECT_EQ(QFClientsController::scalarToRaw(4.0f), 100);
}

TEST(QFClientsController, RelativeVolumesGoToTheClientsOfAProcessOrAProgram)
{
    platform::SoundServer::setShared(std::make_unique<platform::NullSoundServer>(QStringLiteral("no server")));
    QFDeviceSink sink;
    QFClientsController clients(sink);
    QFSinkState state;
    const auto stream = [](quint32 index, qint64 process, const char *program) {
        platform::PlayingStream playing;
        playing.index = index;
        playing.processId = process;
        playing.applicationId = QString::fromUtf8(program);
        return playing;
    };
    // Process 812 has two streams, one without a program name, and "player" runs in two processes,
    // so choosing by process and choosing by program reach different pairs. The numbers are out of
    // order, which lets the sorting show.
    state.streams = { stream(7, 812, "player"), stream(3, 812, ""), stream(9, 900, "player") };

    const QVariantList list = clients.GetClientList(state);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.first().toMap(), (QVariantMap { { "cpid", 812 }, { "cuid", 3 } })) << "by number; no empty identifier";
    EXPECT_EQ(list.last().toMap(), (QVariantMap { { "cpid", 900 }, { "cbid", "player" }, { "cuid", 9 } }));

    // The raw 50 becomes 0.25 for streams 3 and 7 of the process. Stream 9 has not been set and
    // stays at full volume.
    EXPECT_EQ(clients.setClientVolumes(state, { QVariantMap { { "cpid", 812 }, { "rvol", 50 } } }), kNoError);
    EXPECT_FLOAT_EQ(clients.GetClientRelativeVolume(state, 3), 0.25f);
    EXPECT_FLOAT_EQ(clients.GetClientRelativeVolume(state, 7), 0.25f);
    EXPECT_FLOAT_EQ(clients.GetClientRelativeVolume(state, 9), 1.0f);
    // By program this reaches 7 and 9. Stream 3 shares a process with 7 but has no program name,
    // so it keeps 0.25.
    EXPECT_EQ(clients.setClientVolumes(state, { QVariantMap { { "cbid", "player" }, { "rvol", 100 } } }), kNoError);
    EXPECT_FLOAT_EQ(clients.GetClientRelativeVolume(state, 7), 1.0f);
    EXPECT_FLOAT_EQ(clients.GetClientRelativeVolume(state, 3), 0.25f);
    EXPECT_FLOAT_EQ(clients.GetClientRelativeVolume(state, 42), 1.0f) << "no such client";
    EXPECT_EQ(clients.GetClientVolumeStructure(state).first().toMap().value("rvol"), 50);

    // Entries are applied in order and not rolled back: process 900 goes to 10, which is 0.01; the
    // second entry names neither a process nor a program and ends the call; the zero for 812 is
    // not reached.
    const QVariantList badThenGood { QVariantMap { { "cpid", 900 }, { "rvol", 10 } }, QVariantMap { { "rvol", 50 } },
                                     QVariantMap { { "cpid", 812 }, { "rvol", 0 } } };
    EXPECT_EQ(clients.setClientVolumes(state, badThenGood), kUnspecifiedError);
    EXPECT_FLOAT_EQ(clients.GetClientRelativeVolume(state, 9), 0.01f) << "what came before the bad one stays";
    EXPECT_FLOAT_EQ(clients.GetClientRelativeVolume(state, 3), 0.25f) << "what came after it does not happen";
    // Raw 101 is refused here, whereas rawToScalar takes it as 100.
    EXPECT_EQ(clients.setClientVolumes(state, { QVariantMap { { "cpid", 812 }, { "rvol", 101 } } }), kUnspecifiedError);
    EXPECT_EQ(clients.setClientVolumes(state, { QVariantMap { { "cpid", "812" }, { "rvol", 5 } } }), kUnspecifiedError) << "a text is no number";
    platform::SoundServer::setShared(nullptr);
}

TEST(QFActiveClientsList, WindowsOfTwoSecondsListWhoPlayed)
{
    // The first window runs from 0. Each update takes who is playing and the current time, and
    // returns true when it closes a window with other clients than the one before.
    QFActiveClientsList active(0);
    EXPECT_FALSE(active.update({ 5, 6 }, 1.0));
    EXPECT_FALSE(active.update({ 6, 5 }, 2.0));
    EXPECT_TRUE(active.GetActiveClientList().isEmpty()) << "no window closed yet";
    // At 2.0 the window was still open; 2.5 is past its end. This call closes it with 5 and 6,
    // then counts its own 6 into the next window, which is why 6 comes before 5 in the list after
    // 4.6.
    EXPECT_TRUE(active.update({ 6 }, 2.5)) << "a window of 5 and 6 after one of nobody";
    EXPECT_EQ(active.GetActiveClientList(), (QVariantList { 5u, 6u })) << "each once, in the order they first played";
    EXPECT_FALSE(active.update({ 5 }, 3.5));
    EXPECT_FALSE(active.update({ 5 }, 4.6)) << "6 and 5 again, in another order: the same clients";
    // The list takes the order of the newest window even though update returned false.
    EXPECT_EQ(active.GetActiveClientList(), (QVariantList { 6u, 5u }));
    EXPECT_TRUE(active.update({}, 6.7)) << "only 5";
    EXPECT_EQ(active.GetActiveClientList(), (QVariantList { 5u }));
    EXPECT_TRUE(active.update({}, 8.8)) << "nobody played";
    EXPECT_TRUE(active.GetActiveClientList().isEmpty());
    EXPECT_FALSE(active.update({}, 10.9));
}
