#include "shared/defaults/KLRecordingSettingsSchema.h"

#include "shared/defaults/KLUserDefaults.h"

#include <gtest/gtest.h>

using recordingsettings::kFramesPerSecond;
using recordingsettings::kScaleDown;

TEST(KLRecordingSettingsSchema, StoredValuesReadWithinTheirBounds)
{
    const struct
    {
        const char *what;
        QVariant stored;
        qint64 read;
    } cases[] = {
        { "nothing stored", QVariant(), 30 },
        { "a rate of the panes", qint64(24), 24 },
        { "the highest", qint64(60), 60 },
        { "above the bounds", qint64(240), 60 },
        { "below them", qint64(0), 10 },
    };
    for (const auto &c : cases) {
        if (c.stored.isValid())
            KLUserDefaults::setObject(c.stored, kFramesPerSecond.key);
        else
            KLUserDefaults::removeObjectForKey(kFramesPerSecond.key);
        EXPECT_EQ(kFramesPerSecond.read(), c.read) << c.what;
    }

    kFramesPerSecond.write(500);
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("kRecordFPS")), 60) << "written within the bounds";
    kFramesPerSecond.write(15);
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("kRecordFPS")), 15);
}

TEST(KLRecordingSettingsSchema, ASwitchReadsItsDefaultUntilItIsSet)
{
    KLUserDefaults::removeObjectForKey(kScaleDown.key);
    EXPECT_FALSE(kScaleDown.read());
    kScaleDown.write(true);
    EXPECT_TRUE(KLUserDefaults::boolForKey(QStringLiteral("ScaleDownVideoRecording")));
    EXPECT_TRUE(kScaleDown.read());
}
