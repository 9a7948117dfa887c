// The recording assistant's values: completed when read, the microphone
// chosen from the devices there are, stored without what belongs to one
// recording.

#include "helper/recording/KLRecordingAssistantValues.h"
#include "helper/recording/KLExternalDeviceRecorder.h"

#include <gtest/gtest.h>

namespace {

using Values = KLRecordingAssistantValues;

} // namespace

TEST(KLRecordingAssistantValues, StoredValuesAreCompletedWithTheDefaults)
{
    // What a completed map must hold when nothing was stored: the cursor is captured and the other
    // six values are zero. The cases below start from a copy of this map and alter it just where
    // their stored values differ.
    const QVariantMap sevenDefaults { { "CaptureMouseCursor", 1 }, { "HeighlightMouseCursor", 0 }, { "RemoveDuplicateFrame", 0 }, { "RecordAudio", 0 }, { "RecordSystemAudio", 0 }, { "kApplyAspectRatio", 0 }, { "kAspectRatioValue", 0 } };
    const struct
    {
        const char *name;
        QVariantMap stored;
        QVariantMap expected;
    } cases[] = {
        { "none stored", {}, sevenDefaults },
        { "extra keys stay, a missing cursor is recorded",
          { { "camera", "video0" }, { "RecordAudio", 1 } },
          [&] {
              QVariantMap expected = sevenDefaults;
              expected.insert("camera", "video0");
              expected.insert("RecordAudio", 1);
              return expected;
          }() },
        { "a stored off stays off", { { "CaptureMouseCursor", 0 } }, [&] {
             QVariantMap expected = sevenDefaults;
             expected.insert("CaptureMouseCursor", 0);
             return expected;
         }() },
    };
    for (const auto &each : cases) {
        const QVariantMap completed = Values::completed(each.stored);
        // QVariantMap keeps its keys sorted, so comparing the two key lists finds a missing key as
        // well as a surplus one, whatever the order of insertion.
        EXPECT_EQ(completed.keys(), each.expected.keys()) << each.name;
        for (const QString &key : each.expected.keys())
            EXPECT_EQ(completed.value(key).toLongLong(), each.expected.value(key).toLongLong()) << each.name << " " << key.toStdString();
        // The camera's value is text, which toLongLong turns into 0 on both sides, so the loop
        // above could not notice a changed name. Where neither map has the key, two invalid
        // variants compare equal.
        EXPECT_EQ(completed.value("camera"), each.expected.value("camera")) << each.name;
    }
}

TEST(KLRecordingAssistantValues, TheMicrophoneIsTheNamedOneElseTheFirst)
{
    // The ids 11 and 12 differ from the 99 stored in the cases, so finding one of them afterwards
    // proves that the id was taken from the device chosen.
    const QList<Values::Microphone> microphones { { "Built-in", 11, "alsa_input.builtin", 2 }, { "Headset", 12, "alsa_input.usb", 1 } };
    const struct
    {
        const char *name;
        QVariantMap values;
        QList<Values::Microphone> devices;
        int index;
        QString uid;
    } cases[] = {
        { "none chosen yet", {}, microphones, 0, "alsa_input.builtin" },
        { "the stored one by its name", { { "RecordAudioDeviceList", 99 }, { "SelectedAudioDeviceName", "Headset" } }, microphones, 1, "alsa_input.usb" },
        { "a stored one that is gone", { { "RecordAudioDeviceList", 99 }, { "SelectedAudioDeviceName", "Gone" } }, microphones, 0, "alsa_input.builtin" },
        { "no microphone at all", { { "SelectedAudioDeviceUID", "kept" } }, {}, -1, "kept" },
    };
    for (const auto &each : cases) {
        // selectMicrophone writes its choice back into the map it is given, so each case works on
        // a copy.
        QVariantMap values = each.values;
        EXPECT_EQ(Values::selectMicrophone(values, each.devices), each.index) << each.name;
        // Checked without a condition, because with no device at all the uid already stored must
        // survive.
        EXPECT_EQ(values.value("SelectedAudioDeviceUID").toString(), each.uid) << each.name;
        // An index of -1 names no device, and QList::at needs a valid index.
        if (each.index >= 0) {
            EXPECT_EQ(values.value("RecordAudioDeviceList").toUInt(), each.devices.at(each.index).id) << each.name;
            EXPECT_EQ(values.value("SelectedAudioDeviceName").toString(), each.devices.at(each.index).name) << each.name;
        }
    }
}

TEST(KLRecordingAssistantValues, WhatBelongsToOneRecordingIsNeverStored)
{
    QVariantMap values = Values::completed({});
    values.insert("RecordingDuration", 75.0f);
    values.insert("captureSession", QVariant::fromValue(KLExternalDeviceRecorderHandle()));
    Values::save(values);
    const QVariantMap stored = Values::load();
    EXPECT_FALSE(stored.contains("RecordingDuration"));
    EXPECT_FALSE(stored.contains("captureSession"));
    // The cursor's value must come back, so a save that stored nothing at all would not pass.
    EXPECT_EQ(stored.value("CaptureMouseCursor").toLongLong(), 1);
}
